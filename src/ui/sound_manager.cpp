/*
 * Resolves sound keys to files and passes each start, unlock and follow-on to the scheduler, so no
 * sound starts inside the call that asks for it. InitFileName has to run first, because the Play
 * calls find nothing in empty tables. The two switches gate new requests and decide what Resume
 * wakes, while EfFlog holds the effect keys locked at the moment.
 */
#include "ui/sound_manager.h"

#include <algorithm>

#include "ui/sound_table.h"

namespace game {

SoundManager::SoundManager(eng::AudioEngine& audio, eng::Scheduler& scheduler, eng::PlatformName platform)
    : audio_(audio), scheduler_(scheduler), platform_(platform) {}

void SoundManager::InitFileName() {
  SoundId = {};
  for (const auto& m : musicSounds()) SoundId.Bg.emplace(m.key, m.file);
  for (const auto& e : effectSounds()) {
    SoundId.Ef.emplace(e.key, e.file);
    if (e.lockOut) SoundId.EfTime.emplace(e.key, *e.lockOut);
    if (!e.next.empty()) SoundId.EfNext.emplace(e.key, e.next);
  }
}

void SoundManager::PreLoad() {
  if (preloaded_) return;
  // Set even when Ef is still empty, so a call ahead of InitFileName would use up the one preload.
  preloaded_ = true;
  for (const auto& [key, file] : SoundId.Ef) audio_.preloadEffect(file);
}

void SoundManager::later(double delay, std::function<void()> fn) {
  // Handles of calls that have already run are dropped here, or the list would grow with each
  // sound.
  std::erase_if(timers_, [](const eng::TimerHandle& t) { return !t.active(); });
  timers_.push_back(scheduler_.performWithDelayGlobal(std::move(fn), delay));
}

void SoundManager::PlayBgSound(std::string_view key) {
  if (silent() || !musicOn_) return;
  auto it = SoundId.Bg.find(key);
  if (it == SoundId.Bg.end()) return;
  later(0, [this, file = it->second] { audio_.playMusic(file); });
}

void SoundManager::PlayEfSound(std::string_view key, double delay) {
  if (silent() || !soundOn_) return;
  auto it = SoundId.Ef.find(key);
  if (it == SoundId.Ef.end()) return;
  // A copy, since the unlock runs after the caller's `key` may be gone.
  const std::string name = it->first;
  if (!SoundId.EfFlog.contains(name)) {
    SoundId.EfFlog.insert(name);
    later(delay, [this, file = it->second] { audio_.playEffect(file); });
    auto lock = SoundId.EfTime.find(name);
    // The lock-out counts from the request, not from the start of the sound.
    later(lock != SoundId.EfTime.end() ? lock->second : kDefaultLockOut, [this, name] { SoundId.EfFlog.erase(name); });
    return;
  }
  // With GCoinJ and GCoinJ1 locked, a request for GCoinJ reaches GCoinJ2 in two hops; with all
  // four locked it ends at GCoinJ3, which has no follow-on.
  if (auto next = SoundId.EfNext.find(name); next != SoundId.EfNext.end())
    later(0, [this, follow = next->second] { PlayEfSound(follow); });
}

void SoundManager::Pause() {
  audio_.pauseMusic();
  audio_.pauseAllEffects();
}

void SoundManager::Resume() {
  // A track or effects switched off before the pause stay silent.
  if (musicOn_) audio_.resumeMusic();
  if (soundOn_) audio_.resumeAllEffects();
}

void SoundManager::stopMusic() {
  audio_.pauseMusic();
  musicOn_ = false;
}

void SoundManager::playMusic() {
  audio_.resumeMusic();
  musicOn_ = true;
}

void SoundManager::stopSound() {
  audio_.pauseAllEffects();
  soundOn_ = false;
}

void SoundManager::playSound() {
  audio_.resumeAllEffects();
  soundOn_ = true;
}

}  // namespace game
