#pragma once
// The loading screen that covers a screen while it prepares itself (the run): a background and
// loading tips; on its first frame it preloads the sound effects and the fight data a run needs.

#include "engine/text/label.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class SkipLoadingLayer : public Screen {
 public:
  static constexpr const char* kBackground = "Ui/Public/jiazai.jpg";

  // `info` is the covered screen's argument, kept and not used.
  explicit SkipLoadingLayer(const ScreenArg& info);
  void onEnter() override;

  const ScreenArg& info() const { return info_; }

 private:
  ScreenArg info_;
  eng::Handle<eng::Label> tipsLabel_;
};

}  // namespace game
