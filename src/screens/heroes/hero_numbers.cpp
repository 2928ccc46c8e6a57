/*
 * Formats prices, fractions and gains as short label text, and scales a stat to its bar.
 */
#include "screens/heroes/hero_numbers.h"

#include "ui/cm_image_font.h"

namespace game {

std::string shortPrice(int64_t price) {
  // Whole division drops the rest: 19999 gives "1w", 9999 stays "9999".
  if (price >= 10000) return std::to_string(price / 10000) + "w";
  return std::to_string(price);
}

std::string percentText(double fraction) { return formatCount(fraction * 100) + "%"; }

std::string gainText(double value, bool percent) { return "+" + formatCount(percent ? value * 100 : value); }

double statFraction(double value, double top) { return top == 0 ? 0 : value / top; }

}  // namespace game
