#pragma once
// The whole game, as the runner starts it.

#include "game/make_game.h"

namespace bench {

using game::makeGame;

}  // namespace bench
