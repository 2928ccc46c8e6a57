/*
 * Shows a background with tips and, once entered, loads the sounds and fight data groups 2 to 6.
 */
#include "shell/skip_loading_layer.h"

#include "engine/action/perform_with_delay.h"
#include "shell/loading_tips.h"
#include "shell/my_app.h"
#include "ui/backdrop.h"
#include "ui/sprite_factory.h"

namespace game {

SkipLoadingLayer::SkipLoadingLayer(const ScreenArg& info) : info_(info) {
  setContentSize({1280, 720});
  addBackdrop(*this, kBackground, {640, 360});
  auto label = makeTipsLabel("");
  addChild(label, 1);
  tipsLabel_ = label;
}

void SkipLoadingLayer::onEnter() {
  Screen::onEnter();
  if (auto* label = tipsLabel_.get()) showTips(*this, *label);
  // The zero delay moves the loading out of onEnter, so the screen has finished entering before
  // the long calls begin.
  eng::performWithDelay(this, 0, [] {
    app().sound().PreLoad();
    for (int group = 2; group <= 6; ++group) app().loadFightData(group);
  });
}

}  // namespace game
