/*
 * Builds a fixed picture: background, half-filled bar and empty label, with the last two kept as
 * handles for outside use.
 */
#include "shell/down_loading_layer.h"

#include "shell/loading_tips.h"
#include "shell/skip_loading_layer.h"
#include "ui/backdrop.h"
#include "ui/sprite_factory.h"

namespace game {

DownLoadingLayer::DownLoadingLayer(const ScreenArg& /*arg*/) {
  setContentSize({1280, 720});
  addBackdrop(*this, SkipLoadingLayer::kBackground, {640, 360});

  auto bar = eng::Node::create<CMBlood>(BloodOptions{.bgName = "Ui/Public/Dialog/Public_Dialog_09a.png",
                                                     .fgName = "Ui/Public/Dialog/Public_Dialog_09b.png",
                                                     .size = eng::Size{892, 25}});
  if (auto* bg = bar->BloodBg.get()) {
    const eng::Size s = bg->contentSize();
    // Shifts by half the background's size to bring the bar's middle to (640, 70); a size of 892
    // by 25 gives (194, 57.5).
    bar->setPosition(640 - s.width / 2, 70 - s.height / 2);
  }
  bar->setProgress(0.5);
  addChild(bar, 10);
  progress = bar;

  auto text = makeTipsLabel("");
  addChild(text, 10);
  label = text;
}

}  // namespace game
