#pragma once
// How the hero screens write their numbers: prices shortened with "w" for ten thousand, fractions
// as percentages, gains with a plus sign, always in the shortest form of up to 14 digits.

#include <cstdint>
#include <string>

namespace game {

// 10000 and more: the whole ten-thousands followed by "w" (15000 gives "1w"); else the full digits.
std::string shortPrice(int64_t price);
// A fraction times 100 followed by "%" (0.07 gives "7%").
std::string percentText(double fraction);
// "+" followed by the value, times 100 when `percent` (no "%" sign either way).
std::string gainText(double value, bool percent);
// The part of the bar a stat fills: its value over the top level's, 0 when the top is 0.
double statFraction(double value, double top);

}  // namespace game
