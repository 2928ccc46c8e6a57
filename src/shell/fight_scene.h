#pragma once
// The scene of the run, its result screens, the card-flip chest, the editors and the loading
// screen. It owns the physics world of the run. Half a second after it is entered it starts
// listening to keys: the back key (on the phone builds), J and K for the run's controls, and on
// the desktop build the debug keys.

#include "engine/platform/platform_name.h"
#include "shell/game_scene.h"

namespace game {

class FightScene : public GameScene {
 public:
  explicit FightScene(eng::PlatformName platform);
  void onEnter() override;

 private:
  void keyPressed(eng::Key key);
  void keyReleased(eng::Key key);

  eng::PlatformName platform_;
  bool listening_ = false;
};

}  // namespace game
