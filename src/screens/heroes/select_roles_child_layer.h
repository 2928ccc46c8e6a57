#pragma once
// The layout of the hero browse screen: a carousel of the five heroes' showcase figures, the
// portrait card with its description, the name plate with a grade badge, name and level, and the
// upgrade button.

#include <memory>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "screens/shared/hero_info_panels.h"
#include "ui/common_list_layer.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class SelectRolesChildLayer : public MyBaseUI {
 public:
  static constexpr eng::Size kItemSize{400, 520};
  static constexpr eng::Size kWindow{740, 600};
  static constexpr eng::Size kRing{1000, 600};
  static constexpr eng::Vec2 kListCorner{60, 60};

  void initUI();
  // The carousel, opened on `first`; the delegate hears where it settles.
  void addRolesList(std::weak_ptr<CommonListDelegate> delegate, int64_t first);
  static std::shared_ptr<eng::Node> createListItem(int64_t hero);

  HeroInfoCard card;
  eng::Handle<MyImage> HeroHead;
  eng::Handle<MyImage> HeroHeadPz;
  eng::Handle<MyImage> HeroSkill;
  eng::Handle<eng::Label> HeroLabel;
  eng::Handle<MyImage> HeroInfoBg;
  eng::Handle<MyImage> HeroPz;
  eng::Handle<eng::Sprite> HeroLk;
  eng::Handle<eng::Label> HeroName;
  eng::Handle<eng::Label> HeroLv;
  eng::Handle<eng::Button> UpLvBtn;
  eng::Handle<MyImage> HeroLvLab;
  eng::Handle<CommonListLayer> RolesList;
};

}  // namespace game
