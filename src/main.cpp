// The runner: reads its options, opens the window and runs the game.

#include "engine/app/run_main.h"
#include "game/make_game.h"

int main(int argc, char** argv) {
  return eng::runMain(argc, argv, {.name = "runner", .version = RUNNER_VERSION},
                      [](eng::App& engine) { return game::makeGame(engine); });
}
