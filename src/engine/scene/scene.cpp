/*
 * Sizes a new scene to the Director's visible area, or 1280x720 without one.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace eng {

Scene::Scene() {
  Size visible = Director::current() ? Director::current()->visibleSize() : Size{1280, 720};
  setContentSize(visible);
}

}  // namespace eng
