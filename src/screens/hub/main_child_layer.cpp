#include "screens/hub/main_child_layer.h"

#include <numeric>
#include <string>

#include "engine/action/actions.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/task_logic.h"
#include "ui/animation_manager.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

constexpr const char* kMarker = "pic/Ui/MainLayer/role_uxjy04.png";
constexpr eng::Vec2 kBadgeAt{36, 25};
constexpr eng::Vec2 kInfoPanelAt{0, -24};

// The hub's icon buttons: "pic/Ui/MainLayer/MainLayer_btn_<name>_a.png", "_b" pressed. None is
// ever disabled, so they have no disabled picture.
std::shared_ptr<eng::Button> hubButton(eng::Node& parent, const std::string& name, eng::Vec2 at, int z = 2) {
  const std::string base = "pic/Ui/MainLayer/MainLayer_btn_" + name;
  auto b = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = base + "_a.png", .pressed = base + "_b.png"});
  b->setPosition(at);
  parent.addChild(b, z);
  return b;
}

// A picture placed from a button's centre (badges and markers).
std::shared_ptr<eng::Sprite> onButton(eng::Node& button, const char* picture, eng::Vec2 offset, int z = 5) {
  auto s = ZKcreateSprite(picture);
  const eng::Size size = button.contentSize();
  s->setPosition(size.width / 2 + offset.x, size.height / 2 + offset.y);
  button.addChild(s, z);
  return s;
}

std::shared_ptr<eng::Label> badgeLabel(eng::Node& badge, const std::string& text) {
  auto label = eng::Node::create<eng::Label>(text, eng::LabelStyle{.size = 24,
                                                                   .outline = eng::TextOutline{.color = {120, 20, 10}},
                                                                   .align = eng::TextAlign::Center});
  label->setAnchorPoint({0.5, 0.5});
  const eng::Size s = badge.contentSize();
  label->setPosition(s.width / 2, s.height / 2);
  // The badge is drawn at 0.75; the count keeps its size.
  label->setScale(badge.scale() > 0 ? 1 / badge.scale() : 1);
  badge.addChild(label, 1);
  return label;
}

}  // namespace

