#pragma once
// The runner's settings, read from the JSON object of the --settings file. Every member has the
// value the game ships with; a settings file only names what it changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "data/save_file.h"

namespace game {

// What a settings file can change.
struct RunnerSettings {
  // The account service. Without a host the login check is answered inside the game.
  std::string accountHost;
  int64_t accountPort = 81;
  std::string loginCheckPath = "/kq_SDK_Api/CheckLoginApi.php";
  std::string registerPath = "accRegister.s";
  std::string loginPath = "accLogin.s";
  std::string serverListPath = "accLogin.s";
  std::string sessionId = "907";
  // The save file's cipher key and integrity sign.
  SaveSettings save;
};

// Why a settings file was refused.
struct SettingsError {
  std::string message;
};

// Unknown names are an error, so that a misspelt setting does not pass unnoticed.
std::variant<RunnerSettings, SettingsError> parseRunnerSettings(std::string_view json);

}  // namespace game
