#pragma once
// A node of no size that holds one replaceable picture centred on its origin, so that children
// placed on it are relative to the picture's centre. Opacity cascades from the node to the
// picture: fades and setOpacity both act on the node, and never multiply twice.

#include <memory>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace game {

class MyImage : public eng::Node {
 public:
  MyImage();

  // Replaces the held picture with one made by ZKcreateSprite ("#frame" or a file); with fade 1
  // it fades in from transparent over 0.5 s, otherwise it shows at once.
  void setSprite(std::string_view path, int fade = 0);
  // The held picture, or nothing before the first setSprite.
  eng::Sprite* getSprite() const { return mySp.get(); }
  void setFlipX(bool flip);
  void setFlipY(bool flip);
  // The held picture's size; (0, 0) without one.
  eng::Size getSpContentSize() const;

  // The held picture; layout code reaches it directly (scale, mirroring, anchor, visibility).
  eng::Handle<eng::Sprite> mySp;
};

// Layouts place their pictures with this: a MyImage of `path` at `at` on `parent`.
std::shared_ptr<MyImage> addImage(eng::Node& parent, std::string_view path, eng::Vec2 at, int z = 0);

}  // namespace game
