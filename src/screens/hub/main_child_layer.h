#pragma once
// The hub's layout: the hero carousel in the middle (five show armatures, one visible at a time,
// with their owned or locked label and chain), the shown hero's name plate and info panel on the
// left, the entry buttons along the bottom and right, the side panel of settings, help and
// feedback, and the task and events badges.

#include <array>
#include <memory>

#include "engine/armature/armature.h"
#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "screens/shared/hero_info_panels.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// A show hero: its armature and the movement it loops.
struct ShowHero {
  const char* armature;
  double speed;
};
inline constexpr std::array<ShowHero, 5> kShowHeroes = {{
    {"pzi2", 1},
    {"SXxiaoQ", 0.5},
    {"SXxiaom", 0.5},
    {"SXxiaoge", 0.5},
    {"SXnn", 0.5},
}};

class MainChild_Layer : public MyBaseUI {
 public:
  static constexpr eng::Vec2 kHeroSpot{640, 250};
  static constexpr eng::Vec2 kSidePanelShown{44, 200};
  static constexpr const char* kOwned = "pic/Ui/Public/Label/Public_Label_061b.png";
  static constexpr const char* kLocked = "pic/Ui/Public/Label/Public_Label_061c.png";
  static constexpr const char* kBadge = "pic/Ui/Public/Dialog/Public_Dialog_019.png";

  void initUI();
  // The task badge: the complete and unclaimed daily and achievement tasks, counted (and so
  // announced) once, when the hub is on screen.
  void addTaskTips();
  // The events badge from the events' waiting counts.
  void reflushActiveTips();

  // One hero of the carousel (1 to 5).
  struct Hero {
    eng::Handle<eng::Armature> HeroBg;
    eng::Handle<MyImage> isRoleLock;
    eng::Handle<eng::Sprite> LkEf;
  };
  std::array<Hero, 5> heroes;
  Hero& hero(int64_t i) { return heroes[size_t(i - 1)]; }

  eng::Handle<eng::Label> HeroName;
  eng::Handle<eng::Label> HeroLv;
  eng::Handle<eng::Label> HeroLabel;
  eng::Handle<MyImage> HeroHeadPz;
  eng::Handle<eng::Sprite> HeroLk;
  eng::Handle<HeroInfoPanel> HeroInfoBg;

  eng::Handle<eng::Button> HeroLeftBtn;
  eng::Handle<eng::Button> HeroRightBtn;
  eng::Handle<eng::Button> MainTaskBtn;
  eng::Handle<eng::Button> HeroLvBtn;
  eng::Handle<eng::Button> PetBtn;
  eng::Handle<eng::Button> TaskBtn;
  eng::Handle<eng::Button> RankBtn;
  eng::Handle<eng::Button> ActiveBtn;
  eng::Handle<eng::Button> ShopBtn;
  eng::Handle<eng::Button> EmallBtn;
  eng::Handle<eng::Button> TiaozhanBtn;  // also NetFightBtn; never shown
  eng::Handle<eng::Button> CopyBtn;
  eng::Handle<eng::Button> EndlessBtn;
  eng::Handle<eng::Node> OtherBtnBg;
  eng::Handle<eng::Button> FeedbackBtn;
  eng::Handle<eng::Button> HelpBtn;
  eng::Handle<eng::Button> GameSetBtn;
  eng::Handle<eng::Button> OtherBtn;

  // The events badge on ActiveBtn and its count.
  eng::Handle<eng::Sprite> TipsPic;
  eng::Handle<eng::Label> TipsPiclab;
  // The task badge, when there was anything to count.
  eng::Handle<eng::Sprite> TaskTipsPic;
  eng::Handle<eng::Label> TaskTipsLab;
};

}  // namespace game
