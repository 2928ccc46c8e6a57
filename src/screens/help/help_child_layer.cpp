/*
 * Builds the help screen's fixed widgets and fills them for one chosen entry at a time. initUI has
 * to run first, because the other methods write through the handles it stores. HelpLayer then asks
 * CreateList for one cell per entry, which records the cell's ring and touchable node by entry
 * number. A press on a cell leads to ClickEnemy or ClickPitfall, which swap the preview, move the
 * ring and rewrite the shared name, description and bars from the data tables. Entry numbers start
 * at 1 throughout, so the picture tables are read at i - 1.
 */
#include "screens/help/help_child_layer.h"

#include <algorithm>
#include <cstdio>

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/armature/armature.h"
#include "engine/render/color_layer.h"
#include "ui/backdrop.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Above the panel and strip, which sit at 0 to 2; the name plate and its text go one and two
// levels higher.
constexpr int kPreviewZ = 10;
constexpr eng::Color3B kTextColour{255, 240, 214};
constexpr eng::Size kTouchSquare{100, 100};

constexpr const char* kEnemyArmatures[HelpChildLayer::kEnemyCount] = {
    "shibie1",   "shibie2",   "bianfu",  "chigu",       "kouzhonghou",    "luotietou",     "zhuqy",     "quyan",
    "dazongzi",  "rouzongzi", "haihou",  "zongzi",      "deshibie3",      "laozongzi",     "xuezongzi", "jinpo",
    "wannuwang", "jiguanshe", "feishou", "guimuyanzhu", "jutongshixiang", "huiqinyuanhun", "danghu",    "zhuojiuyin",
};

struct TrapPictures {
  const char* icon;
  const char* preview;
};
// Indexed by trap number less one. The fifth pair holds an armature name instead of picture paths,
// so CreateList and ClickPitfall test for kRollingLog before they look a picture up here.
constexpr TrapPictures kTrapPictures[HelpChildLayer::kTrapCount] = {
    {"#Bard/Bard0004.png", "#Bard/Bard0005.png"},
    {"#bushujia/bushujia0001.png", "#bushujia/bushujia0001.png"},
    {"FightView/Tools/iudd_01.png", "FightView/Tools/iudd_01.png"},
    {"#daoban.png", "#daoban.png"},
    {"yuanmu", "yuanmu"},
    {"#daoci-1.png", "#daoci-1.png"},
    {"#huopen.png", "#huopen.png"},
    {"#juma.png", "#juma.png"},
    {"#taban.png", "#taban.png"},
    {"#Gg.png", "#Gg.png"},
};
// Counted from 1 like the entries: it matches kTrapPictures[4], so reordering that table means
// changing this number too.
constexpr int kRollingLog = 5;

std::shared_ptr<MyImage> image(const char* path, eng::Vec2 at) {
  auto node = eng::Node::create<MyImage>();
  node->setSprite(path);
  node->setPosition(at);
  return node;
}

std::shared_ptr<CMBlood> bar(const char* fill) {
  return eng::Node::create<CMBlood>(BloodOptions{
      .bgName = "pic/Ui/RolesUpLvlayer/RolesUpLvlayer_Dialog_01a.png", .fgName = fill, .size = eng::Size{318, 25}});
}

}  // namespace

// Outside 1 to 24 the result is an empty string instead of a read past the table.
std::string HelpChildLayer::enemyArmature(int i) { return i >= 1 && i <= kEnemyCount ? kEnemyArmatures[i - 1] : ""; }

// Entry 16 is "jinpo" in kEnemyArmatures; it plays another movement than the rest, so this number
// has to follow that entry if the table is reordered.
std::string HelpChildLayer::enemyMovement(int i) { return i == 16 ? "gj" : "ghk"; }

int64_t HelpChildLayer::enemyDataId(int i) { return i <= 12 ? i : 100000 + (i - 12); }

// The first twelve keep the literal 0 before the number, so entry 3 ends in "_03.png" and entry 10
// in "_010.png". The later ones restart at 1 and are padded to two digits: entry 13 gives
// "Rloes_boss_01.png".
std::string HelpChildLayer::enemyIcon(int i) {
  if (i <= 12) return "pic/Icon/roles/Rloes_xiaoguai_0" + std::to_string(i) + ".png";
  char name[64];
  std::snprintf(name, sizeof name, "pic/Icon/roles/Rloes_boss_%02d.png", i - 12);
  return name;
}

