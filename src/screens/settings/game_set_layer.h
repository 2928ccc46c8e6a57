#pragma once
// The settings screen: music, sound effects and the control scheme of the runs, each one switch
// that saves the player's choice at once. It keeps nothing of its own; every visit reads the
// settings anew.

#include "screens/settings/game_set_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class GameSetLayer : public Screen {
 public:
  explicit GameSetLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void ClickBack() override;

  // Sets each switch's picture from the settings.
  void flush();
  void clickMusic();
  void clickSound();
  void clickControl();
  void clickHelp();

  eng::Handle<GameSetChildLayer> childLayer;

  // The layout's resting place, and how far above it the layout starts.
  static constexpr eng::Vec2 kPlace{0, 0};
  static constexpr double kDropHeight = 1000;
  static constexpr double kMoveTime = 0.3;

 private:
  bool entered_ = false;
};

}  // namespace game
