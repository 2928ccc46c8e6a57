#pragma once
// A modal mask: swallows every touch that begins over the design frame and well beyond it (the
// whole display at least), so nothing beneath a dialog can be used. With a background it also
// darkens what lies beneath.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/geometry.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace game {

struct MaskOptions {
  uint8_t r = 0, g = 0, b = 0;
  uint8_t opacity = 180;
  bool haveBg = false;                            // draw the colour; without it the mask is invisible
  std::shared_ptr<eng::Node> item;                // added onto the colour layer
  std::function<void(double x, double y)> click;  // a touch that ends, in scene coordinates
};

class CMMask : public eng::Node {
 public:
  explicit CMMask(MaskOptions options = {});
  void onEnter() override;

  // The area covered, in the mask's own coordinates (the design frame's when the mask's owner
  // stands at the frame's origin).
  eng::Rect area() const { return area_; }

 private:
  void layOut();

  MaskOptions options_;
  eng::Rect area_;
  eng::Fit laidOutFor_;
  eng::Handle<eng::Node> cover_;
  eng::Handle<eng::Node> catcher_;
};

// The area a mask covers for a display: 1.2 times the frame's width and 1.4 times its height, wider
// and taller on larger displays, and never less than the visible part of the scene.
eng::Rect maskArea(eng::Size design, eng::Size displayPixels, eng::Size visible);

}  // namespace game
