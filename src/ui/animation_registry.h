#pragma once
// The game's named effects as data: frame animations cut from the loaded atlases, and particle
// effects from particle files. docs/effects.md lists the frames and files for the artists.

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

enum class EffectKind {
  Frames,
  Particle,  // `type` 2
};

struct AnimationEntry {
  std::string_view name;
  EffectKind type = EffectKind::Frames;
  // Frames: the first frame as "#frame", which the sprite starts on.
  std::string_view PicName;
  // Frames: the frame-name pattern, one zero-padded number in printf form ("x_%05d.png").
  // Particles: the particle file, or several, the first carrying the others.
  std::variant<std::string_view, std::vector<std::string_view>> AniName;
  int starInd = 0;                 // the first frame's number
  int maxInd = 0;                  // the number of frames
  double framSpeed = 0;            // frames a second
  std::optional<int> Eftype;       // blending: absent or 1 additive, 2 normal
  std::optional<double> ScaleVal;  // extra scale of the sprite; 1 when absent
};

const std::vector<AnimationEntry>& animationRegistry();

// The frame name for number `n` of a pattern holding exactly one "%d" or "%0<width>d"; nothing
// for a pattern of another form.
std::optional<std::string> formatFrameName(std::string_view pattern, int n);

}  // namespace game
