/*
 * Checks the sound tables first, then the manager that plays from them, in a game stepped frame by
 * frame. A request either sets a lock and leaves a play pending, passes to the next key of its
 * chain, or is dropped. The tests then advance the clock and read the driver's record of played
 * files. A play enters that record during a step, so a step has to stand between a request and its
 * count. The fixture starts a new game with filled tables for each SoundManagerTest, so locks and
 * recorded plays do not carry over.
 */
#include "ui/sound_manager.h"

#include <set>

#include "ui/sound_table.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

using SoundManagerTest = ToolkitTest;

TEST(SoundTable, HasEveryKeyWithItsFileAndLockOut) {
  ASSERT_EQ(effectSounds().size(), 62u);
  ASSERT_EQ(musicSounds().size(), 3u);
  std::set<std::string_view> keys, files;
  for (const auto& e : effectSounds()) {
    keys.insert(e.key);
    files.insert(e.file);
    EXPECT_TRUE(e.file.starts_with("sound/") && e.file.ends_with(".mp3")) << e.key;
  }
  EXPECT_EQ(keys.size(), 62u);
  EXPECT_EQ(files.size(), 61u);  // "PPoint" and "LvUp" share a file
  auto find = [](std::string_view key) {
    for (const auto& e : effectSounds())
      if (e.key == key) return e;
    // An unknown key yields an empty entry, so a missing row shows up as a failed comparison that
    // prints its key.
    return EffectSound{};
  };
  // An empty lockOut means that the row gives no time of its own, which is not the same as 0: the
  // manager then falls back to 2 s, as PlayerHit shows in the next test.
  struct Case {
    std::string_view key, file;
    std::optional<double> lockOut;
  } cases[] = {{"PlayerAtk1_1", "sound/attack-3-1.mp3", 0.2},
               {"PlayerAtk2_3", "sound/attack-4-3.mp3", 0.2},
               {"PlayerAtk3_2", "sound/attack-5-2.mp3", 0.2},
               {"PlayerAtk4_1", "sound/attack-2-1.mp3", 0.2},
               {"PlayerAtk5_3", "sound/attack-1-3.mp3", 0.2},
               {"BossAtk1", "sound/attack-6.mp3", std::nullopt},
               {"PlayerHit", "sound/Beaten-1.mp3", std::nullopt},
               {"EnemyHit", "sound/Beaten-0.mp3", std::nullopt},
               {"GCoinY3", "sound/set-2-4.mp3", 0.68},
               {"GCoinT", "sound/set-3-1.mp3", 0.68},
               {"ClickBtn", "sound/sound-1.mp3", 0.1},
               {"ChangeSceen", "sound/sound-2.mp3", 0.68},
               {"GetGift", "sound/sound-3.mp3", 0.3},
               {"PPoint", "sound/sound-8.mp3", 0.68},
               {"LvUp", "sound/sound-8.mp3", 0.1},
               {"FaildEf", "sound/sl-2.mp3", 0.68},
               {"vortex", "sound/xw_1.mp3", 0.1},
               {"Warning2", "sound/boss2.mp3", 0.2}};
  for (const auto& c : cases) {
    EXPECT_EQ(find(c.key).file, c.file) << c.key;
    EXPECT_EQ(find(c.key).lockOut, c.lockOut) << c.key;
  }
  EXPECT_EQ(find("GCoinJ").next, "GCoinJ1");
  EXPECT_EQ(find("GCoinY2").next, "GCoinY3");
  EXPECT_EQ(find("GCoinT3").next, "");
  EXPECT_EQ(musicSounds()[0].file, "sound/mainBg.mp3");
  EXPECT_EQ(musicSounds()[2].file, "sound/wuxianBg.mp3");
}

TEST_F(SoundManagerTest, AnEffectIsLockedForItsLockOutFromTheRequest) {
  sounds().PlayEfSound("ClickBtn");
  // The request itself sets the lock, so a second one in the same frame is already refused and one
  // play comes out.
  sounds().PlayEfSound("ClickBtn");
  d().step();
  EXPECT_EQ(plays("sound/sound-1.mp3"), 1);
  // With the step above this makes six frames, which at 60 a second is the 0.1 s lock-out of
  // ClickBtn.
  d().step(5);  // 0.1 s from the request
  sounds().PlayEfSound("ClickBtn");
  d().step();
  EXPECT_EQ(plays("sound/sound-1.mp3"), 2);

  // A key without a lock-out of its own waits 2 s.
  sounds().PlayEfSound("PlayerHit");
  d().stepSeconds(1.9);
  // Refused at 1.9 s, and it must not renew the lock: otherwise the request at 2.1 s would be
  // refused too and the count would stay at 1.
  sounds().PlayEfSound("PlayerHit");
  d().stepSeconds(0.2);
  sounds().PlayEfSound("PlayerHit");
  d().step();
  EXPECT_EQ(plays("sound/Beaten-1.mp3"), 2);
}

