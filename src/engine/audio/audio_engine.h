#pragma once
// Music and sound effects. One looped music track and any number of short effect voices, loaded
// by content through the file system. Where the game asks for "x.mp3" the file may be "x.mp3" or,
// as the asset build makes them, "x.ogg". Without a sound device everything runs silent: the
// same calls succeed, the observer still hears of each play, and no error is logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/current.h"

namespace eng {

enum class SoundKind : uint8_t { Music, Effect };

// Names one play of an effect; 0 names none. Ids are never reused.
using VoiceId = uint64_t;

enum class VoiceState : uint8_t { Gone, Sounding, Held };

class AudioEngine : public Current<AudioEngine> {
 public:
  // Opens the default sound device; when there is none the engine is silent.
  AudioEngine();
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  bool hasDevice() const;

  // ---- music: one track, looping ----
  // Starts `file` from its beginning, replacing any track (also a paused one).
  void playMusic(std::string_view file);
  void stopMusic();
  void pauseMusic();
  // Goes on with a paused track; nothing when no track was started.
  void resumeMusic();
  bool isMusicPlaying() const;
  // 0..1
  void setMusicVolume(double volume);
  double musicVolume() const;

  // ---- effects ----
  // Plays `file` once; 0 when it is missing, unreadable, when all voices are busy or the engine
  // is silent.
  VoiceId playEffect(std::string_view file);
  void stopEffect(VoiceId voice);
  void stopAllEffects();
  // Holds the voices sounding now. Effects played afterwards sound as usual.
  void pauseAllEffects();
  void resumeAllEffects();
  // Drops the held voices (a change of screen ends what a pause held).
  void stopHeldEffects();
  VoiceState voiceState(VoiceId voice) const;
  // 0..1, for every voice.
  void setEffectsVolume(double volume);
  double effectsVolume() const;
  // Loads an effect now, so that its first play does not read the file.
  void preloadEffect(std::string_view file);

  // Hears every play whose file was found, with the name as asked for.
  void setOnPlayed(std::function<void(SoundKind, std::string_view file)> onPlayed);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
