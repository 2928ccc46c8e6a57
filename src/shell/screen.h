#pragma once
// The base of every screen that the layer manager opens by name. The scenes and the application
// call a screen's operations without knowing its class: each is a no-op here, and a screen
// overrides those it has.

#include "engine/scene/node.h"

namespace game {

class Screen : public eng::Node {
 public:
  // True while the screen prepares itself; the layer manager holds it behind the loading screen
  // until it clears.
  virtual bool isLoading() const { return false; }

  // The back key and the top bar's back button.
  virtual void ClickBack() {}
  // A network failure handed back to the screen (the title screen logs in again).
  virtual void ReConnectNet() {}

  // The shop's pages, opened from the top bar's icons right after the shop is entered.
  virtual void clickCoin() {}
  virtual void clickPower() {}
  virtual void clickTools() {}

  // The game is closing, before the last save: work the screen still owes the player is done now.
  virtual void gameClosing() {}

  // The run's controls, also on the keys J and K.
  virtual void ClickFight() {}
  virtual void ClickJump() {}
  // Debug keys of the desktop build.
  virtual void StartPreMap() {}
  virtual void StartNMareMap() {}
  virtual void Test() {}
  virtual void ReFlushMapView() {}
  // 1 left, 2 right, 3 up, 4 down.
  virtual void MoveKeyBod(int /*direction*/) {}
};

}  // namespace game