TEST_F(SoundManagerTest, ALockedCoinPassesTheRequestDownItsChain) {
  // Five requests, three frames apart, fall within the first one's lock-out. A locked key hands
  // the request to its next entry, so the first four play set-2-1 to set-2-4 in turn.
  for (int catchNo = 0; catchNo < 5; ++catchNo) {
    sounds().PlayEfSound("GCoinY");
    d().step(3);
  }
  for (auto file : {"sound/set-2-1.mp3", "sound/set-2-2.mp3", "sound/set-2-3.mp3", "sound/set-2-4.mp3"})
    EXPECT_EQ(plays(file), 1) << file;
  EXPECT_EQ(d().sounds().size(), 4u);  // the fifth catch meets the end of the chain
  d().stepSeconds(0.68);
  // The first key's lock has run out by now, so the chain is served from its head again.
  sounds().PlayEfSound("GCoinY");
  d().step();
  EXPECT_EQ(plays("sound/set-2-1.mp3"), 2);
}

TEST_F(SoundManagerTest, ADelayedEffectLocksAtOnce) {
  sounds().PlayEfSound("OpenBox", 0.5);
  d().stepSeconds(0.4);
  EXPECT_EQ(plays("sound/sound-5.mp3"), 0);
  // The lock counts from the request, so it is held while the sound itself is still 0.1 s away.
  EXPECT_TRUE(sounds().isLocked("OpenBox"));
  d().stepSeconds(0.2);
  EXPECT_EQ(plays("sound/sound-5.mp3"), 1);
}

TEST_F(SoundManagerTest, SwitchedOffEffectsNeitherPlayNorLock) {
  sounds().stopSound();
  sounds().PlayEfSound("GetGift");
  d().step();
  EXPECT_EQ(plays("sound/sound-3.mp3"), 0);
  // Had the refused request left a lock, the one made right after playSound would be swallowed.
  EXPECT_FALSE(sounds().isLocked("GetGift"));
  sounds().playSound();
  sounds().PlayEfSound("GetGift");
  d().step();
  EXPECT_EQ(plays("sound/sound-3.mp3"), 1);
  sounds().PlayEfSound("NotHurt");  // no entry: silent
  d().step();
  EXPECT_EQ(d().sounds().size(), 1u);
}

TEST_F(SoundManagerTest, MusicStartsOnTheNextFrameOnlyWhileSwitchedOn) {
  sounds().PlayBgSound("MBg");
  EXPECT_FALSE(d().app().audio().isMusicPlaying());
  d().step();
  EXPECT_TRUE(d().played("sound/mainBg.mp3"));
  EXPECT_TRUE(d().app().audio().isMusicPlaying());

  sounds().stopMusic();
  EXPECT_FALSE(d().app().audio().isMusicPlaying());
  // Empties the record so that the checks below see only what starts after the switch-off.
  d().clearSounds();
  sounds().PlayBgSound("GBg2");
  d().step();
  EXPECT_TRUE(d().sounds().empty());
  sounds().playMusic();  // resumes what was paused; starts nothing new
  EXPECT_TRUE(d().app().audio().isMusicPlaying());
  EXPECT_TRUE(d().sounds().empty());
}

TEST_F(SoundManagerTest, ResumeKeepsSwitchedOffMusicSilent) {
  auto& audio = d().app().audio();
  sounds().PlayBgSound("GBg1");
  d().step();
  sounds().stopMusic();  // the player switched music off
  sounds().Pause();      // the run's pause panel opens
  sounds().Resume();     // and closes
  EXPECT_FALSE(audio.isMusicPlaying());
  sounds().playMusic();
  sounds().Pause();
  EXPECT_FALSE(audio.isMusicPlaying());
  sounds().Resume();
  EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(SoundManagerTest, NothingPlaysBeforeTheTablesAreFilled) {
  // Shares the game's audio and scheduler but does not get InitFileName, so it has no keys to look
  // up.
  SoundManager fresh(d().app().audio(), d().director().scheduler(), eng::PlatformName::Android);
  fresh.PlayEfSound("ChangeSceen");
  fresh.PlayBgSound("MBg");
  d().step();
  EXPECT_TRUE(d().sounds().empty());
}

TEST_F(SoundManagerTest, TheDesktopBuildPlaysNothingButStillPreloads) {
  // Replaces the Android game that SetUp started; d() and sounds() refer to the new one from here
  // on.
  start({1280, 720}, eng::PlatformName::Windows);
  sounds().PlayEfSound("ClickBtn");
  sounds().PlayBgSound("MBg");
  d().step();
  EXPECT_TRUE(d().sounds().empty());
  EXPECT_FALSE(sounds().isLocked("ClickBtn"));
  sounds().PreLoad();
  EXPECT_TRUE(sounds().IsInit());
}

TEST_F(SoundManagerTest, PendingCallsDieWithTheManager) {
  {
    // The scheduler belongs to the game and outlives this manager. The effect is due in 0.5 s and
    // the music on the next frame, so callbacks left behind would reach a destroyed object during
    // the 3 s that follow.
    SoundManager shortLived(d().app().audio(), d().director().scheduler(), eng::PlatformName::Android);
    shortLived.InitFileName();
    shortLived.PlayEfSound("WinEf", 0.5);
    shortLived.PlayBgSound("MBg");
  }
  d().stepSeconds(3);
  EXPECT_TRUE(d().sounds().empty());
}

}  // namespace
}  // namespace game::testing
