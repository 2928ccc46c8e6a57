#pragma once
// The scene of the title screen: the cover picture under the layer root. The back key does
// nothing here.

#include "shell/game_scene.h"

namespace game {

class LoadScene : public GameScene {
 public:
  static constexpr const char* kCover = "Ui/fengmian/beijing.jpg";
  LoadScene();
};

}  // namespace game
