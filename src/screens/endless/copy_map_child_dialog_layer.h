#pragma once
// The endless start screen's layout: the hero card on the left, the titled list of fight items
// for sale on the right, and the start button under it. It also makes the list's rows.

#include <memory>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "screens/shared/hero_info_panels.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

struct PropRow;

// One row of the item list: what it sells and the held count it shows.
class PropItem : public eng::Node {
 public:
  int64_t propId = 0;
  int64_t propNum = 1;  // the slot a purchase adds to; 6 a random slot
  std::string prop_describe;
  eng::Handle<eng::Button> buyBtn;
  eng::Handle<eng::Label> propDsp;
  eng::Handle<eng::Label> propHaveNums;
  eng::Handle<eng::Label> propCost;
};

class CopyMapChildDialogLayer : public MyBaseUI {
 public:
  static constexpr eng::Vec2 kFrameCentre{640, 360};
  static constexpr eng::Size kRowSize{660, 110};
  static constexpr eng::Size kListWindow{660, 440};
  // The list window's lower-left corner on the frame.
  static constexpr eng::Vec2 kListCorner{440, 160};
  static constexpr eng::Vec2 kStartSpot{784, 96};
  // The random slot; its row shows no count.
  static constexpr int64_t kRandomSlot = 6;

  void initUI();
  // The row of item `id`, from its level-1 row (`row` may be nothing). The buy button is not bound.
  static std::shared_ptr<PropItem> createPropItem(int64_t id, const PropRow* row);

  HeroInfoCard card;  // HeroHead, HeroHeadPz, HeroSkill, HeroLabel
  eng::Handle<MyImage> ItemBg;
  eng::Handle<eng::Button> startGame;
};

}  // namespace game
