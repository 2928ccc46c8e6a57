#pragma once
// The root of what is on screen. Its size is the visible design size; it may carry components
// that belong to the whole scene, such as a physics world.

#include "engine/scene/node.h"

namespace eng {

class Scene : public Node {
 public:
  Scene();
};

}  // namespace eng
