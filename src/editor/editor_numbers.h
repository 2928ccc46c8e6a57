#pragma once
// The numbers typed into the editors' inputs, read strictly: the whole text must be one finite
// number, with no blanks, no trailing text, no "nan" or "inf".

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

std::optional<double> readNumber(std::string_view text);
// A module or pattern id: a whole number from 1 on.
std::optional<int64_t> readId(std::string_view text);
// A type or index field: any whole number.
std::optional<int64_t> readWhole(std::string_view text);

// The value toward zero, never "-0".
double truncated(double value);

}  // namespace game
