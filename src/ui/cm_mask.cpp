#include "ui/cm_mask.h"

#include <algorithm>

#include "engine/render/color_layer.h"
#include "engine/scene/director.h"

namespace game {

eng::Rect maskArea(eng::Size design, eng::Size pixels, eng::Size visible) {
  const double W = design.width, H = design.height;
  double width = 1.2 * W, height = 1.4 * H;
  if (pixels.width > W) width = 1.2 * pixels.width;
  if (pixels.height > H) height = 1.3 * pixels.height;
  // The display may show more design units than it has pixels (a small, wide window).
  width = std::max(width, visible.width);
  height = std::max(height, visible.height);
  return {{(W - width) / 2, (H - height) / 2}, {width, height}};
}

CMMask::CMMask(MaskOptions options) : options_(std::move(options)) {
  std::shared_ptr<eng::Node> cover;
  if (options_.haveBg) {
    cover = eng::Node::create<eng::ColorLayer>(eng::Color4B{options_.r, options_.g, options_.b, options_.opacity});
  } else {
    cover = eng::Node::create();
  }
  if (options_.item) cover->addChild(options_.item);
  addChild(cover);
  cover_ = cover;

  auto catcher = eng::Node::create();
  catcher->setTouchListener({.onBegan = [](const eng::Touch&) { return true; },
                             .onEnded =
                                 [this](const eng::Touch& t) {
                                   if (auto click = options_.click) click(t.location.x, t.location.y);
                                 },
                             .swallow = true});
  addChild(catcher);
  catcher_ = catcher;
  layOut();
}

void CMMask::onEnter() {
  Node::onEnter();
  // The display may have changed since the mask was made, and may change while it stands (a
  // resized window): it covers the display it is drawn on.
  layOut();
  scheduleUpdate([this](double) {
    if (auto* director = eng::Director::current();
        director && (!(director->fit().visible == laidOutFor_.visible) || director->fit().scale != laidOutFor_.scale))
      layOut();
  });
}

void CMMask::layOut() {
  eng::Fit fit;
  if (auto* director = eng::Director::current()) fit = director->fit();
  laidOutFor_ = fit;
  area_ = maskArea(fit.design, fit.visible * fit.scale, fit.visible);
  for (auto* n : {cover_.get(), catcher_.get()}) {
    if (!n) continue;
    n->setPosition(area_.origin);
    n->setContentSize(area_.size);
  }
}

}  // namespace game
