/*
 * Fills the shared card for the selected hero, then writes the description a second time to apply
 * hero 1's fallback.
 */
#include "screens/shared/selected_hero_card.h"

#include "progress/progress.h"
#include "progress/team_logic.h"

namespace game {

void flushSelectedHero(const HeroInfoCard& card) {
  TeamLogic& team = Progress::instance().team();
  const int64_t hero = team.getSelectRolesInd();
  if (hero < 1 || hero > 5) return;
  const RoleRow* row = team.getHeroInfo();
  fillHeroInfoCard(card, hero, row);
  if (auto* label = card.HeroLabel.get()) {
    // A null row counts as an empty text: heroes 2 to 5 then show a blank label.
    const bool fallback = hero == 1 && (!row || row->role_describe.empty());
    label->setText(fallback ? kHeroOneDescription : row ? row->role_describe : "");
  }
}

}  // namespace game
