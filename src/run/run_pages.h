#pragma once
// The atlas pages a run draws from that the title leaves unread (the ground, the hero's attacks
// and berserk form, the bosses): the run asks for them when it is made, so that they are decoded
// off the main thread behind the loading screen, takes them while it is prepared and holds them to
// its end, so that no frame of play decodes one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace game {

// The effects the hero `hero` (1 to 5) may play in a run: every registered effect of the hero and
// of its berserk form, and those the two forms' rows name.
std::vector<std::string> heroEffects(int hero);

// The picture files of the pages a run of the hero `hero` that may meet the bosses `bosses` draws
// from: the ground of every theme (a run shows its own, the side maps' and the finish arch's, an
// endless run draws among six), the hero's effects and the bosses' armatures.
std::vector<std::string> runPageFiles(int hero, const std::vector<int64_t>& bosses);

// Those pages, read now if they are not held or on their way.
std::vector<std::shared_ptr<eng::Texture>> readRunPages(int hero, const std::vector<int64_t>& bosses);

}  // namespace game
