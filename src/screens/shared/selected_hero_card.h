#pragma once
// The hero card of the screens that lead into a run: it shows the selected hero.

#include "screens/shared/hero_info_panels.h"

namespace game {

// Portrait, badge and description of the selected hero at its level; hero 1 falls back to its
// own description when its row has none. A selected number outside 1 to 5 leaves the card as it is.
void flushSelectedHero(const HeroInfoCard& card);

}  // namespace game
