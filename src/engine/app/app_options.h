#pragma once
// The runner's command line: which device to behave as, where the player's data lives, the window
// size and an optional settings file.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/platform/platform_name.h"

namespace eng {

struct AppOptions {
  PlatformName platform = PlatformName::Android;
  std::filesystem::path dataDir;
  std::optional<Size> windowSize;  // window pixels; absent: the design size
  // The settings file's JSON object as text, checked and handed to the game; "{}" without a file.
  std::string settingsJson = "{}";
  bool help = false;
  bool version = false;
};

struct OptionError {
  std::string message;  // one line, without the program's name
};

// Reads an environment variable; empty when unset.
using EnvLookup = std::function<std::string(const char* name)>;
std::string systemEnv(const char* name);

// A settings file must be a regular file of at most this size, nesting at most this deep.
inline constexpr size_t kMaxSettingsBytes = 1 << 20;
inline constexpr size_t kMaxSettingsDepth = 64;

// `args` are the arguments after the program's name. Both "--opt value" and "--opt=value" work.
std::variant<AppOptions, OptionError> parseAppOptions(const std::vector<std::string_view>& args,
                                                      const EnvLookup& env = systemEnv);

// The player's data folder when none is given: $XDG_DATA_HOME/runner, else ~/.local/share/runner.
std::optional<std::filesystem::path> defaultDataDir(const EnvLookup& env = systemEnv);

// The text of --help.
std::string usageText();

}  // namespace eng
