#pragma once
// The whole game as the runner starts it: the application with every screen registered by name
// and the hooks the floors below ask for.

#include <memory>
#include <optional>

#include "engine/app/game.h"
#include "stage/fight_data.h"

namespace eng {
class App;
}

namespace game {

// `stages` replaces the stage files the game would read (tests and benchmarks).
std::unique_ptr<eng::Game> makeGame(eng::App& engine, std::optional<StageFiles> stages = std::nullopt);

}  // namespace game