std::string HelpChildLayer::trapIcon(int i) { return i >= 1 && i <= kTrapCount ? kTrapPictures[i - 1].icon : ""; }

std::string HelpChildLayer::trapPicture(int i) { return i >= 1 && i <= kTrapCount ? kTrapPictures[i - 1].preview : ""; }

// Call once, before any other method that touches the widgets. The buttons get no listeners here;
// HelpLayer attaches them through the stored handles.
void HelpChildLayer::initUI() {
  auto back = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = "pic/Ui/Public/Btn/Public_Btn_06a.png",
                                                                 .pressed = "pic/Ui/Public/Btn/Public_Btn_06b.png"});
  back->setPosition(54, 666);
  addChild(back, 20);
  btnBack = back;

  addBackdrop(*this, "pic/Ui/Public/MainLayer_beijing.jpg", {640, 360}, -2);
  addChild(image("pic/Ui/Public/Dialog/Public_Dialog_04c.png", {640, 350}), -1);
  // On the middle of the page's title plate (the page's top, 310 above its centre, less 44).
  addChild(image("pic/Ui/Public/Label/Public_Label_186.png", {640, 616}), 2);

  constexpr double kTabX[3] = {333, 640, 947};
  constexpr const char* kTabCaptions[3] = {"pic/Ui/Public/Label/Public_Label_181a.png",
                                           "pic/Ui/Public/Label/Public_Label_182a.png",
                                           "pic/Ui/Public/Label/Public_Label_183a.png"};
  // The tabs stand in the field, clear of the page's title plate (which reaches down to 569).
  for (int i = 0; i < 3; ++i) {
    // All three start with the unselected picture; HelpLayer::clickTabBtn swaps the normal picture
    // when a tab is chosen.
    auto tab = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = kTabOther, .pressed = kTabShown});
    tab->setPosition(kTabX[i], 528);
    tab->addChild(image(kTabCaptions[i], {0, 0}), 1);
    addChild(tab, 2);
    btnTab[size_t(i)] = tab;
  }

  // The info panel on the left: the two bars, then the description.
  addChild(image("pic/Ui/Help/Help_Dialog_03.png", {390, 337}), 0);
  addChild(image("pic/Ui/Public/Label/Public_Label_184.png", {175, 442}), 1);
  auto hurt = bar("pic/Ui/Help/Help_Dialog_01.png");
  hurt->setPosition(240, 430);
  addChild(hurt, 1);
  PrsHurt = hurt;
  auto hpCaption = image("pic/Ui/Public/Label/Public_Label_185.png", {175, 387});
  addChild(hpCaption, 1);
  // Kept, along with PrsHp, because HelpLayer hides both on the trap tab, whose entries show only
  // the attack bar.
  Hp = hpCaption;
  auto hp = bar("pic/Ui/Help/Help_Dialog_02.png");
  hp->setPosition(240, 375);
  addChild(hp, 1);
  PrsHp = hp;
  auto skill = eng::Node::create<eng::Label>(
      "增加杀怪得到的积分系数。",
      eng::LabelStyle{.size = 24, .color = kTextColour, .dimensions = {500, 0}, .lineSpacing = 4});
  // Anchored at its top left corner, so a longer description wraps at 500 wide and grows downwards
  // from y 347 instead of moving its first line.
  skill->setAnchorPoint({0, 1});
  skill->setPosition(140, 347);
  addChild(skill, 1);
  Skill = skill;

  // The name plate and the stand on the right. The plate draws over the preview, so that a tall
  // boss does not hide its own name.
  auto plate = image("pic/Ui/Public/Dialog/Public_Dialog_028.png", {946, 455});
  addChild(plate, kPreviewZ + 1);
  auto name = eng::Node::create<eng::Label>(
      "怪物名字", eng::LabelStyle{.size = 30, .color = kTextColour, .outline = eng::TextOutline{{70, 35, 15}, 2}});
  name->setAnchorPoint({0.5, 0.5});
  name->setPosition(946, 455);
  addChild(name, kPreviewZ + 2);
  Name = name;
  auto stand = image("pic/Ui/Pet/Pet_Dialog_04.png", {946, 215});
  stand->setFlipX(true);
  addChild(stand, 1);

  auto left = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = "pic/Ui/Public/Btn/Public_Btn_02a.png",
                                                                 .pressed = "pic/Ui/Public/Btn/Public_Btn_02b.png"});
  left->setPosition(226, 128);
  addChild(left, 2);
  btnLeft = left;
  auto right = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = "pic/Ui/Public/Btn/Public_Btn_03a.png",
                                                                  .pressed = "pic/Ui/Public/Btn/Public_Btn_03b.png"});
  right->setPosition(1054, 128);
  addChild(right, 2);
  btnRight = right;

  // The first preview is needed before the screen enters, when the fight's groups are not yet
  // registered.
  LoadArmatureFileInfo("Animation/Enemy/shibie1");
  auto first = eng::Armature::create("shibie1");
  first->setPosition(kEnemySpot);
  first->setScaleX(-1);
  first->play("ghk");
  addChild(first, kPreviewZ);
  enemyPreview = first;
}

