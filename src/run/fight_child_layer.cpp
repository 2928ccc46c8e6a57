/*
 * Builds the run's HUD as one tree of widgets and stores a handle to each piece that must change
 * later. Nothing here reads the state of the run: numbers, heads and names are starting values
 * that the fight screen overwrites. Widgets on the layer itself use screen coordinates, while the
 * boss panel's parts and the distance numbers are children of their plate or caption, placed from
 * its measured size, so they move and hide with it.
 */
#include "run/fight_child_layer.h"

#include "ui/sprite_factory.h"

namespace game {

namespace {

// Comma-separated list of the characters the digit picture provides; the score below passes its
// own list, which adds a dot.
constexpr const char* kDigits = "0,1,2,3,4,5,6,7,8,9";

// Leaves anchor, place and parent to the caller, because the stage number is centred on its plate
// while the two distance numbers grow to the right from a fixed left edge.
std::shared_ptr<CMImageFont> distanceFont() {
  auto f = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_025_c.png", kDigits);
  f->setString("0");
  return f;
}

// All three arguments are plain picture names, so a swapped order still compiles; callers pass
// them as bg, fg, vg.
std::shared_ptr<CMBlood> bar(const char* bg, const char* fg, const char* vg) {
  return eng::Node::create<CMBlood>(BloodOptions{.bgName = bg, .fgName = fg, .vgName = vg});
}

}  // namespace

// Meant to run once for a layer: a second call would add a second set of widgets and point the
// handles at it, with the first set still in the tree.
void FightChildLayer::initUI() {
  setContentSize({1280, 720});

  // Hero: head in its frame, top left, the bars to its right.
  auto frame = ZKcreateSprite("pic/Ui/FightLayer/FightLayer_Dialog_07a.png");
  frame->setPosition(72, 648);
  // The frame at 2 and the head at 3 both draw above the bars at 1, so a bar's left end can reach
  // under the frame.
  addChild(frame, 2);
  auto head = eng::Node::create<MyImage>();
  head->setSprite("pic/Icon/roles/Rloes_touxiang_01.png");
  head->setPosition(72, 650);
  addChild(head, 3);
  HeroHeadView = head;

  auto hp = bar("Ui/FightLayer/FightLayer_Dialog_03a.png", "Ui/FightLayer/FightLayer_Dialog_07b.png",
                "Ui/FightLayer/FightLayer_Dialog_03b.png");
  hp->setPosition(132, 664);
  addChild(hp, 1);
  HpView = hp;
  auto mp = bar("Ui/FightLayer/FightLayer_Dialog_03a.png", "Ui/FightLayer/FightLayer_Dialog_07e2.png",
                "Ui/FightLayer/FightLayer_Dialog_07e1.png");
  mp->setPosition(132, 632);
  addChild(mp, 1);
  MpView = mp;
  auto bz = bar("Ui/FightLayer/FightLayer_Dialog_03a.png", "Ui/FightLayer/FightLayer_Dialog_07d.png",
                "Ui/FightLayer/FightLayer_Dialog_07e1.png");
  // Lies exactly on the power bar, so the two must be shown in turn; the hero begins in normal
  // form, hence this one starts hidden.
  bz->setPosition(132, 632);
  bz->setVisible(false);
  addChild(bz, 1);
  BzView = bz;

  // Score: the caption, the number after it at 0.6 of its size.
  auto caption = ZKcreateSprite("pic/Ui/Public/Label/Public_Label_011.png");
  caption->setAnchorPoint({0, 0.5});
  caption->setPosition(140, 596);
  addChild(caption, 1);
  auto score = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_073.png", "0,1,2,3,4,5,6,7,8,9,.");
  score->setString("0");
  score->setAnchorPoint({0, 0.5});
  score->setScale(0.6);
  // The caption starts at x 140, so this leaves a gap of 6 after it: a caption 80 wide ends at 220
  // and the number starts at 226.
  score->setPosition(146 + caption->contentSize().width, 596);
  addChild(score, 1);
  GetPointLabel = score;

  // The treasure door and the three key slots.
  auto door = ZKcreateSprite("pic/Ui/FightLayer/FightLayer_icon_01.png");
  door->setAnchorPoint({1, 0.5});
  // Anchored by its right edge, the door ends at 639 - 22 = 617, whatever the width of its
  // picture.
  door->setPosition(kKeyX[0] - 22, kKeyY);
  addChild(door, 1);
  for (size_t i = 0; i < 3; ++i) {
    auto slot = ZKcreateSprite("pic/Ui/FightLayer/FightLayer_icon_02b.png");
    slot->setPosition(kKeyX[i], kKeyY);
    addChild(slot, 1);
    KeyView[i] = slot;
    auto key = ZKcreateSprite("pic/Ui/FightLayer/FightLayer_icon_02a.png");
    key->setPosition(kKeyX[i], kKeyY);
    // The key covers its slot at the same place, so winning one needs only a change of visibility;
    // the slot stays underneath.
    key->setVisible(false);
    addChild(key, 2);
    ChestsView[i] = key;
  }

  // Boss panel, top right, left of the pause button so that the button never covers the boss's head.
  auto boss = ZKcreateSprite("pic/Ui/FightLayer/FightLayer_Dialog_08a.png");
  boss->setPosition(993, 646);
  boss->setVisible(false);
  addChild(boss, 1);
  BossViewBg = boss;
  // The panel's size is read once, and its parts are measured from the right edge: in a panel 400
  // wide the head's centre is at 352 and both texts end at 300.
  const eng::Size bs = boss->contentSize();
  auto bossHead = eng::Node::create<MyImage>();
  bossHead->setSprite("pic/Icon/roles/Rloes_boss_01.png");
  bossHead->setPosition(bs.width - 48, bs.height / 2);
  boss->addChild(bossHead, 1);
  BossViewHead = bossHead;
  auto name = eng::Node::create<eng::Label>("怪物名字名称", eng::LabelStyle{.size = 24});
  // Right-anchored, so a longer name grows to the left, away from the head.
  name->setAnchorPoint({1, 0.5});
  name->setPosition(bs.width - 100, bs.height / 2 + 22);
  boss->addChild(name, 1);
  BossViewName = name;
  auto lv = eng::Node::create<eng::Label>("Lv30", eng::LabelStyle{.size = 24});
  lv->setAnchorPoint({1, 0.5});
  lv->setPosition(bs.width - 100, bs.height / 2 - 4);
  boss->addChild(lv, 1);
  BossViewLv = lv;
  auto bossHp = bar("Ui/FightLayer/FightLayer_Dialog_03a.png", "Ui/FightLayer/FightLayer_Dialog_07b.png",
                    "Ui/FightLayer/FightLayer_Dialog_03b.png");
  bossHp->setPosition(16, 8);
  boss->addChild(bossHp, 1);
  BossViewHp = bossHp;

  // Stage number at the bottom centre, the metres left above it.
  auto stage = ZKcreateSprite("pic/Ui/Public/Label/Public_Label_025_b.png");
  stage->setPosition(640, 30);
  addChild(stage, 1);
  CopyPointLabel = stage;
  auto stageNum = distanceFont();
  stageNum->setAnchorPoint({0.5, 0.5});
  stageNum->setPosition(stage->contentSize().width / 2, stage->contentSize().height / 2);
  stage->addChild(stageNum, 1);
  PointNumLabel = stageNum;
  auto left = ZKcreateSprite("pic/Ui/Public/Label/Public_Label_025.png");
  left->setPosition(620, 76);
  addChild(left, 1);
  RunLastDisLab = left;
  auto leftNum = distanceFont();
  leftNum->setAnchorPoint({0, 0.5});
  // In the caption's own frame, 6 past its right edge.
  leftNum->setPosition(left->contentSize().width + 6, left->contentSize().height / 2);
  left->addChild(leftNum, 1);
  RunLastDisNum = leftNum;

  // Metres run, at the left edge.
  auto run = ZKcreateSprite("pic/Ui/Public/Label/Public_Label_025_a.png");
  run->setAnchorPoint({0, 0.5});
  run->setPosition(20, 556);
  addChild(run, 1);
  RunAllDisLab = run;
  auto runNum = distanceFont();
  runNum->setAnchorPoint({0, 0.5});
  runNum->setPosition(run->contentSize().width + 6, run->contentSize().height / 2);
  runNum->setVisible(false);
  run->addChild(runNum, 1);
  RunAllDisNum = runNum;

  auto type = ZKcreateSprite("pic/Ui/Public/Label/Public_Label_0124.png");
  type->setPosition(72, 580);
  type->setVisible(false);
  addChild(type, 1);
  HeroTypeView = type;
}

}  // namespace game
