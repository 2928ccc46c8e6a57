// The settings screen: each switch saves the player's choice at once, the choice survives a
// restart and rules the audio from the start, and music switched on with no track begun starts
// the hub's music.

#include <gtest/gtest.h>

#include "progress/game_set_logic.h"
#include "screens/settings/game_set_layer.h"
#include "screens/settings/settings_fixture.h"
#include "ui/sound_manager.h"

namespace game::settings_test {
namespace {

class SettingsTest : public ScreensTest {
 protected:
  GameSetLayer* settings() { return screen<GameSetLayer>(); }
  void openSettings() {
    app().gotoLayer("GameSetLayer");
    // The layout drops in over 0.3 s and fades in over 0.3 s more.
    d().stepSeconds(0.7);
    ASSERT_TRUE(settings());
  }
  // Whether the switch shows that picture.
  bool shows(eng::Handle<eng::Button> GameSetChildLayer::*field, const char* name) {
    auto* button = (settings()->childLayer.get()->*field).get();
    for (auto* sprite : d().pictures(name))
      if (sprite->parent() == button) return true;
    return false;
  }
};

struct Switch {
  const char* name;
  eng::Handle<eng::Button> GameSetChildLayer::*button;
  std::function<bool(const GameSetLogic&)> isDefault;
  std::function<bool(MyApp&)> audioFollows;  // the audio as the new setting wants it
  const char* defaultPicture;
  const char* changedPicture;
};

const Switch kSwitches[] = {
    {"music", &GameSetChildLayer::MusicBtn, [](const GameSetLogic& s) { return s.getIsMusic(); },
     [](MyApp& a) { return !a.sound().IsMusicOn() && a.sound().IsSoundOn(); }, GameSetChildLayer::kSwitchOn,
     GameSetChildLayer::kSwitchOff},
    {"sound", &GameSetChildLayer::SoundBtn, [](const GameSetLogic& s) { return s.getIsSound(); },
     [](MyApp& a) { return a.sound().IsMusicOn() && !a.sound().IsSoundOn(); }, GameSetChildLayer::kSwitchOn,
     GameSetChildLayer::kSwitchOff},
    {"control", &GameSetChildLayer::ControlBtn, [](const GameSetLogic& s) { return s.getControlType() == 1; },
     [](MyApp& a) { return a.sound().IsMusicOn() && a.sound().IsSoundOn(); }, GameSetChildLayer::kControl1,
     GameSetChildLayer::kControl2},
};

TEST_F(SettingsTest, EachSwitchIsSavedAtOncePlaysItsPartAndSurvivesARestart) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    std::filesystem::remove_all(saveDir);
    startGame();
    openSettings();
    EXPECT_TRUE(shows(s.button, s.defaultPicture));
    ASSERT_TRUE(s.isDefault(GameSetLogic::getInstance()));

    // A switch fires on press.
    d().press(d().designCenter(*(settings()->childLayer.get()->*s.button).get()));
    EXPECT_FALSE(s.isDefault(GameSetLogic::getInstance()));
    EXPECT_TRUE(s.audioFollows(app()));
    EXPECT_TRUE(shows(s.button, s.changedPicture));
    // In the save table at once: the next heartbeat writes it.
    EXPECT_TRUE(app().readData(GameSetLogic::kSaveKey));
    d().release({0, 0});

    endGame();
    startGame();
    EXPECT_FALSE(s.isDefault(GameSetLogic::getInstance()));
    EXPECT_TRUE(s.audioFollows(app()));
    openSettings();
    EXPECT_TRUE(shows(s.button, s.changedPicture));

    // Pressed again, everything is as it was.
    d().tap(d().designCenter(*(settings()->childLayer.get()->*s.button).get()));
    EXPECT_TRUE(s.isDefault(GameSetLogic::getInstance()));
    EXPECT_TRUE(shows(s.button, s.defaultPicture));
    EXPECT_TRUE(app().sound().IsMusicOn() && app().sound().IsSoundOn());
    endGame();
    startGame();
    EXPECT_TRUE(s.isDefault(GameSetLogic::getInstance()));
    endGame();
  }
}

TEST_F(SettingsTest, MusicSwitchedOnWithNoTrackBegunStartsTheHubMusic) {
  startGame();
  openSettings();
  GameSetLayer* s = settings();
  s->clickMusic();  // off
  endGame();

  // Off from the start: the hub starts no track.
  startGame();
  EXPECT_FALSE(app().sound().IsMusicOn());
  openSettings();
  d().clearSounds();
  settings()->clickMusic();
  d().step(2);
  ASSERT_EQ(d().sounds().size(), 1u);
  EXPECT_EQ(d().sounds()[0].kind, eng::SoundKind::Music);
  EXPECT_EQ(d().sounds()[0].file, "sound/mainBg.mp3");

  // A track that was only held goes on where it was: nothing starts again.
  settings()->clickMusic();
  d().clearSounds();
  settings()->clickMusic();
  d().step(2);
  EXPECT_TRUE(d().sounds().empty());
  EXPECT_TRUE(app().sound().IsMusicOn());
}

TEST_F(SettingsTest, BackButtonAndBackKeyReturnToTheHubAndTheHelpRowStaysHidden) {
  startGame();
  openSettings();
  EXPECT_FALSE(settings()->childLayer->HelpBtn->isVisible());
  EXPECT_FALSE(settings()->childLayer->HelpText->isVisible());
  tapOn(settings()->childLayer->BackBtn.get());
  d().step(2);
  EXPECT_EQ(running(), "MainLayer");

  openSettings();
  d().pressKey(eng::Key::Back);
  d().step(2);
  EXPECT_EQ(running(), "MainLayer");
}

}  // namespace
}  // namespace game::settings_test
