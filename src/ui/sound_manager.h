#pragma once
// The game's one sound service: looped music and short effects by key, never by file. Each effect
// has a lock-out, during which a new request is dropped or handed to its follow-on key (a run of
// coin catches steps through a rising chain instead of restarting one sound). Two switches, music
// and effects, follow the phone's setting at start and the settings screen afterwards. The desktop
// build plays nothing.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/current.h"
#include "engine/platform/platform_name.h"
#include "engine/scene/scheduler.h"

namespace game {

class SoundManager : public eng::Current<SoundManager> {
 public:
  // Empty tables, both switches on, nothing preloaded.
  SoundManager(eng::AudioEngine& audio, eng::Scheduler& scheduler, eng::PlatformName platform);

  // Fills the tables of keys, files, lock-outs and follow-ons (the title screen's first step).
  void InitFileName();
  // The first call hands every effect file to the audio engine to load; later calls do nothing.
  void PreLoad();
  // Starts the key's track, looping, on the next frame, while music is switched on.
  void PlayBgSound(std::string_view key);
  // Plays the key's effect after `delay` seconds, while effects are switched on and the key is not
  // locked; a locked key passes the request on to its follow-on on the next frame.
  void PlayEfSound(std::string_view key, double delay = 0);

  // Holds the music and the sounding effects; the switches stay as they are.
  void Pause();
  // Goes on with what Pause held, each kind only while its switch is on.
  void Resume();
  void stopMusic();  // holds the music and switches it off
  void playMusic();  // goes on with the music and switches it on
  void stopSound();  // holds the sounding effects and switches effects off
  void playSound();  // goes on with the held effects and switches effects on

  bool IsMusicOn() const { return musicOn_; }
  bool IsSoundOn() const { return soundOn_; }
  bool IsInit() const { return preloaded_; }
  bool isLocked(std::string_view key) const { return SoundId.EfFlog.contains(key); }

 private:
  static constexpr double kDefaultLockOut = 2;

  struct Tables {
    std::map<std::string, std::string, std::less<>> Bg;      // music key -> file
    std::map<std::string, std::string, std::less<>> Ef;      // effect key -> file
    std::map<std::string, double, std::less<>> EfTime;       // effect key -> lock-out
    std::set<std::string, std::less<>> EfFlog;               // the keys locked now
    std::map<std::string, std::string, std::less<>> EfNext;  // effect key -> follow-on key
  };

  bool silent() const { return platform_ == eng::PlatformName::Windows; }
  // A one-shot global call that dies with this manager.
  void later(double delay, std::function<void()> fn);

  eng::AudioEngine& audio_;
  eng::Scheduler& scheduler_;
  eng::PlatformName platform_;
  Tables SoundId;
  bool musicOn_ = true;
  bool soundOn_ = true;
  bool preloaded_ = false;
  std::vector<eng::TimerHandle> timers_;
};

}  // namespace game
