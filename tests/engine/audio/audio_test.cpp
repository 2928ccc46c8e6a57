/*
 * Exercises the audio engine through SDL's dummy driver, so that no sound hardware is needed.
 * AudioWorld writes a long and a short tone into a temporary folder, starts an engine and records
 * what its observer is told. The tests then check returned voice ids, voice and music states, that
 * record and the captured log. The driver is chosen through a process-wide environment variable,
 * which has to be set before the engine is created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/armature/test_kit.h"  // the log capture and temp folder
#include "engine/audio/audio_engine.h"
#include "engine/platform/files.h"

namespace eng::test {
namespace {

// A mono 16-bit WAV of a quiet tone, `seconds` long.
std::string toneWav(double seconds) {
  const int rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::string out;
  // Appends the value's bytes as they lie in memory, which gives the little-endian order WAV needs
  // on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers plus 2 per sample. Two
  // seconds are 44100 samples, so 88236.
  u32(36 + samples * 2);
  out += "WAVEfmt ";
  // The format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, 2 bytes per
  // frame, 16 bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out += "data";
  u32(samples * 2);
  // Goes through int16_t because converting a negative double straight to an unsigned type is
  // undefined. A step of 0.125 radians is about 439 Hz at this rate.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.125))));
  return out;
}

struct AudioWorld {
  LogCapture log;
  ResFolder res;
  FileSystem files{res.root, res.root / "save"};
  std::vector<std::pair<SoundKind, std::string>> played;

  explicit AudioWorld(const char* driver = "dummy") {
    setenv("SDL_AUDIODRIVER", driver, 1);
    files.addSearchPath("res/");
    res.write("sound/long.ogg", toneWav(2));  // content decides, not the name
    res.write("sound/short.mp3", toneWav(0.1));
    audio = std::make_unique<AudioEngine>();
    audio->setOnPlayed([this](SoundKind k, std::string_view f) { played.emplace_back(k, f); });
  }
  ~AudioWorld() {
    // The engine goes first, while the observer's list and the files still exist; then the driver
    // is set back for later tests in this process.
    audio.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  std::unique_ptr<AudioEngine> audio;
};

TEST(AudioEngine, FindsTheNameAsAskedOrItsOggAndTellsTheObserver) {
  AudioWorld w;
  ASSERT_TRUE(w.audio->hasDevice());
  EXPECT_NE(w.audio->playEffect("sound/short.mp3"), 0u);
  // Only long.ogg exists, so this takes the fallback. The observer gets the name as asked, and the
  // failed first lookup is not logged as missing.
  EXPECT_NE(w.audio->playEffect("sound/long.mp3"), 0u);
  w.audio->playMusic("sound/long.mp3");
  EXPECT_TRUE(w.audio->isMusicPlaying());
  using P = std::pair<SoundKind, std::string>;
  EXPECT_EQ(w.played, (std::vector<P>{{SoundKind::Effect, "sound/short.mp3"},
                                      {SoundKind::Effect, "sound/long.mp3"},
                                      {SoundKind::Music, "sound/long.mp3"}}));
  EXPECT_TRUE(w.log.errors.empty());
  EXPECT_TRUE(w.log.missing.empty());
}

TEST(AudioEngine, AMissingFilePlaysNothingAndIsReportedOnce) {
  AudioWorld w;
  EXPECT_EQ(w.audio->playEffect("sound/none.mp3"), 0u);
  EXPECT_EQ(w.audio->playEffect("sound/none.mp3"), 0u);
  // A third request for the same path, this time by preloading, still adds no second report.
  w.audio->preloadEffect("sound/none.mp3");
  w.audio->playMusic("sound/gone.mp3");
  EXPECT_FALSE(w.audio->isMusicPlaying());
  EXPECT_TRUE(w.played.empty());
  EXPECT_EQ(w.log.missing, (std::vector<std::string>{"sound/none.mp3", "sound/gone.mp3"}));
  EXPECT_TRUE(w.log.errors.empty());
}

TEST(AudioEngine, PauseHoldsOnlyWhatSoundsNow) {
  AudioWorld w;
  // The two-second tone is used so that a voice does not end by itself between the checks.
  const VoiceId first = w.audio->playEffect("sound/long.mp3");
  w.audio->pauseAllEffects();
  EXPECT_EQ(w.audio->voiceState(first), VoiceState::Held);
  // A pause covers the voices sounding at that moment and is no lasting mode: a later effect
  // starts normally, and stopHeldEffects() spares it.
  const VoiceId later = w.audio->playEffect("sound/long.mp3");
  EXPECT_EQ(w.audio->voiceState(later), VoiceState::Sounding);
  w.audio->stopHeldEffects();
  EXPECT_EQ(w.audio->voiceState(first), VoiceState::Gone);
  EXPECT_EQ(w.audio->voiceState(later), VoiceState::Sounding);
  w.audio->pauseAllEffects();
  w.audio->resumeAllEffects();
  EXPECT_EQ(w.audio->voiceState(later), VoiceState::Sounding);
  w.audio->stopEffect(first);  // long gone: touches nothing else
  EXPECT_EQ(w.audio->voiceState(later), VoiceState::Sounding);
  w.audio->stopEffect(later);
  EXPECT_EQ(w.audio->voiceState(later), VoiceState::Gone);
}

TEST(AudioEngine, ResumingWithNoTrackStartsNothingAndNewMusicPlaysOverAPause) {
  AudioWorld w;
  w.audio->resumeMusic();
  EXPECT_FALSE(w.audio->isMusicPlaying());
  w.audio->playMusic("sound/long.mp3");
  w.audio->pauseMusic();
  EXPECT_FALSE(w.audio->isMusicPlaying());
  // New music clears the pause left by the track before it.
  w.audio->playMusic("sound/short.mp3");
  EXPECT_TRUE(w.audio->isMusicPlaying());
  w.audio->stopMusic();
  // Stopping forgets the track, unlike pausing, so there is nothing to resume.
  w.audio->resumeMusic();
  EXPECT_FALSE(w.audio->isMusicPlaying());
}

TEST(AudioEngine, WithoutADeviceItRunsSilentWithoutErrors) {
  AudioWorld w("no-such-driver");
  EXPECT_FALSE(w.audio->hasDevice());
  const VoiceId v = w.audio->playEffect("sound/short.mp3");
  // 0 is the id for "no voice"; asking for its state is allowed and answers Gone.
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(w.audio->voiceState(v), VoiceState::Gone);
  w.audio->pauseAllEffects();
  w.audio->stopHeldEffects();
  w.audio->playMusic("sound/long.mp3");
  w.audio->pauseMusic();
  w.audio->resumeMusic();
  // Music state is kept even with no device, so game code that asks gets the same answer as with
  // sound.
  EXPECT_TRUE(w.audio->isMusicPlaying());
  EXPECT_EQ(w.played.size(), 2u);  // the observer still hears what the game asked for
  EXPECT_TRUE(w.log.errors.empty());
}

TEST(AudioEngine, PlaysARealOggAskedForAsMp3) {
  // Encoding a real Ogg file needs the sox program; without it the test is skipped rather than
  // failed.
  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  AudioWorld w;
  const auto ogg = w.res.root / "res" / "sound" / "t.ogg";
  // AudioWorld has already created the sound folder that sox writes to. The quotes keep a path
  // with spaces in one argument.
  ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 '" + ogg.string() + "' synth 0.1 sine 440").c_str()), 0);
  EXPECT_NE(w.audio->playEffect("sound/t.mp3"), 0u);
  w.audio->playMusic("sound/t.mp3");
  EXPECT_TRUE(w.audio->isMusicPlaying());
  EXPECT_EQ(w.played.size(), 2u);
  EXPECT_TRUE(w.log.errors.empty());
}

}  // namespace
}  // namespace eng::test
