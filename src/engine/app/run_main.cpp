#include "engine/app/run_main.h"

#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/quit_signals.h"
#include "engine/app/resource_root.h"
#include "engine/base/log.h"
#include "engine/platform/folder_lock.h"

namespace eng {
namespace {

constexpr int kBadUsage = 2;
constexpr int kCannotRun = 1;

int failWith(const RunnerInfo& info, const std::string& line, int code) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(info.name.size()), info.name.data(), line.c_str());
  return code;
}

}  // namespace

int runMain(int argc, char** argv, const RunnerInfo& info, const GameFactory& makeGame) {
  // From the first moment: a SIGTERM during start-up still ends the game as a closed window does.
  QuitSignals signals;
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::variant<AppOptions, OptionError> parsed = OptionError{};
  try {
    parsed = parseAppOptions(args);
  } catch (const std::exception& e) {
    // Memory running out while a settings file is read, say: still one line and a bad-usage exit.
    parsed = OptionError{std::string("the options cannot be read: ") + e.what()};
  }
  if (auto* e = std::get_if<OptionError>(&parsed)) return failWith(info, e->message + " (see --help)", kBadUsage);
  AppOptions options = std::get<AppOptions>(std::move(parsed));
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%.*s %.*s\n", static_cast<int>(info.name.size()), info.name.data(),
                static_cast<int>(info.version.size()), info.version.data());
    return 0;
  }

  if (info.checkSettings)
    if (auto wrong = info.checkSettings(options.settingsJson))
      return failWith(info, "--settings: " + *wrong, kBadUsage);

  auto root = findResourceRoot(systemEnv("RUNNER_ROOT"), executableDir());
  if (auto* e = std::get_if<ResourceRootError>(&root)) return failWith(info, e->message, kCannotRun);

  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec)
    return failWith(info, "cannot make the data folder " + options.dataDir.string() + ": " + ec.message(), kCannotRun);
  if (!std::filesystem::is_directory(options.dataDir, ec))
    return failWith(info, "the data folder " + options.dataDir.string() + " is not a folder", kCannotRun);
  // Two games on one folder would each play on their own copy of the save, and the last to write
  // would win. The lock lasts as long as this process.
  FolderLock lock(options.dataDir);
  if (lock.state() == FolderLock::State::Elsewhere)
    return failWith(info, "another game is already running on the data folder " + options.dataDir.string(), kCannotRun);
  if (lock.state() == FolderLock::State::Unlocked) logWarning("the data folder is not locked: " + lock.problem());

  std::string error;
  auto app =
      App::create({.options = std::move(options), .resourceRoot = std::get<std::filesystem::path>(root)}, &error);
  if (!app) return failWith(info, error, kCannotRun);
  app->startGame(makeGame);
  return app->run();
}

}  // namespace eng
