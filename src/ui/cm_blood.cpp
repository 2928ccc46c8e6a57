/*
 * Draws a bar from a background, a front fill and an optional second fill that trails behind.
 * setProgress moves the front at once, and the trailing fill either follows immediately or drains
 * step by step through VGEfCallback.
 */
#include "ui/cm_blood.h"

#include <cmath>

#include "engine/action/perform_with_delay.h"
#include "ui/sprite_factory.h"

namespace game {

CMBlood::CMBlood(const BloodOptions& options) {
  auto bg = ZKcreateSprite(options.bgName);
  bg->setAnchorPoint({0, 0});
  addChild(bg);
  BloodBg = bg;
  const eng::Size back = bg->contentSize();
  auto place = [&](const std::shared_ptr<eng::Sprite>& bar) {
    bar->setAnchorPoint({0, 0.5});
    // Centres the bar although its anchor is at the left: a 180 wide bar on a 200 wide background
    // starts at x 10.
    bar->setPosition((back.width - bar->contentSize().width) / 2, back.height / 2);
    bg->addChild(bar);
  };
  if (!options.vgName.empty()) {
    auto vg = ZKcreateSprite(options.vgName);
    place(vg);
    BloodVg = vg;
  }
  auto fg = ZKcreateSprite(options.fgName);
  place(fg);
  BloodFg = fg;
  SizeMax = options.size.value_or(fg->contentSize());
}

void CMBlood::setProgress(double fraction, int animate) {
  if (fraction == fgVl) return;
  if (auto* fg = BloodFg.get()) setSpriteViewPercent(*fg, SizeMax, fraction);
  fgVl = fraction;
  if (animate == 1) {
    VGEfCallback();
  } else if (auto* vg = BloodVg.get()) {
    setSpriteViewPercent(*vg, SizeMax, fraction);
    vgVl = fraction;
  }
}

void CMBlood::VGEfCallback() {
  auto* vg = BloodVg.get();
  if (!vg) return;
  // Counted in hundredths of the bar, so that fifty steps from 1 meet 0.5 exactly.
  double hundredths = std::round(vgVl * 100 * 1e6) / 1e6 - 1;
  vgVl = hundredths / 100;
  // Assigning the front's own value lets the exact comparison below end the chain, and lifts a
  // trailing fill that lies under the front.
  if (vgVl < fgVl) vgVl = fgVl;
  setSpriteViewPercent(*vg, SizeMax, vgVl);
  if (vgVl != fgVl) eng::performWithDelay(this, kDrainStep, [this] { VGEfCallback(); });
}

}  // namespace game
