// The runner: reads its options, opens the window, registers the screens by name and runs the game.

#include "engine/app/run_main.h"
#include "shell/my_app.h"
#include "shell/skip_loading_layer.h"
#include "shell/title_loading_layer.h"

namespace {

std::unique_ptr<eng::Game> makeGame(eng::App& engine) {
  auto app = std::make_unique<game::MyApp>(engine);
  game::ScreenRegistry& screens = app->screens();
  screens.add<game::TitleLoadingLayer>("TitleLoadingLayer");
  screens.add<game::SkipLoadingLayer>("SkipLoadingLayer");
  return app;
}

}  // namespace

int main(int argc, char** argv) {
  return eng::runMain(argc, argv, {.name = "runner", .version = RUNNER_VERSION}, makeGame);
}
