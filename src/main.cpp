// The runner: reads its options, opens the window and runs the game.

#include <variant>

#include "data/runner_settings.h"
#include "engine/app/run_main.h"
#include "game/make_game.h"

int main(int argc, char** argv) {
  // An unknown setting or a value of the wrong kind is refused before the window opens.
  auto checkSettings = [](std::string_view json) -> std::optional<std::string> {
    auto parsed = game::parseRunnerSettings(json);
    if (auto* error = std::get_if<game::SettingsError>(&parsed)) return error->message;
    return std::nullopt;
  };
  return eng::runMain(argc, argv, {.name = "runner", .version = RUNNER_VERSION, .checkSettings = checkSettings},
                      [](eng::App& engine) { return game::makeGame(engine); });
}
