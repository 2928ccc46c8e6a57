/*
 * Feeds JSON text to parseRunnerSettings and checks which alternative of the result it holds: a
 * RunnerSettings with defaults for absent keys, or a SettingsError.
 */
#include "data/runner_settings.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(RunnerSettings, DefaultsAreTheShippedValues) {
  auto parsed = parseRunnerSettings("{}");
  ASSERT_TRUE(std::holds_alternative<RunnerSettings>(parsed));
  const auto& s = std::get<RunnerSettings>(parsed);
  EXPECT_EQ(s.accountHost, "");
  EXPECT_EQ(s.accountPort, 81);
  EXPECT_EQ(s.loginCheckPath, "/kq_SDK_Api/CheckLoginApi.php");
  EXPECT_EQ(s.sessionId, "907");
  EXPECT_EQ(s.save.cipherKey, "wqzm");
  EXPECT_EQ(s.save.sign, "1688");
}

TEST(RunnerSettings, AFileNamesWhatItChanges) {
  auto parsed =
      parseRunnerSettings(R"({"accountHost": "127.0.0.1", "accountPort": 8081, "cipherKey": "k", "saveSign": "0000"})");
  ASSERT_TRUE(std::holds_alternative<RunnerSettings>(parsed));
  const auto& s = std::get<RunnerSettings>(parsed);
  EXPECT_EQ(s.accountHost, "127.0.0.1");
  EXPECT_EQ(s.accountPort, 8081);
  EXPECT_EQ(s.save.cipherKey, "k");
  EXPECT_EQ(s.save.sign, "0000");
  // The JSON gives no sessionId, so the default stays beside the changed values.
  EXPECT_EQ(s.sessionId, "907");
}

TEST(RunnerSettings, MistakesAreRefused) {
  // Each text holds one mistake, among them a misspelt key, a port given as text, port 0, a
  // 17-byte cipher key and a sessionId given as a number.
  for (const char* json : {"[]", "{", R"({"acountHost": "x"})", R"({"accountPort": "81"})", R"({"accountPort": 0})",
                           R"({"cipherKey": ""})", R"({"cipherKey": "seventeen bytes!!"})", R"({"sessionId": 907})"}) {
    EXPECT_TRUE(std::holds_alternative<SettingsError>(parseRunnerSettings(json))) << json;
  }
}

}  // namespace
}  // namespace game
