/*
 * Three readers build on one another: readId narrows readWhole, which narrows readNumber, so a
 * text refused lower down is refused by all.
 */
#include "editor/editor_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace game {

std::optional<double> readNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars accepts a minus but no plus, so a plus is stepped over by hand.
  if (*first == '+') ++first;
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> readWhole(std::string_view text) {
  auto value = readNumber(text);
  // Up to 9.0e15, just under 2^53, a double holds whole numbers exactly, so the cast loses
  // nothing.
  if (!value || std::trunc(*value) != *value || std::fabs(*value) > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(*value);
}

std::optional<int64_t> readId(std::string_view text) {
  auto value = readWhole(text);
  if (!value || *value < 1) return std::nullopt;
  return value;
}

double truncated(double value) {
  const double t = std::trunc(value);
  // trunc(-0.4) gives -0.0, which equals 0 and becomes plain 0.0.
  return t == 0 ? 0.0 : t;
}

}  // namespace game
