/*
 * Computes each curve as a closed formula of t, without clamping its input. The in-out forms
 * double t and join two half-height pieces at t = 0.5, while the rate functions return closures
 * that hold their exponent.
 */
#include "engine/action/easing.h"

#include <cmath>
#include <numbers>

namespace eng::easing {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kElasticPeriod = 0.3;

}  // namespace

double linear(double t) { return t; }

double sineIn(double t) { return 1 - std::cos(t * kPi / 2); }
double sineOut(double t) { return std::sin(t * kPi / 2); }
double sineInOut(double t) { return -0.5 * (std::cos(kPi * t) - 1); }

double quadIn(double t) { return t * t; }
// Equals 1 − (1 − t)², so t = 0.5 gives 0.75.
double quadOut(double t) { return -t * (t - 2); }
double quadInOut(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t;
  // Moves the second half onto its own 0 to 1 range: 0.75 becomes 1.5, then 0.5, and the result is
  // 0.875.
  t -= 1;
  return -0.5 * (t * (t - 2) - 1);
}

double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) {
  t -= 1;
  return t * t * t + 1;
}
double cubicInOut(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t * t;
  t -= 2;
  return 0.5 * (t * t * t + 2);
}

// Without the test, t = 0 would give 2^−10, about 0.001, instead of 0.
double exponentialIn(double t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)); }
double exponentialOut(double t) { return t == 1 ? 1 : 1 - std::exp2(-10 * t); }
double exponentialInOut(double t) {
  if (t == 0 || t == 1) return t;
  t *= 2;
  if (t < 1) return 0.5 * std::exp2(10 * (t - 1));
  return 0.5 * (2 - std::exp2(-10 * (t - 1)));
}

// Negative until t passes kBack / (kBack + 1), about 0.63.
double backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }
double backOut(double t) {
  t -= 1;
  return t * t * ((kBack + 1) * t + kBack) + 1;
}
double backInOut(double t) {
  // Each half is drawn at half height, so s is enlarged to about 2.59 to keep the dip near 0.1, as
  // in backIn.
  const double s = kBack * 1.525;
  t *= 2;
  if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

double elasticIn(double t) {
  if (t == 0 || t == 1) return t;
  // A quarter-period shift puts the sine at −1 when t = 1, so the curve runs into its end value
  // without a step.
  const double s = kElasticPeriod / 4;
  t -= 1;
  return -std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod);
}
double elasticOut(double t) {
  if (t == 0 || t == 1) return t;
  const double s = kElasticPeriod / 4;
  return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}
double elasticInOut(double t) {
  if (t == 0 || t == 1) return t;
  const double period = kElasticPeriod * 1.5;
  const double s = period / 4;
  // Maps t to −1..1. At the middle the sine is −1 and both branches give 0.5, so the halves meet.
  t = t * 2 - 1;
  if (t < 0) return -0.5 * std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / period);
  return 0.5 * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

double bounceOut(double t) {
  // k is d squared, so the first parabola reaches 1 exactly at t = 1 / d.
  constexpr double k = 7.5625, d = 2.75;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    // Centres the next arc on its lowest point, 0.75; its edges lie 0.5 / d away and add 0.25, so
    // it meets its neighbours at 1. The later arcs work alike, with smaller dips.
    t -= 1.5 / d;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return k * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) {
  if (t < 0.5) return 0.5 * bounceIn(t * 2);
  return 0.5 * bounceOut(t * 2 - 1) + 0.5;
}

Curve rateIn(double rate) {
  return [rate](double t) { return std::pow(t, rate); };
}
Curve rateOut(double rate) {
  // The inverse of rateIn: with rate 2, 0.25 gives 0.5.
  return [rate](double t) { return std::pow(t, 1 / rate); };
}
Curve rateInOut(double rate) {
  return [rate](double t) {
    t *= 2;
    if (t < 1) return 0.5 * std::pow(t, rate);
    return 1 - 0.5 * std::pow(2 - t, rate);
  };
}

}  // namespace eng::easing
