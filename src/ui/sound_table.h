#pragma once
// The game's sounds by key: three looped tracks and the short effects, each with its file under
// "sound/", its lock-out and the key that stands in while it is locked.

#include <optional>
#include <span>
#include <string_view>

namespace game {

struct MusicSound {
  std::string_view key;
  std::string_view file;
};

struct EffectSound {
  std::string_view key;
  std::string_view file;
  std::optional<double> lockOut;  // seconds; without one an effect is locked for 2 s
  std::string_view next = {};     // the follow-on played while this one is locked
};

std::span<const MusicSound> musicSounds();
std::span<const EffectSound> effectSounds();

}  // namespace game
