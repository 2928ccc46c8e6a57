/*
 * Plays one looping music track and up to kVoices effects through SDL_mixer, or only keeps the
 * books when no device opens. Effects are decoded once into a cache under the name asked for; each
 * play that gets a channel also gets a fresh id, stored against that channel, by which later calls
 * find it again. The music state is kept apart from the mixer, so pausing and resuming follow the
 * same rules in silence. Mixer calls are reached only with an open device, either through the
 * device flag or through a voice id, which only a device can produce.
 */
#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace eng {
namespace {

constexpr int kVoices = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;

int mixerVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// The file for a name the game asks for: as given, else with its extension replaced by ".ogg".
std::optional<std::filesystem::path> findSound(std::string_view name) {
  FileSystem* fs = FileSystem::current();
  if (!fs) return std::nullopt;
  if (auto full = fs->fullPath(name)) return full;
  std::string ogg(name);
  // A dot counts as the start of an extension only when no slash follows it: "x.mp3" becomes
  // "x.ogg", but "a.b/c" becomes "a.b/c.ogg".
  if (auto dot = ogg.find_last_of('.'); dot != std::string::npos && ogg.find('/', dot) == std::string::npos)
    ogg.resize(dot);
  ogg += ".ogg";
  return fs->fullPath(ogg);
}

std::optional<std::vector<uint8_t>> readSound(const std::filesystem::path& path) {
  FileSystem* fs = FileSystem::current();
  return fs ? fs->readBinary(path.string()) : std::nullopt;
}

}  // namespace

struct AudioEngine::Impl {
  bool device = false;
  std::function<void(SoundKind, std::string_view)> onPlayed;

  // Effects by the name asked for; a null chunk remembers a file that is missing or unreadable.
  struct Effect {
    // True with a null chunk means that the path exists but there is no device, or that reading or
    // decoding failed.
    bool found = false;
    Chunk chunk;
  };
  // References handed out by effect() stay valid as the cache grows, because a std::map does not
  // move its elements.
  std::map<std::string, Effect, std::less<>> effects;
  // The last voice started on each channel. An entry is not cleared when its sound ends, so a
  // match alone does not mean the voice still sounds.
  std::vector<VoiceId> channelVoice = std::vector<VoiceId>(kVoices, 0);
  VoiceId nextVoice = 0;
  double effectsVolume = 1;

  enum class MusicState { None, Playing, Paused };
  MusicState music = MusicState::None;
  Mix_Music* track = nullptr;
  std::vector<uint8_t> trackBytes;  // the track streams from these while it plays
  double musicVolume = 1;

  // The entry is inserted before the file is looked for, so a failure is cached too and later
  // calls return it without touching the disk again.
  Effect& effect(std::string_view name) {
    if (auto it = effects.find(name); it != effects.end()) return it->second;
    Effect& e = effects[std::string(name)];
    auto path = findSound(name);
    if (!path) {
      logMissingFile(name);
      return e;
    }
    e.found = true;
    if (!device) return e;
    auto bytes = readSound(*path);
    if (!bytes) return e;
    // The sound is decoded whole into the chunk, so the local bytes may go afterwards. The final 1
    // lets the mixer close the SDL_RWops itself.
    e.chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
    if (!e.chunk) logError("cannot decode sound " + path->string() + ": " + Mix_GetError());
    return e;
  }

  int channelOf(VoiceId voice) const {
    // Channels that have not been used hold 0 as well, so 0 must be turned away before the search.
    if (voice == 0) return -1;
    for (int ch = 0; ch < kVoices; ++ch)
      if (channelVoice[static_cast<size_t>(ch)] == voice) return ch;
    return -1;
  }