void MainChild_Layer::initUI() {
  setContentSize({1280, 720});

  // The name plate with the shown hero's name, level and description.
  auto namePlate = eng::Node::create<MyImage>();
  namePlate->setSprite("pic/Ui/MainLayer/MainLayer_Dialog_mingzi.png");
  namePlate->setPosition(264, 618);
  addChild(namePlate, 1);
  auto name = eng::Node::create<eng::Label>("", eng::LabelStyle{.size = 30,
                                                                .color = {255, 236, 170},
                                                                .outline = eng::TextOutline{.color = {59, 36, 18}},
                                                                .align = eng::TextAlign::Center});
  name->setAnchorPoint({0.5, 0.5});
  name->setCascadeOpacityEnabled(true);
  namePlate->addChild(name, 1);
  HeroName = name;
  auto lv = eng::Node::create<eng::Label>(
      "", eng::LabelStyle{.size = 24, .color = {255, 222, 89}, .outline = eng::TextOutline{.color = {59, 36, 18}}});
  lv->setAnchorPoint({0.5, 0.5});
  lv->setPosition(141, -4);
  namePlate->addChild(lv, 1);
  HeroLv = lv;
  // Outlined: the pale text stands on the bright backdrop, not on a panel.
  auto text = eng::Node::create<eng::Label>("", eng::LabelStyle{.size = 24,
                                                                .color = {248, 236, 224},
                                                                .outline = eng::TextOutline{.color = {59, 36, 18}},
                                                                .align = eng::TextAlign::Left,
                                                                .dimensions = {300, 0}});
  text->setAnchorPoint({0, 1});
  text->setPosition(-130, -40);
  namePlate->addChild(text, 1);
  HeroLabel = text;

  auto pz = eng::Node::create<MyImage>();
  pz->setSprite(heroQualityBadge(1));
  pz->setPosition(483, 603);
  addChild(pz, 3);
  HeroHeadPz = pz;
  auto lk = ZKcreateSprite(kMarker);
  lk->setCascadeOpacityEnabled(true);
  lk->setVisible(false);
  pz->addChild(lk, 1);
  HeroLk = lk;

  // A little lower than the panel's own rows, so that a four-line description clears the talents.
  auto info = Public_AddHeroInfolayer();
  info->setPosition(kInfoPanelAt);
  addChild(info, 1);
  HeroInfoBg = info;

  // The carousel: every hero at the spot, all hidden until the hub shows one.
  for (int64_t i = 1; i <= 5; ++i) {
    const ShowHero& show = kShowHeroes[size_t(i - 1)];
    LoadArmatureFileInfo(std::string("Animation/Show/") + show.armature);
    auto arm = eng::Armature::create(show.armature);
    arm->setPosition(kHeroSpot);
    arm->setSpeedScale(show.speed);
    if (arm->hasMovement(show.armature)) arm->play(show.armature);
    arm->setVisible(false);
    addChild(arm, 1);
    auto label = eng::Node::create<MyImage>();
    label->setSprite(kOwned);
    label->setPosition(0, 35);
    arm->addChild(label, 100);
    auto chain = ZKcreateSprite("pic/FightView/Tools/tielian.png");
    chain->setPosition(0, i == 1 || i == 5 ? 200 : 100);
    chain->setVisible(false);
    arm->addChild(chain, 999);
    heroes[size_t(i - 1)] = {.HeroBg = arm, .isRoleLock = label, .LkEf = chain};
  }

  HeroLeftBtn = hubButton(*this, "zuo", {438, 438});
  HeroRightBtn = hubButton(*this, "you", {840, 438});
  // A little smaller than drawn, so that its rim is not cut by the top edge of a 16:9 display.
  MainTaskBtn = hubButton(*this, "zhuxian", {1208, 680});
  MainTaskBtn->setScale(0.9);
  HeroLvBtn = hubButton(*this, "shengji", {567, 180});
  PetBtn = hubButton(*this, "chongwu", {714, 180});

  auto task = hubButton(*this, "renwu", {400, 52});
  TaskBtn = task;
  RankBtn = hubButton(*this, "paihang", {520, 52});
  auto active = hubButton(*this, "huodong", {640, 52});
  ActiveBtn = active;
  ShopBtn = hubButton(*this, "shangcheng", {760, 52});
  auto mail = hubButton(*this, "youjian", {880, 52});
  onButton(*mail, kMarker, kBadgeAt);
  EmallBtn = mail;
  auto challenge = hubButton(*this, "tiaozhan", {995, 385});
  onButton(*challenge, kMarker, kBadgeAt);
  challenge->setVisible(false);
  TiaozhanBtn = challenge;
  CopyBtn = hubButton(*this, "guanka", {995, 367});
  EndlessBtn = hubButton(*this, "wujin", {995, 229});

  // The side panel, bottom to top: feedback, help, settings and a fourth button.
  auto side = eng::Node::create<MyImage>();
  side->setSprite("pic/Ui/MainLayer/MainLayer_Dialog_cebian.png");
  side->setPosition(kSidePanelShown);
  addChild(side, 2);
  OtherBtnBg = side;
  auto feedback = hubButton(*side, "fankui", {0, -95});
  onButton(*feedback, kMarker, kBadgeAt);
  FeedbackBtn = feedback;
  auto help = hubButton(*side, "bangzhu", {0, -30});
  onButton(*help, kMarker, kBadgeAt)->setVisible(false);
  HelpBtn = help;
  GameSetBtn = hubButton(*side, "shezhi", {0, 35});
  auto fourth = hubButton(*side, "gengduo", {0, 100});
  onButton(*fourth, kMarker, kBadgeAt);
  OtherBtn = hubButton(*this, "caidan", {44, 44}, 3);

  // The events badge; its count is set when the hub is entered.
  auto tips = onButton(*active, kBadge, kBadgeAt);
  tips->setScale(0.75);
  TipsPic = tips;
  TipsPiclab = badgeLabel(*tips, "0");

  // The quality badge's sparkle comes a second after the hub is on screen.
  eng::Handle<MyImage> pzH = pz;
  eng::performWithDelay(this, 1, [pzH] {
    auto* badge = pzH.get();
    auto* effects = AnimationManager::current();
    if (!badge || !effects) return;
    if (auto sparkle = effects->getParticleEffect("PinzhiEf")) badge->addChild(sparkle, 10);
  });
}

void MainChild_Layer::addTaskTips() {
  auto* task = TaskBtn.get();
  auto* progress = Progress::current();
  if (!task || !progress || TaskTipsPic.get()) return;
  const int64_t done = progress->tasks().getCommonDoneNum() + progress->tasks().getAchieveDoneNum();
  if (done == 0) return;
  auto badge = onButton(*task, kBadge, kBadgeAt);
  badge->setScale(0.75);
  TaskTipsPic = badge;
  TaskTipsLab = badgeLabel(*badge, std::to_string(done));
}

void MainChild_Layer::reflushActiveTips() {
  auto* progress = Progress::current();
  std::vector<int64_t> counts;
  if (progress) counts = progress->player().getActiveDoneNum();
  const int64_t sum = std::accumulate(counts.begin(), counts.end(), int64_t{0});
  if (auto* tips = TipsPic.get()) tips->setVisible(sum != 0);
  if (auto* label = TipsPiclab.get(); label && sum != 0) label->setText(std::to_string(sum));
}

}  // namespace game
