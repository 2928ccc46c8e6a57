#pragma once
// Conversions between the game's pixels and clockwise degrees and the solver's metres and radians.
// Internal to the physics floor.

#include <box2d/b2_math.h>

#include <numbers>

#include "engine/base/geometry.h"

namespace eng::phys {

inline constexpr double kPixelsPerMeter = 100;

inline b2Vec2 toMeters(Vec2 p) {
  return {static_cast<float>(p.x / kPixelsPerMeter), static_cast<float>(p.y / kPixelsPerMeter)};
}
inline float toMeters(double pixels) { return static_cast<float>(pixels / kPixelsPerMeter); }
inline Vec2 toPixels(b2Vec2 m) { return {m.x * kPixelsPerMeter, m.y * kPixelsPerMeter}; }
inline double toPixels(float m) { return m * kPixelsPerMeter; }
// The scene turns clockwise for positive degrees; the solver counter-clockwise for positive radians.
inline float toRadians(double clockwiseDegrees) {
  return static_cast<float>(-clockwiseDegrees * std::numbers::pi / 180.0);
}
inline double toDegrees(float radians) { return -radians * 180.0 / std::numbers::pi; }

}  // namespace eng::phys
