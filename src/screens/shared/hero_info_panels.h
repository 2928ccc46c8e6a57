#pragma once
// The two hero panels that several screens embed: the portrait card (half-length portrait,
// quality badge, description) and the talent and star panel (three talent slots with their
// press-and-hold tooltips, four rows of five stars), with the one way they are filled for a hero.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/rows_heroes.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/text/label.h"
#include "ui/my_image.h"

namespace game {

// The quality badge and portrait of hero 1 to 5 (any other number counts as 1).
const char* heroQualityBadge(int64_t hero);
std::string heroPortrait(int64_t hero);
// The description a hero shows when its row has none.
inline constexpr const char* kHeroOneDescription =
    "外冷内热的酷大叔，勇往直前的探险家，他的梦想就是探索一切未知的神秘。";

// The portrait card's parts, in the order the builder returns them.
struct HeroInfoCard {
  eng::Handle<MyImage> HeroHead;
  eng::Handle<MyImage> HeroHeadPz;
  eng::Handle<MyImage> HeroSkill;
  eng::Handle<eng::Label> HeroLabel;
};

// Builds the card into `parent`, placed from its origin.
HeroInfoCard Public_AddHeroInfoView(eng::Node& parent);
// Portrait and badge by hero number, the description from the hero's current row.
void fillHeroInfoCard(const HeroInfoCard& card, int64_t hero, const RoleRow* row);

// A talent icon: it carries the texts of its tooltip and the tooltip now shown.
class TalentIcon : public MyImage {
 public:
  static constexpr const char* kNoTitle = "技能名字";
  static constexpr const char* kNoText = "技能描述";

  std::optional<std::string> SkillTitle;
  std::optional<std::string> SkillDsp;
  eng::Handle<eng::Node> DisPic;

  // The press builds the tooltip unless one still shows; the release removes it.
  void showTip();
  void hideTip();
};

struct TalentSlot {
  eng::Handle<TalentIcon> bg;
  eng::Handle<eng::Sprite> mk;  // the dark cover while the slot is closed
  eng::Handle<eng::Sprite> lk;  // the padlock
};

class HeroInfoPanel : public eng::Node {
 public:
  static constexpr int kRows = 4;
  static constexpr int kStars = 5;
  // The levels from which talent slots 1 to 3 are open.
  static constexpr std::array<int64_t, 3> kTalentLevels = {5, 15, 25};

  std::array<TalentSlot, 3> HeroSkillInfo;
  std::array<eng::Handle<eng::Sprite>, kRows> HeroStarLabelInfo;
  std::array<std::array<eng::Handle<eng::Sprite>, kStars>, kRows> HeroStarBgInfo;
  std::array<std::array<eng::Handle<eng::Sprite>, kStars>, kRows> HeroStarInfo;
};

// The talent and star panel as a new node, laid out in the hub's left column.
std::shared_ptr<HeroInfoPanel> Public_AddHeroInfolayer();

// Stars from the hero's current row, talents from its highest row, locks by the current level.
// A slot without a talent, or whose talent has no skill row, keeps what it shows.
void fillHeroInfoPanel(HeroInfoPanel& panel, const RoleRow* current, const RoleRow* highest);

}  // namespace game