// Also records the cell in Circle and btnIcon under i, replacing what was there. The map of the
// previous tab must therefore be emptied before the first call for a new one.
std::shared_ptr<eng::Node> HelpChildLayer::CreateList(HelpTab tab, int i) {
  auto cell = eng::Node::create<eng::Node>();
  cell->setContentSize(kCellSize);
  const eng::Vec2 centre{kCellSize.width / 2, kCellSize.height / 2};
  cell->addChild(image("pic/Ui/Help/Help_Dialog_04.png", centre), 0);
  auto ring = image("pic/Ui/Help/Help_Dialog_06.png", centre);
  // The ring starts on entry 1, the entry HelpLayer::Reflush selects right after building the
  // strip.
  ring->setVisible(i == 1);
  cell->addChild(ring, 2);
  Circle[i] = ring;

  std::shared_ptr<eng::Node> touch;
  if (tab == HelpTab::Enemies) {
    auto icon = image(enemyIcon(i).c_str(), centre);
    cell->addChild(icon, 1);
    touch = icon;
  } else {
    if (i == kRollingLog) {
      auto log = eng::Armature::create("yuanmu");
      // The figure is placed by its middle: it fills the touch square over the cell's centre.
      log->setPosition(centre);
      cell->addChild(log, 1);
    } else {
      auto icon = image(trapIcon(i).c_str(), centre);
      icon->setScale(0.5);
      cell->addChild(icon, 1);
    }
    // Trap pictures differ in kind and are drawn at half size, so a transparent square takes the
    // touches and gives each trap the same area. It is placed by its corner: with the centre at
    // about (63.3, 50) it starts at (13.3, 0).
    auto square = eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, 0}, kTouchSquare);
    square->setPosition(centre.x - kTouchSquare.width / 2, centre.y - kTouchSquare.height / 2);
    cell->addChild(square, 3);
    touch = square;
  }
  // The cell is held by the strip, which this layout owns: `this` outlives it.
  addImageTouch(touch, {.listener =
                            [this, tab](int para) {
                              if (tab == HelpTab::Enemies) {
                                ClickEnemy(para);
                              } else {
                                ClickPitfall(para);
                              }
                            },
                        .para = i});
  btnIcon[i] = touch;
  return cell;
}

// Forgets the handles only; the cells themselves leave with the strip that HelpLayer removes.
void HelpChildLayer::clearCells() {
  Circle.clear();
  btnIcon.clear();
}

// Exactly the ring filed under i stays visible; a number with no cell hides them all. Handles
// whose node is gone are skipped.
void HelpChildLayer::showRing(int i) {
  for (auto& [n, ring] : Circle)
    if (auto* r = ring.get()) r->setVisible(n == i);
}

