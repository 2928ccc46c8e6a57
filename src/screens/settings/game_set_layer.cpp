/*
 * Shows the values held by GameSetLogic as switch pictures and changes them on a tap. The
 * constructor builds the layout above its resting place, binds the buttons and sets the pictures;
 * the first entry then moves the layout into view. A tap on a switch stores the new value, passes
 * music and sound changes to the sound manager, calls flushData and ends in flush, so the pictures
 * follow the stored settings and not a copy held here.
 */
#include "screens/settings/game_set_layer.h"

#include "engine/audio/audio_engine.h"
#include "progress/game_set_logic.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "ui/effects.h"
#include "ui/touch_helpers.h"

namespace game {

GameSetLayer::GameSetLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  auto layout = eng::Node::create<GameSetChildLayer>();
  // Must come before the listeners are added: the button handles are empty until it has run.
  layout->initUI();
  // At a height of 1000 the layout starts above the 720 high screen, until onEnter moves it down.
  layout->setPosition(kPlace.x, kPlace.y + kDropHeight);
  addChild(layout);
  childLayer = layout;

  // The buttons are the layout's children and die with this screen, so `this` outlives them.
  addButtonTouch(layout->MusicBtn.lock(), {.listener = [this](int) { clickMusic(); }, .PressClick = true});
  addButtonTouch(layout->SoundBtn.lock(), {.listener = [this](int) { clickSound(); }, .PressClick = true});
  addButtonTouch(layout->ControlBtn.lock(), {.listener = [this](int) { clickControl(); }, .PressClick = true});
  addButtonTouch(layout->HelpBtn.lock(), {.listener = [this](int) { clickHelp(); }});
  addButtonTouch(layout->BackBtn.lock(), {.listener = [this](int) { ClickBack(); }});
  flush();
}

void GameSetLayer::onEnter() {
  Screen::onEnter();
  // A later entry still runs the base class's part but does not repeat the move.
  if (entered_) return;
  entered_ = true;
  playMoveEffect(childLayer.get(), kMoveTime, kPlace);
  // Under another kind of scene the cast gives null and the call is left out.
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->ShowHeroType(3);
}

void GameSetLayer::ClickBack() { app().gotoLayer("MainLayer"); }

void GameSetLayer::flush() {
  const GameSetLogic& set = GameSetLogic::getInstance();
  // Uses childLayer without a check, so the constructor calls this only after storing it.
  GameSetChildLayer& ui = *childLayer.get();
  ui.MusicBtn->setNormalPicture(set.getIsMusic() ? GameSetChildLayer::kSwitchOn : GameSetChildLayer::kSwitchOff);
  ui.SoundBtn->setNormalPicture(set.getIsSound() ? GameSetChildLayer::kSwitchOn : GameSetChildLayer::kSwitchOff);
  ui.ControlBtn->setNormalPicture(set.getControlType() == 2 ? GameSetChildLayer::kControl2
                                                            : GameSetChildLayer::kControl1);
}

void GameSetLayer::clickMusic() {
  GameSetLogic& set = GameSetLogic::getInstance();
  SoundManager& sound = app().sound();
  if (set.getIsMusic()) {
    set.setIsMusic(false);
    sound.stopMusic();
  } else {
    set.setIsMusic(true);
    sound.playMusic();
    // Music that was off since the start never began a track: resuming finds nothing to resume,
    // so the hub's track starts.
    auto* audio = eng::AudioEngine::current();
    if (audio && !audio->isMusicPlaying()) sound.PlayBgSound("MBg");
  }
  set.flushData();
  flush();
}

void GameSetLayer::clickSound() {
  GameSetLogic& set = GameSetLogic::getInstance();
  SoundManager& sound = app().sound();
  if (set.getIsSound()) {
    set.setIsSound(false);
    sound.stopSound();
  } else {
    set.setIsSound(true);
    sound.playSound();
  }
  set.flushData();
  flush();
}

void GameSetLayer::clickControl() {
  GameSetLogic& set = GameSetLogic::getInstance();
  // 1 becomes 2, and any other value becomes 1.
  set.setControlType(set.getControlType() == 1 ? 2 : 1);
  set.flushData();
  flush();
}

void GameSetLayer::clickHelp() { app().gotoLayer("HelpLayer"); }

}  // namespace game
