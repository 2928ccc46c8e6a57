/*
 * Builds the run's on-screen display under the given root and then changes it through small
 * setters. The constructor adds the layout and the extra nodes and keeps handles to those that
 * change later; the setters look each handle up again on every call and skip a node that is not
 * there. A node that the kind of run does not have, such as the progress bar outside a stage run,
 * leaves its handle empty, so callers need not ask about the kind.
 */
#include "run/hud.h"

#include <cmath>
#include <string>

#include "ui/sprite_factory.h"

namespace game {

namespace {

constexpr eng::Vec2 kProgressPlace{490, 112};

void setVisible(const eng::Handle<eng::Node>& h, bool on) {
  if (eng::Node* n = h.get()) n->setVisible(on);
}

template <class T>
void setVisible(const eng::Handle<T>& h, bool on) {
  if (T* n = h.get()) n->setVisible(on);
}

// A combo plate: the plate centred at `at`, the number `labelX` in from its left edge.
std::shared_ptr<eng::Node> plate(eng::Node& root, eng::Vec2 at, double labelX, eng::Handle<CMImageFont>& label) {
  auto pic = ZKcreateSprite("Ui/Public/Label/Public_Label_054.png");
  pic->setPosition(at);
  pic->setScale(Hud::kComboPlateScale);
  pic->setVisible(false);
  auto num = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_055.png", "0,1,2,3,4,5,6,7,8,9,+");
  num->setString("+0");
  num->setAnchorPoint({0, 0.5});
  // The plate's scale of 0.5 also applies to its children, so the number is scaled by 2 to be
  // drawn at its own size. Its position is divided in the same way: a labelX of 160 becomes 320
  // inside the plate and is drawn 160 from the edge.
  num->setScale(1 / Hud::kComboPlateScale);
  num->setPosition(labelX / Hud::kComboPlateScale, pic->contentSize().height / 2);
  pic->addChild(num, 1);
  label = num;
  root.addChild(pic, 1);
  return pic;
}

}  // namespace

Hud::Hud(eng::Node& root, RunKind kind, int64_t selectPoint) : kind_(kind) {
  auto layout = eng::Node::create<FightChildLayer>();
  layout->initUI();
  root.addChild(layout, 0);
  // layout() dereferences this handle without a check, so the setters may be called only while the
  // layout node exists.
  layout_ = layout;
  FightChildLayer& ui = *layout;

  const bool stage = kind == RunKind::Stage;
  setVisible(ui.CopyPointLabel, stage);
  setVisible(ui.RunLastDisLab, stage);
  setVisible(ui.RunAllDisLab, kind == RunKind::Endless);
  setVisible(ui.RunAllDisNum, kind == RunKind::Endless);
  // Numbers from 1001 up are not written; the label then keeps the text it had from the layout.
  if (stage && selectPoint < 1001)
    if (auto* n = ui.PointNumLabel.get()) n->setString(std::to_string(selectPoint));

  if (stage) {
    auto bar = eng::Node::create<CMBlood>(BloodOptions{.bgName = "Ui/FightLayer/FightLayer_Dialog_02a.png",
                                                       .fgName = "Ui/FightLayer/FightLayer_Dialog_02b.png"});
    bar->setPosition(kProgressPlace);
    bar->setProgress(0);
    root.addChild(bar, 1);
    mapProgress = bar;
    const double midY = bar->BloodBg ? bar->BloodBg->contentSize().height / 2 : 0;
    auto end = ZKcreateSprite(
        SpriteSpec::List{"Ui/FightLayer/FightLayer_Dialog_01.png", "Ui/FightLayer/FightLayer_icon_05.png"});
    end->setPosition(kProgressWidth, midY);
    bar->addChild(end, 2);
    auto logo = ZKcreateSprite("Ui/FightLayer/FightLayer_Dialog_01.png");
    auto icon = ZKcreateSprite("Ui/FightLayer/FightLayer_icon_04.png");
    icon->setScale(0.45);
    icon->setPosition(logo->contentSize().width / 2, logo->contentSize().height / 2);
    logo->addChild(icon, 1);
    // The marker starts at the bar's left end, and setProgress moves it towards the end sign at
    // kProgressWidth. At z 3 it passes in front of that sign, which is at z 2.
    logo->setPosition(0, midY);
    bar->addChild(logo, 3);
    ProgressLogo = logo;
  }

  mulCatchPic = plate(root, {640, 610}, 160, mulCatchLabel);
  mulFightPic = plate(root, {640, 360}, 150, mulFightLabel);

  // The two charge pips on the power bar, owned by the HUD rather than by a hero.
  if (CMBlood* mp = ui.MpView.get()) {
    // The pips are children of the power bar, so kPipX and kPipY are in the bar's coordinates, and
    // kPipX needs an entry for each pip.
    for (size_t i = 0; i < pips.size(); ++i) {
      auto pip = ZKcreateSprite("pic/Ui/FightLayer/FightLayer_icon_011.png");
      pip->setPosition(FightChildLayer::kPipX[i], FightChildLayer::kPipY);
      pip->setVisible(false);
      mp->addChild(pip, 5);
      pips[i] = pip;
    }
  }
}

void Hud::setBars(double hp, double mp, double bz) {
  FightChildLayer& ui = layout();
  if (auto* b = ui.HpView.get()) b->setProgress(hp, 1);
  if (auto* b = ui.MpView.get()) b->setProgress(mp);
  if (auto* b = ui.BzView.get()) b->setProgress(bz);
}

void Hud::setBossBar(double fraction) {
  if (auto* b = layout().BossViewHp.get()) b->setProgress(fraction, 1);
}

void Hud::setScore(long long points) {
  if (auto* l = layout().GetPointLabel.get()) {
    std::string text = std::to_string(points);
    // The label is touched only when the text differs, so calling this every frame with an
    // unchanged score costs no label update.
    if (l->getString() != text) l->setString(text);
  }
}

void Hud::setMetresLeft(long long metres) {
  if (auto* l = layout().RunLastDisNum.get()) {
    std::string text = std::to_string(metres);
    if (l->getString() != text) l->setString(text);
  }
}

void Hud::setMetresRun(long long metres) {
  if (auto* l = layout().RunAllDisNum.get()) {
    std::string text = std::to_string(metres);
    if (l->getString() != text) l->setString(text);
  }
}

void Hud::setPips(int charges) {
  // With 1 charge, pip 0 shows and pip 1 hides. The index is cast to int so that a negative count
  // hides both; in an unsigned comparison it would turn into a huge number and show them.
  for (size_t i = 0; i < pips.size(); ++i) setVisible(pips[i], static_cast<int>(i) < charges);
}

void Hud::setProgress(double run, double max) {
  CMBlood* bar = mapProgress.get();
  if (!bar) return;
  // A max of zero or less counts as no progress, which avoids the division. A run of 600 out of
  // 1200 gives 0.5 and puts the marker at 150.
  const double p = max > 0 ? run / max : 0;
  if (p <= 1) {
    bar->setProgress(p);
    progressShown_ = p;
    if (auto* logo = ProgressLogo.get()) logo->setPositionX(kProgressWidth * p);
  } else if (auto* logo = ProgressLogo.get()) {
    // Past the end only the marker moves; the bar and progressShown_ keep the last value that was
    // at most 1.
    logo->setPositionX(kProgressWidth);
  }
}

void Hud::showNormalForm() {
  setVisible(layout().MpView, true);
  setVisible(layout().BzView, false);
}

void Hud::showBoss(const std::string& portrait, const std::string& name, const std::string& level) {
  FightChildLayer& ui = layout();
  if (auto* h = ui.BossViewHead.get()) h->setSprite(portrait);
  if (auto* l = ui.BossViewName.get()) l->setText(name);
  if (auto* l = ui.BossViewLv.get()) l->setText(level);
  // The bar goes back to full before the panel is shown, so a new boss does not appear with the
  // fraction left by an earlier one.
  if (auto* b = ui.BossViewHp.get()) b->setProgress(1);
  setVisible(ui.BossViewBg, true);
}

void Hud::hideBoss() { setVisible(layout().BossViewBg, false); }

void Hud::showCoinCombo(int count) {
  setVisible(mulCatchPic, true);
  if (auto* l = mulCatchLabel.get()) l->setString("+" + std::to_string(count));
}

void Hud::hideCoinCombo() { setVisible(mulCatchPic, false); }

void Hud::hideChestSlots() {
  for (auto& key : layout().ChestsView) setVisible(key, false);
}

void Hud::showHeroHead(const std::string& path) {
  if (auto* h = layout().HeroHeadView.get()) h->setSprite(path);
}

}  // namespace game
