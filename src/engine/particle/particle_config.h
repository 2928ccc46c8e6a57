#pragma once
// An emitter described by a ".particle" file (JSON). docs/particle-format.md is the guide.
//
//   {
//     "texture": "#Particle/spark.png",    a picture file, or an atlas frame with '#'
//     "maxParticles": 60,                  alive at once, 1..16383
//     "emissionRate": 30,                  new particles a second
//     "duration": 0.5,                     seconds of emission; -1 emits without end
//     "life": [0.6, 0.2],                  seconds; [value, variance] gives value ± variance,
//                                          a plain number has no variance
//     "angle": [90, 30],                   degrees counter-clockwise from +x (90 is up)
//     "speed": [200, 50],                  units a second
//     "gravity": [0, -300],                units a second squared
//     "radialAccel": [0, 0],               away from the emission point (negative pulls in)
//     "tangentialAccel": [0, 0],           around it, counter-clockwise
//     "startSize": [24, 8], "endSize": 4,  picture width in units; endSize absent: no change
//     "startSpin": 0, "endSpin": [180, 90],  degrees, clockwise; endSpin absent: no change
//     "startColor": [1, 0.9, 0.4, 1], "startColorVar": [0, 0.1, 0.1, 0],   RGBA 0..1
//     "endColor": [1, 0.3, 0, 0], "endColorVar": [0, 0, 0, 0],          endColor absent: no change
//     "emitterBox": [0, 0, 20, 10],        centre x, y and variance x, y of where particles start
//     "blend": "additive",                 or "normal"
//     "positionType": "free"               free: particles stay where they were emitted when the
//                                          emitter moves; relative: they move with it
//   }
// Only "texture" is required. Unknown fields are errors.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/geometry.h"

namespace eng {

// A value drawn anew for each particle: value ± variance.
struct Ranged {
  double value = 0;
  double variance = 0;
};

struct ColorF {
  double r = 1, g = 1, b = 1, a = 1;
};

enum class ParticlePositionType : uint8_t { Free, Relative };
enum class ParticleBlend : uint8_t { Additive, Normal };

struct ParticleConfig {
  static constexpr int kMostParticles = 16383;  // four vertices each under 16-bit indices

  std::string file;
  std::string texture;
  int maxParticles = 100;
  double emissionRate = 10;
  double duration = -1;
  Ranged life{1, 0};
  Ranged angle{90, 0};
  Ranged speed{100, 0};
  Vec2 gravity;
  Ranged radialAccel;
  Ranged tangentialAccel;
  Ranged startSize{16, 0};
  std::optional<Ranged> endSize;
  Ranged startSpin;
  std::optional<Ranged> endSpin;
  ColorF startColor;
  ColorF startColorVar{0, 0, 0, 0};
  std::optional<ColorF> endColor;
  ColorF endColorVar{0, 0, 0, 0};
  Vec2 emitterCentre;
  Vec2 emitterVar;
  ParticleBlend blend = ParticleBlend::Additive;
  ParticlePositionType positionType = ParticlePositionType::Free;
};

struct ParticleFileError {
  std::string file;
  std::string field;
  std::string reason;
  std::string message() const { return file + ": " + field + ": " + reason; }
};

// "Particle/spark" and "Particle/spark.particle" both name "Particle/spark.particle".
std::string particleFilePath(std::string_view path);

// Parses the text of `file`; the error names the field at fault.
std::variant<std::shared_ptr<const ParticleConfig>, ParticleFileError> parseParticleConfig(std::string_view file,
                                                                                           std::string_view text);

}  // namespace eng
