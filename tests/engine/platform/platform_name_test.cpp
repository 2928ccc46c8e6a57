/*
 * Checks that each platform name survives toString and back through parsePlatformName, and that
 * near misses in case, spacing or length are refused.
 */
#include "engine/platform/platform_name.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(PlatformName, ParsesOnlyTheThreeNames) {
  for (auto p : {PlatformName::Android, PlatformName::Ios, PlatformName::Windows}) {
    EXPECT_EQ(parsePlatformName(toString(p)), p);
  }
  EXPECT_EQ(toString(PlatformName::Windows), "windows");
  for (const char* bad : {"", "Android", "linux", "windows ", "win"}) EXPECT_FALSE(parsePlatformName(bad)) << bad;
}

}  // namespace
}  // namespace eng
