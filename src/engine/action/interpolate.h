#pragma once
// Interpolation shared by the timed actions: values land exactly on their end at t = 1.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/color.h"

namespace eng::interpolate {

// a + (b - a) * t, but exactly b at t = 1 (the subtraction and addition may round away from b).
constexpr double lerp(double a, double b, double t) { return t == 1 ? b : a + (b - a) * t; }

inline uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

inline uint8_t lerpByte(uint8_t a, uint8_t b, double t) { return t == 1 ? b : toByte(lerp(a, b, t)); }

inline Color3B lerpColor(Color3B a, Color3B b, double t) {
  return {lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t)};
}

}  // namespace eng::interpolate
