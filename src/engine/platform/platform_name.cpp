/*
 * Both directions search one small table, so a name and its platform cannot drift apart.
 */
#include "engine/platform/platform_name.h"

#include <array>
#include <utility>

namespace eng {
namespace {

constexpr std::array<std::pair<PlatformName, std::string_view>, 3> kNames{{
    {PlatformName::Android, "android"},
    {PlatformName::Ios, "ios"},
    {PlatformName::Windows, "windows"},
}};

}  // namespace

std::optional<PlatformName> parsePlatformName(std::string_view text) {
  for (const auto& [platform, name] : kNames) {
    // The match is exact: "Android" with a capital yields nothing.
    if (name == text) return platform;
  }
  return std::nullopt;
}

std::string_view toString(PlatformName platform) {
  for (const auto& [p, name] : kNames) {
    if (p == platform) return name;
  }
  // Reached only by a value outside the enumeration, since each enumerator has its row.
  return "android";
}

}  // namespace eng
