#pragma once
// A background picture that covers the whole display at any shape: drawn at its own size where it
// is large enough, and enlarged about its centre on a display wider or taller than the picture
// (a 20:9 phone), also when the display changes while it stands.

#include <memory>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace game {

class Backdrop : public eng::Node {
 public:
  explicit Backdrop(std::string_view picture);
  void onEnter() override;

  eng::Sprite* sprite() const { return sprite_.get(); }

 private:
  void coverDisplay();

  eng::Handle<eng::Sprite> sprite_;
  eng::Fit coveredFor_;
};

// The scale at which a picture of this size covers the display of this fit (never below 1).
double coverScale(eng::Size picture, const eng::Fit& fit);

// A backdrop centred at `at` of the parent (the design frame's middle for a screen).
std::shared_ptr<Backdrop> addBackdrop(eng::Node& parent, std::string_view picture, eng::Vec2 at, int z = 0);

}  // namespace game
