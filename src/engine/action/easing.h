#pragma once
// Easing curves: maps of normalised time, 0 at 0 and 1 at 1 (the Ease wrapper makes both ends
// exact). Back and Elastic pass beyond 0 and 1 on the way.

#include <functional>

namespace eng::easing {

using Curve = std::function<double(double)>;

double linear(double t);

double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);

double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);

double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);

// 2^(10(t−1)); out is 1 − 2^(−10t), exactly 1 at t = 1.
double exponentialIn(double t);
double exponentialOut(double t);
double exponentialInOut(double t);

// Overshoot 1.70158: in dips below 0 first, out passes 1 before settling.
double backIn(double t);
double backOut(double t);
double backInOut(double t);

// Period 0.3 (0.45 for in-out).
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);

double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);

// t to the power of the rate, and its mirror images.
Curve rateIn(double rate);
Curve rateOut(double rate);
Curve rateInOut(double rate);

}  // namespace eng::easing