  // The track is halted and freed before its bytes go, since the mixer reads from them while it
  // streams. Without a track only the buffer is emptied, so this may be called in any state.
  void releaseTrack() {
    if (track) {
      Mix_HaltMusic();
      Mix_FreeMusic(track);
      track = nullptr;
    }
    trackBytes.clear();
    trackBytes.shrink_to_fit();
  }
};

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logInfo(std::string("no sound: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    logInfo(std::string("no sound device: ") + Mix_GetError());
    // Gives back the subsystem opened above; device stays false, so the destructor will not close
    // it a second time.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  impl_->device = true;
  // Makes the mixer's channel count match channelVoice, which is indexed by channel number.
  Mix_AllocateChannels(kVoices);
}

AudioEngine::~AudioEngine() {
  if (!impl_->device) return;
  // Channels stop before their chunks are freed, and chunks and track are freed before the mixer
  // closes.
  Mix_HaltChannel(-1);
  impl_->effects.clear();
  impl_->releaseTrack();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::hasDevice() const { return impl_->device; }

void AudioEngine::setOnPlayed(std::function<void(SoundKind, std::string_view)> onPlayed) {
  impl_->onPlayed = std::move(onPlayed);
}

// A file that is not found leaves the current track as it was. A failure to read, decode or start
// comes after the old track was released, so it ends in silence with the state at None. The
// observer hears only of a track that started or, without a device, of one whose file was found.
void AudioEngine::playMusic(std::string_view file) {
  auto path = findSound(file);
  if (!path) {
    logMissingFile(file);
    return;
  }
  impl_->releaseTrack();
  // Set before loading so that each early return below leaves a correct state.
  impl_->music = Impl::MusicState::None;
  if (impl_->device) {
    auto bytes = readSound(*path);
    if (!bytes) return;
    impl_->trackBytes = std::move(*bytes);
    impl_->track =
        Mix_LoadMUS_RW(SDL_RWFromConstMem(impl_->trackBytes.data(), static_cast<int>(impl_->trackBytes.size())), 1);
    if (!impl_->track) {
      logError("cannot decode music " + path->string() + ": " + Mix_GetError());
      impl_->trackBytes.clear();
      return;
    }
    Mix_VolumeMusic(mixerVolume(impl_->musicVolume));
    // -1 loops the track without end.
    if (Mix_PlayMusic(impl_->track, -1) != 0) {
      logError("cannot play music " + path->string() + ": " + Mix_GetError());
      impl_->releaseTrack();
      return;
    }
  }
  impl_->music = Impl::MusicState::Playing;
  if (impl_->onPlayed) impl_->onPlayed(SoundKind::Music, file);
}

void AudioEngine::stopMusic() {
  impl_->releaseTrack();
  impl_->music = Impl::MusicState::None;
}

void AudioEngine::pauseMusic() {
  if (impl_->music != Impl::MusicState::Playing) return;
  if (impl_->device) Mix_PauseMusic();
  impl_->music = Impl::MusicState::Paused;
}

void AudioEngine::resumeMusic() {
  // Only a paused track resumes; after stopMusic() the state is None and this does nothing.
  if (impl_->music != Impl::MusicState::Paused) return;
  if (impl_->device) Mix_ResumeMusic();
  impl_->music = Impl::MusicState::Playing;
}

bool AudioEngine::isMusicPlaying() const { return impl_->music == Impl::MusicState::Playing; }

void AudioEngine::setMusicVolume(double volume) {
  impl_->musicVolume = std::clamp(volume, 0.0, 1.0);
  if (impl_->device) Mix_VolumeMusic(mixerVolume(impl_->musicVolume));
}

double AudioEngine::musicVolume() const { return impl_->musicVolume; }

VoiceId AudioEngine::playEffect(std::string_view file) {
  Impl::Effect& e = impl_->effect(file);
  // In silence a found file is enough; with a device there must also be a decoded chunk.
  if (!e.found || (impl_->device && !e.chunk)) return 0;
  VoiceId voice = 0;
  if (impl_->device) {
    // -1 asks for any free channel. When all are busy the result is -1: the voice stays 0, yet the
    // observer is still told of the play.
    const int ch = Mix_PlayChannel(-1, e.chunk.get(), 0);
    if (ch >= 0 && ch < kVoices) {
      Mix_Volume(ch, mixerVolume(impl_->effectsVolume));
      voice = ++impl_->nextVoice;
      impl_->channelVoice[static_cast<size_t>(ch)] = voice;
    }
  }
  if (impl_->onPlayed) impl_->onPlayed(SoundKind::Effect, file);
  return voice;
}

void AudioEngine::stopEffect(VoiceId voice) {
  const int ch = impl_->channelOf(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
}

void AudioEngine::stopAllEffects() {
  if (impl_->device) Mix_HaltChannel(-1);
}

void AudioEngine::pauseAllEffects() {
  // Only voices that sound now are held; a voice started later is not paused by this.
  if (impl_->device) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
  if (impl_->device) Mix_Resume(-1);
}

void AudioEngine::stopHeldEffects() {
  if (!impl_->device) return;
  // Mix_Playing also counts a paused channel as playing, so a held voice is one for which both
  // calls answer true.
  for (int ch = 0; ch < kVoices; ++ch)
    if (Mix_Playing(ch) && Mix_Paused(ch)) Mix_HaltChannel(ch);
}

// Gone covers the id 0, a voice that has ended and one whose channel was since given to a newer
// play.
VoiceState AudioEngine::voiceState(VoiceId voice) const {
  const int ch = impl_->channelOf(voice);
  if (ch < 0 || !Mix_Playing(ch)) return VoiceState::Gone;
  return Mix_Paused(ch) ? VoiceState::Held : VoiceState::Sounding;
}

void AudioEngine::setEffectsVolume(double volume) {
  impl_->effectsVolume = std::clamp(volume, 0.0, 1.0);
  if (impl_->device) Mix_Volume(-1, mixerVolume(impl_->effectsVolume));
}

double AudioEngine::effectsVolume() const { return impl_->effectsVolume; }

// Without a device this only finds out whether the file exists; nothing is decoded.
void AudioEngine::preloadEffect(std::string_view file) { impl_->effect(file); }

}  // namespace eng
