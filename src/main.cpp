// The runner: reads its options, opens the window and runs the game.

#include "engine/app/run_main.h"
#include "engine/scene/director.h"

namespace {

// What the runner shows until the game's own first scene is plugged in here.
class BlankGame : public eng::Game {
 public:
  void start(eng::App&) override { eng::Director::current()->replaceScene(eng::Node::create<eng::Scene>()); }
};

}  // namespace

int main(int argc, char** argv) {
  return eng::runMain(argc, argv, {.name = "runner", .version = RUNNER_VERSION},
                      [](eng::App&) { return std::make_unique<BlankGame>(); });
}
