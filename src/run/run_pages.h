#pragma once
// The atlas pages a run draws from that the title leaves unread (the ground, the hero's attacks
// and berserk form): the run reads them while it is prepared, behind the loading screen, and
// holds them to its end, so that no frame of play decodes one.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace game {

// The effects the hero `hero` (1 to 5) may play in a run: every registered effect of the hero and
// of its berserk form, and those the two forms' rows name.
std::vector<std::string> heroEffects(int hero);

// The pages of the ground of every theme (a run shows its own, the side maps' and the finish
// arch's, an endless run draws among six) and of the hero's effects, read now if need be.
std::vector<std::shared_ptr<eng::Texture>> readRunPages(int hero);

}  // namespace game
