/*
 * Sets up the run's scene and passes keys on to the running screen. J and K act on press on every
 * platform, while the other keys act on release and depend on the platform. The screen is looked
 * up anew for each key, so a key always reaches the one attached at that moment.
 */
#include "shell/fight_scene.h"

#include "engine/action/perform_with_delay.h"
#include "engine/physics/physics_world.h"
#include "shell/my_app.h"

namespace game {

FightScene::FightScene(eng::PlatformName platform) : GameScene(SceneKind::FightScene), platform_(platform) {
  addComponent(std::make_shared<eng::PhysicsWorld>());
  addLayerRoot();
}

void FightScene::onEnter() {
  GameScene::onEnter();
  // The flag is set before the delay, so entering again, even within the half second, does not
  // schedule a second listener.
  if (listening_) return;
  listening_ = true;
  eng::performWithDelay(this, 0.5, [this] {
    setKeyListener(
        {.onPressed = [this](eng::Key k) { keyPressed(k); }, .onReleased = [this](eng::Key k) { keyReleased(k); }});
  });
}

// The run's controls answer at once, as a finger on the screen would.
void FightScene::keyPressed(eng::Key key) {
  Screen* screen = app().getRunningLayer().get();
  if (!screen) return;
  if (key == eng::Key::J) screen->ClickFight();
  if (key == eng::Key::K) screen->ClickJump();
}

void FightScene::keyReleased(eng::Key key) {
  Screen* screen = app().getRunningLayer().get();
  // While a switch is holding the next screen back there is no running screen, and keys, the back
  // key included, are dropped.
  if (!screen) return;
  // Off Windows nothing gets past this block, which keeps the debug keys to the desktop.
  if (platform_ != eng::PlatformName::Windows) {
    if (key == eng::Key::Back && platform_ == eng::PlatformName::Android) ClickBack();
    return;
  }
  switch (key) {
    case eng::Key::L:
      screen->StartPreMap();
      break;
    case eng::Key::H:
      screen->Test();
      break;
    case eng::Key::I:
      screen->StartNMareMap();
      break;
    case eng::Key::N:
      screen->ReFlushMapView();
      break;
    case eng::Key::Left:
      screen->MoveKeyBod(1);
      break;
    case eng::Key::Right:
      screen->MoveKeyBod(2);
      break;
    case eng::Key::Up:
      screen->MoveKeyBod(3);
      break;
    case eng::Key::Down:
      screen->MoveKeyBod(4);
      break;
    default:
      break;
  }
}

}  // namespace game
