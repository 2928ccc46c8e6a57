#pragma once
// Which device the game behaves as: a start-up option, not a compile switch.

#include <optional>
#include <string_view>

namespace eng {

enum class PlatformName { Android, Ios, Windows };

// "android", "ios" or "windows"; anything else is not a platform.
std::optional<PlatformName> parsePlatformName(std::string_view text);
std::string_view toString(PlatformName platform);

}  // namespace eng
