#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include "data/runner_settings.h"
#include "engine/app/app_options.h"
#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {

// A settings file, read the whole way the runner reads it: from the file on disk through the
// option parser to the game's own check. Any bytes give either settings or one line of reason,
// never an exception, a hang or a crash; the settings handed on always read again.
void runnerSettings(Input input) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("runner-fuzz-settings-" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  const std::vector<std::string_view> args = {"--settings", file.native(), "--data-dir", "/nonexistent"};
  auto parsed = eng::parseAppOptions(args, [](const char*) { return std::string(); });
  if (auto* error = std::get_if<eng::OptionError>(&parsed)) {
    check(error->message.find('\n') == std::string::npos, "an option error of more than one line");
  } else {
    const std::string& json = std::get<eng::AppOptions>(parsed).settingsJson;
    check(input.size() <= eng::kMaxSettingsBytes, "a settings file over the size limit was accepted");
    auto settings = game::parseRunnerSettings(json);
    if (auto* wrong = std::get_if<game::SettingsError>(&settings))
      check(wrong->message.find('\n') == std::string::npos, "a settings error of more than one line");
  }
  // The game's check on its own, on any text at all.
  (void)game::parseRunnerSettings(asText(input));
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

}  // namespace fuzz
