/*
 * Builds the hero selection layout: a title, a description card, a name plate, the upgrade button
 * and a sideways list of five showcase armatures. initUI places the fixed widgets with sample
 * texts and stores handles to them. addRolesList is a separate step that can be repeated; it loads
 * each armature file and has createListItem build the item from it. Both find a hero's armature
 * through kShowcases, at index hero - 1.
 */
#include "screens/heroes/select_roles_child_layer.h"

#include <array>
#include <string>

#include "ui/dialog_child_layer.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// The one name serves three times: as the file under Animation/Show/, as the armature and as the
// movement to play. speed scales the playback, so 0.5 takes twice as long as 1.
struct Showcase {
  const char* armature;
  double speed;
};

constexpr std::array<Showcase, 5> kShowcases = {{
    {"pzi2", 1},
    {"SXxiaoQ", 0.5},
    {"SXxiaom", 0.5},
    {"SXxiaoge", 0.5},
    {"SXnn", 0.5},
}};

constexpr eng::Color3B kCaption{255, 222, 89};
constexpr eng::Color3B kText{248, 236, 224};

std::shared_ptr<eng::Label> label(eng::Node& parent, const char* text, eng::Vec2 at, int size, eng::Color3B colour) {
  auto l = eng::Node::create<eng::Label>(
      text,
      eng::LabelStyle{.size = size, .color = colour, .outline = eng::TextOutline{.color = {59, 36, 18}, .width = 2}});
  l->setAnchorPoint({0.5, 0.5});
  l->setPosition(at);
  parent.addChild(l, 2);
  return l;
}

}  // namespace

void SelectRolesChildLayer::initUI() {
  setContentSize({1280, 720});
  // The screen's title, on the title plate of the page frame it stands on.
  addImage(*this, "pic/Ui/RolesUpLvlayer/RolesUpLvlayer_Label_02.png", {640, 626}, 1);
  auto cardHolder = eng::Node::create();
  // High enough that the description's third line clears the glow of the upgrade button.
  cardHolder->setPosition(1010, 456);
  addChild(cardHolder, 1);
  // The card's parts are copied into the layout's own handles, so users of the layout need not go
  // through card.
  card = Public_AddHeroInfoView(*cardHolder);
  HeroHead = card.HeroHead;
  HeroHeadPz = card.HeroHeadPz;
  HeroSkill = card.HeroSkill;
  HeroLabel = card.HeroLabel;
  // The card's pale text is made for the hub's dark panel; this screen stands on parchment.
  if (auto* text = HeroLabel.get()) text->setTextColor({90, 48, 20});

  auto plate = eng::Node::create<MyImage>();
  plate->setSprite("pic/Ui/Public/Dialog/Public_Dialog_028.png");
  plate->setPosition(430, 575);
  addChild(plate, 3);
  HeroInfoBg = plate;
  auto pz = eng::Node::create<MyImage>();
  // Badge 1 is only the starting picture, like the sample name and level below.
  pz->setSprite(heroQualityBadge(1));
  pz->setPosition(-150, 0);
  plate->addChild(pz, 1);
  HeroPz = pz;
  auto lk = ZKcreateSprite("pic/Ui/MainLayer/role_uxjy04.png");
  // Hidden from the start, and a child of the badge, so it moves with the badge and the plate.
  lk->setVisible(false);
  pz->addChild(lk, 1);
  HeroLk = lk;
  HeroName = label(*plate, "玩家名称和名字", {0, 0}, 30, kCaption);
  HeroLv = label(*plate, "Lv99", {140, 0}, 24, kText);

  auto up = makeLayoutButton("Ui/Public/Btn/Public_Btn_08a.png", "Ui/Public/Btn/Public_Btn_08b.png",
                             "Ui/Public/Label/Public_Label_07.png");
  // Smaller than the other screens' wide buttons: a four-line description ends just above it.
  up->setPosition(1010, 104);
  up->setScale(0.85);
  addChild(up, 3);
  UpLvBtn = up;
  // makeLayoutButton does not hand out its caption, so it is looked for by type among the button's
  // children. With several MyImage children the last one is kept; with none HeroLvLab stays empty.
  for (auto& c : up->children())
    if (auto* caption = dynamic_cast<MyImage*>(c.get())) HeroLvLab = caption->handle<MyImage>();
}

std::shared_ptr<eng::Node> SelectRolesChildLayer::createListItem(int64_t hero) {
  // A hero outside 1 to 5 gets the first showcase.
  const Showcase& show = kShowcases[size_t(hero >= 1 && hero <= 5 ? hero - 1 : 0)];
  auto item = eng::Node::create();
  item->setContentSize(kItemSize);
  item->setCascadeOpacityEnabled(true);
  auto arm = eng::Armature::create(show.armature);
  arm->setSpeedScale(show.speed);
  // An armature without a movement of its own name is still shown, but nothing is played on it.
  if (arm->hasMovement(show.armature)) arm->play(show.armature);
  // Standing on the item's bottom edge, in its middle.
  arm->setAnchorPoint({0.5, 0});
  arm->setPosition(kItemSize.width / 2, 0);
  item->addChild(arm);
  return item;
}

void SelectRolesChildLayer::addRolesList(std::weak_ptr<CommonListDelegate> delegate, int64_t first) {
  // A repeated call replaces the list instead of laying a second one over it.
  if (auto* old = RolesList.get()) old->removeFromParent();
  CommonListLayer::Items items;
  for (int64_t hero = 1; hero <= 5; ++hero) {
    // The file has to be loaded before createListItem creates the armature from it. Hero 2 loads
    // Animation/Show/SXxiaoQ and becomes the second item.
    LoadArmatureFileInfo(std::string("Animation/Show/") + kShowcases[size_t(hero - 1)].armature);
    items.push_back(createListItem(hero));
  }
  auto list = CommonListLayer::createWithNodes(std::move(items), CommonListLayer_listType::CommonList_Move_TYPE_H,
                                               {0, 0}, kWindow, ListGrid{1, 1}, false);
  list->SetListMode(2);
  list->SetScrollBoxSize(kRing);
  list->SetScrollMode(CommonListLayer_scrollMode::CommonList_MoveMode_ONEPAGE);
  // first is passed on unchanged, so the caller has to give it in the list's own numbering and not
  // assume a hero number.
  list->setShowIndex(static_cast<int>(first));
  list->setDelegate(std::move(delegate));
  list->setPosition(kListCorner);
  addChild(list, 2);
  RolesList = list;
}

}  // namespace game