// The bar shows value over reference, held within 0 and 1: 30 against 120 fills a quarter, 150
// against 120 fills it whole. A reference of 0 or less gives an empty bar and avoids the division.
void HelpChildLayer::setBar(CMBlood* target, double value, double reference) {
  if (!target) return;
  const double fraction = reference > 0 ? value / reference : 0;
  target->setProgress(std::clamp(fraction, 0.0, 1.0));
}

// Harmless when nothing is shown, since the handle is tested and then emptied.
void HelpChildLayer::removeEnemyPreview() {
  if (auto* p = enemyPreview.get()) p->removeFromParent();
  enemyPreview = {};
}

void HelpChildLayer::removeTrapPreview() {
  if (auto* p = trapPreview.get()) p->removeFromParent();
  trapPreview = {};
}

namespace {

// A preview taller than the room above the stand (the bosses) is shrunk to it and stands on the
// stand, instead of reaching over the icon strip; the others stand at the spot as they are.
void fitOnStand(eng::Node& preview, eng::Vec2 spot) {
  constexpr double kRoom = 230;      // from the stand to under the name plate
  constexpr double kStandTop = 200;  // where a shrunk preview's box begins
  const eng::Size box = preview.contentSize();
  // Only shrinks. A box 460 high gets scale 0.5 and its middle at 200 + 460 * 0.5 / 2 = 315, so it
  // spans 200 to 430; one 200 high keeps scale 1 and the spot's own y.
  const double scale = box.height > kRoom ? kRoom / box.height : 1;
  preview.setScale(scale);
  // Has to follow setScale, which sets both axes and would undo the mirroring.
  preview.setScaleX(-scale);  // mirrored, facing the description
  preview.setPosition(spot.x, scale < 1 ? kStandTop + box.height * scale / 2 : spot.y);
}

}  // namespace

// Expects i from 1 to kEnemyCount, as enemyArmature has no name for others. It replaces only the
// enemy preview; a trap left on the stand is Reflush's to remove.
void HelpChildLayer::ClickEnemy(int i) {
  removeEnemyPreview();
  auto arm = eng::Armature::create(enemyArmature(i));
  fitOnStand(*arm, kEnemySpot);
  arm->play(enemyMovement(i));
  addChild(arm, kPreviewZ);
  enemyPreview = arm;
  showRing(i);

  const EnemyRow* row = getData<EnemyRow>(enemyDataId(i));
  // The reference is the last entry, since enemyDataId(24) is 100012, so the bars read as a share
  // of that boss's strength.
  const EnemyRow* ref = getData<EnemyRow>(kReferenceEnemy);
  Skill->setText(row ? row->Monster_describe : "");
  Name->setText(row ? row->Monster_name : "");
  // Takes the column as a member pointer so both bars share one rule: a missing row or an empty
  // column counts as 0.
  auto stat = [](const EnemyRow* r, auto field) { return r ? (r->*field).value_or(0) : 0.0; };
  setBar(PrsHurt.get(), stat(row, &EnemyRow::Monster_hit), stat(ref, &EnemyRow::Monster_hit));
  setBar(PrsHp.get(), stat(row, &EnemyRow::Monster_Hp), stat(ref, &EnemyRow::Monster_Hp));
}

// The hit-point bar is left untouched, because Reflush hides it on this tab. A missing row empties
// both texts and the attack bar.
void HelpChildLayer::ClickPitfall(int i) {
  removeTrapPreview();
  std::shared_ptr<eng::Node> preview;
  if (i == kRollingLog) {
    preview = eng::Armature::create("yuanmu");
  } else {
    preview = ZKcreateSprite(trapPicture(i));
  }
  preview->setPosition(kTrapSpot);
  addChild(preview, kPreviewZ);
  trapPreview = preview;
  showRing(i);

  const TrapRow* row = getData<TrapRow>(trapDataId(i));
  // Row 14 is trap 8 of the strip, as trapDataId adds 6; attack is measured against that trap.
  const TrapRow* ref = getData<TrapRow>(kReferenceTrap);
  Skill->setText(row ? row->Prop_The : "");
  Name->setText(row ? row->Prop_namu : "");
  setBar(PrsHurt.get(), row ? row->Attack.value_or(0) : 0, ref ? ref->Attack.value_or(0) : 0);
}

}  // namespace game
