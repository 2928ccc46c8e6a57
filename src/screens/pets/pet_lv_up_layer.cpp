/*
 * Drives the level-up panel for one pet, chosen when the screen is built. Each action goes to
 * PetLogic, which holds the pet's data, and is followed by init, which redraws the panel from the
 * records; the screen itself keeps just the pet's number and a handle to the confirm. A release
 * takes two steps: ClickPetFree opens the confirm, and its button calls ClickFree.
 */
#include "screens/pets/pet_lv_up_layer.h"

#include <string>

#include "data/data_manager.h"
#include "progress/pet_logic.h"
#include "progress/progress.h"
#include "screens/pets/pet_rows.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "ui/animation_manager.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

void setShown(eng::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

PetLvUpLayer::PetLvUpLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  layout_ = eng::Node::create<PetLvUpChildLayer>();
  layout_->initUI();
  addChild(layout_);
  const int64_t shown = Progress::instance().pets().getSelectPetsInd();
  // A stored number outside 1 to kPets falls back to pet 1, so init can subtract 1 for its index.
  SelectPetsInd = shown >= 1 && shown <= PetLogic::kPets ? shown : 1;
  PetLvUpChildLayer& ui = *layout_;
  addButtonTouch(ui.btnLvUp.lock(), {.listener = [this](int) { ClickLvUp(); }});
  addButtonTouch(ui.btnBack.lock(), {.listener = [this](int) { ClickBack(); }});
  addButtonTouch(ui.btnFree.lock(), {.listener = [this](int) { ClickPetFree(); }});
  init();
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->SetPublicViewState(2);
}

void PetLvUpLayer::ClickBack() { app().gotoLayer("PetLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2}); }

void PetLvUpLayer::init() {
  PetLogic& pets = Progress::instance().pets();
  const auto& all = pets.getPetsInfo();
  // Pets are numbered from 1 and the list from 0, so pet 1 is all[0]. With no record for the pet,
  // the panel keeps what it showed before.
  if (SelectPetsInd > static_cast<int64_t>(all.size())) return;
  const PetRecord rec = all[size_t(SelectPetsInd - 1)];
  PetLvUpChildLayer& ui = *layout_;
  if (auto* name = ui.PetName.get()) name->setText(rec.Name);
  if (auto* num = ui.PetNowHaveNum.get()) num->setString(std::to_string(rec.Num));
  // The button shows exactly what a press charges.
  const auto price = pets.getUpLvCost(SelectPetsInd);
  if (auto* cost = ui.PetLvUpNum.get()) cost->setString(std::to_string(price ? price->amount : 0));
  const PetRow* row = getData<PetRow>(SelectPetsInd);
  if (auto* reward = ui.PetFreeGetNum.get()) reward->setText(std::to_string(row ? row->pet_drop : 0) + "个");
  if (auto* icon = ui.PetLvUpIcon.get()) {
    // The icon changes with the level alone: coins at level 29, diamonds from level 30.
    icon->setSprite(rec.Lv >= kDiamondLevel ? PetLvUpChildLayer::kDiamondIcon : PetLvUpChildLayer::kCoinIcon);
    icon->setScale(0.6);
  }

  // Two sets of parts take turns: below the top level the two levels, the arrow and the level-up
  // button; at the top one level label, with the release button moved from x 330 to 222.
  const bool top = rec.Lv >= rec.MaxLv;
  setShown(ui.PetNowLv.get(), !top);
  setShown(ui.PetNextLv.get(), !top);
  setShown(ui.PetSprite.get(), !top);
  setShown(ui.btnLvUp.get(), !top);
  setShown(ui.PetMaxLv.get(), top);
  if (auto* release = ui.btnFree.get())
    release->setPosition(top ? PetLvUpChildLayer::kFreeBtnTopSpot : PetLvUpChildLayer::kFreeBtnSpot);
  // Stays 1, a full bar, at the top level and at kDiamondLevel.
  double fraction = 1;
  if (top) {
    if (auto* lv = ui.PetMaxLv.get()) lv->setText("Lv." + std::to_string(rec.Lv));
  } else {
    if (auto* lv = ui.PetNowLv.get()) lv->setText("Lv." + std::to_string(rec.Lv));
    if (auto* lv = ui.PetNextLv.get()) lv->setText("Lv." + std::to_string(rec.Lv + 1));
    // The last step is bought with diamonds and gives no experience: its bar is full.
    if (rec.Lv != kDiamondLevel) fraction = petExpFraction(SelectPetsInd, rec.Lv, rec.MaxLv, rec.Exp);
  }
  if (auto* bar = ui.PetExp.get()) bar->setProgress(fraction);
  if (auto* skill = ui.PetSkill.get()) skill->setText(petSkillText(SelectPetsInd, rec.Lv));
  // The grade is part of the file name: grade C gives Public_Label_C.png, the picture the layout
  // starts with.
  if (auto* grade = ui.PetGrade.get()) grade->setSprite("pic/Ui/Public/Label/Public_Label_" + rec.Grade + ".png");
  if (auto* icon = ui.PetIcon.get()) icon->setSprite("pic/Ui/Pet/Pet_icon_0" + std::to_string(SelectPetsInd) + "a.png");
}

// Effects play only when a level was gained. The redraw follows whatever the result, so the panel
// matches the record after a press that gained none.
void PetLvUpLayer::ClickLvUp() {
  if (Progress::instance().pets().upLv(SelectPetsInd) == PetLevelUp::LevelGained) {
    app().addTextDialog(std::string("升级成功"));
    app().sound().PlayEfSound("GetGift");
    AnimationManager& effects = app().animations();
    // In the layer's coordinates, not the panel's: (340, 365) is the middle of the pet's picture,
    // and the third burst starts 65 lower.
    const std::pair<const char*, eng::Vec2> bursts[] = {
        {"PetLvUp1Ef", {340, 365}}, {"PetLvUp2Ef", {340, 365}}, {"PetLvUp3Ef", {340, 300}}};
    for (const auto& [name, at] : bursts) {
      if (auto burst = effects.getParticleEffect(name)) {
        burst->setPosition(at);
        addChild(burst, 0);
      }
    }
  }
  init();
}

void PetLvUpLayer::ClickPetFree() {
  // An earlier confirm goes first, so that one at most is open and freeDialog refers to it.
  if (auto* old = freeDialog.get()) old->removeFromParent();
  auto dialog = eng::Node::create<PetFreeChildLayer>();
  dialog->initUI(SelectPetsInd);
  addButtonTouch(dialog->btnFreeOK.lock(), {.listener = [this](int) { ClickFree(); }});
  addChild(dialog, 20);
  freeDialog = dialog;
}

void PetLvUpLayer::ClickFree() {
  auto* dialog = freeDialog.get();
  // Without an open confirm nothing is released.
  if (!dialog) return;
  dialog->removeFromParent();
  Progress::instance().pets().PetFree(SelectPetsInd);
  init();
}

}  // namespace game
