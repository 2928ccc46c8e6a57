/*
 * Runs the pet screen: it shows one pet at a time, turns between pets by arrow or swipe, and
 * handles drawing, summoning, sending to fight and the way to levelling. selectPetInd names the
 * shown pet, and the buttons act on it. A turn changes that index first, then slides the pictures,
 * then lets selectClick refill the texts from PetLogic. Draws and summons change the progress
 * first and refresh the widgets after it. A repeating timer moves the egg while idle and is
 * stopped before the screen is left.
 */
#include "screens/pets/pet_layer.h"

#include <cmath>
#include <string>

#include "data/data_manager.h"
#include "engine/action/actions.h"
#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "screens/pets/pet_rows.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "ui/animation_manager.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Marks the slide's own actions, so that a new slide can find and stop them.
constexpr int kSlideTag = 0x5e7;

// Pet numbers start at 1 and are positions in the list: pet 1 is element 0. Anything outside gives
// null. The pointer leads into the live progress data, so a write through it changes the player's
// pet.
PetRecord* petRecord(int64_t pet) {
  auto& pets = Progress::instance().pets().getPetsInfo();
  if (pet < 1 || pet > static_cast<int64_t>(pets.size())) return nullptr;
  return &pets[size_t(pet - 1)];
}

void toast(const std::string& text) { app().addTextDialog(text); }

}  // namespace

PetLayer::PetLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  layout_ = eng::Node::create<PetChildLayer>();
  layout_->initUI();
  addChild(layout_);
  PetChildLayer& ui = *layout_;

  const int64_t shown = Progress::instance().pets().getSelectPetsInd();
  // A stored number outside 1 to kPets falls back to pet 1, which keeps the picture index on the
  // next line in range.
  selectPetInd = shown >= 1 && shown <= kPets ? shown : 1;
  if (auto* pic = ui.HeroBg[size_t(selectPetInd - 1)].get()) pic->setVisible(true);

  addButtonTouch(ui.btnFightOrSummon.lock(), {.listener = [this](int) { ClickPetFightOrSummon(); }});
  addButtonTouch(ui.btnDraw.lock(), {.listener = [this](int) { ClickPetDraw(); }});
  addButtonTouch(ui.btnLvUp.lock(), {.listener = [this](int) { ClickPetLvUp(); }});
  // The arrows cross: the left one brings the next pet in from the right, as a leftward swipe does.
  addButtonTouch(ui.PetLeftBtn.lock(), {.listener = [this](int) { ClickPetRight(); }});
  addButtonTouch(ui.PetRightBtn.lock(), {.listener = [this](int) { ClickPetLeft(); }});

  // The swipe area claims the touches that begin on it but lets the controls under its edges have
  // them too.
  auto area = eng::Node::create();
  area->setContentSize(PetChildLayer::kSwipeArea.size);
  area->setPosition(PetChildLayer::kSwipeArea.origin);
  // The listener belongs to the area itself, so it captures a handle; a shared pointer would make
  // the node keep itself alive.
  eng::Handle<eng::Node> areaHandle = area;
  area->setTouchListener({.onBegan =
                              [this, areaHandle](const eng::Touch& t) {
                                auto* a = areaHandle.get();
                                if (!a) return false;
                                // The touch is tested in the area's own coordinates, edges
                                // included: with a width of 600, a local x of 30 or 600 is taken,
                                // while -10 or 601 is refused.
                                const eng::Vec2 local = a->convertToNodeSpace(t.location);
                                const eng::Size s = a->contentSize();
                                if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
                                TouchBegin = t.location;
                                return true;
                              },
                          .onEnded = [this](const eng::Touch& t) { onSwipe(TouchBegin, t.location); },
                          .swallow = false});
  addChild(area, 1);

  // Fills in the texts for the first time, and so also plays the change sound as the screen opens.
  selectClick(selectPetInd);
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->SetPublicViewState(2);
}

void PetLayer::onEnter() {
  Screen::onEnter();
  // The timer is bound to the screen, which can hold it only once it is made: it starts as the
  // screen is entered, straight after its construction.
  if (!entered_) startEggTimer();
  entered_ = true;
  // Runs on every entry, so the draw button shows the current number of free draws.
  flushLayer();
}

void PetLayer::onExit() {
  stopEggTimer();
  Screen::onExit();
}

void PetLayer::ClickBack() {
  stopEggTimer();
  app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1});
}

// ---- showing a pet ----

void PetLayer::selectClick(int64_t pet) {
  // Refills the texts for a pet but does not set selectPetInd. Callers set that first, because the
  // buttons act on the index and not on the argument given here.
  app().sound().PlayEfSound("ChangeRole");
  PetChildLayer& ui = *layout_;
  PetLogic& pets = Progress::instance().pets();
  if (auto* have = ui.LabNowHaveNum.get()) have->setString(std::to_string(pets.getPetsMaterials()));
  const PetRecord* rec = petRecord(pet);
  if (!rec) return;
  if (auto* name = ui.PetName.get()) name->setText(rec->Name);
  if (auto* lv = ui.PetLv.get()) lv->setText("Lv." + std::to_string(rec->Lv));
  // Owning a pet means holding at least one copy; the same test decides the caption here and the
  // action in ClickPetFightOrSummon.
  const bool owned = rec->Num > 0;
  if (auto* num = ui.PetNum.get()) num->setText(owned ? "X" + std::to_string(rec->Num) : "未拥有");
  if (auto* icon = ui.btnIcon.get())
    icon->setSprite(owned ? PetChildLayer::kFightCaption : PetChildLayer::kSummonCaption);
  if (auto* bar = ui.PetExp.get()) bar->setProgress(petExpFraction(pet, rec->Lv, rec->MaxLv, rec->Exp));
  if (auto* skill = ui.PetSkill.get()) skill->setText(petSkillText(pet, rec->Lv));
  if (auto* grade = ui.PetGrade.get()) grade->setSprite("pic/Ui/Public/Label/Public_Label_" + rec->Grade + ".png");
  // The constructor reads this number back, so it must follow the pet on show.
  pets.setSelectPetsInd(pet);
}

void PetLayer::ClickPetRight(int64_t steps) {
  const int64_t old = selectPetInd;
  // Running past the end lands on pet 1 whatever the overshoot: from the last pet, one step or two
  // both give 1. The negative distance moves the pictures to the left.
  selectPetInd = old + steps > kPets ? 1 : old + steps;
  slide(old, selectPetInd, -kSlide);
  selectClick(selectPetInd);
}

void PetLayer::ClickPetLeft(int64_t steps) {
  const int64_t old = selectPetInd;
  // From pet 1 a step back gives 0, which becomes the last pet.
  selectPetInd = old - steps < 1 ? kPets : old - steps;
  slide(old, selectPetInd, kSlide);
  selectClick(selectPetInd);
}

void PetLayer::slide(int64_t from, int64_t to, double dx) {
  // The pet numbers are captured by value because the slide starts later, when another press may
  // already have changed selectPetInd.
  eng::performWithDelay(this, 0, [this, from, to, dx] {
    PetChildLayer& ui = *layout_;
    // A slide still running would add its move to this one: both pictures start from their place.
    auto start = [](MyImage* pic, eng::Vec2 at) {
      while (pic->getActionByTag(kSlideTag)) pic->stopActionByTag(kSlideTag);
      pic->setVisible(true);
      pic->setPosition(at);
    };
    auto run = [](MyImage* pic, double dx, uint8_t opacity) {
      auto move =
          eng::Spawn::create({eng::MoveBy::create(kSlideTime, {dx, 0}), eng::FadeTo::create(kSlideTime, opacity)});
      move->setTag(kSlideTag);
      pic->runAction(move);
    };
    MyImage* out = ui.HeroBg[size_t(from - 1)].get();
    MyImage* in = ui.HeroBg[size_t(to - 1)].get();
    // When both numbers name the same pet there is nothing to send away, and its picture just
    // slides in. A picture sent away stays visible at opacity 0, so on its return it fades up from
    // there.
    if (out && out != in) {
      start(out, PetChildLayer::kPicturePlace);
      run(out, dx, 0);
    }
    if (in) {
      // The start is offset against the move, so that the move ends exactly on the place. With dx
      // -100 the picture starts at x 870 and stops at 770.
      start(in, PetChildLayer::kPicturePlace - eng::Vec2{dx, 0});
      run(in, dx, 255);
    }
  });
}

void PetLayer::onSwipe(eng::Vec2 from, eng::Vec2 to) {
  const eng::Vec2 d = to - from;
  if (std::hypot(d.x, d.y) <= kSwipeDeadZone) return;
  // A mostly vertical drag is ignored, while an exact diagonal counts as horizontal. Past both
  // tests d.x cannot be 0, so the else branch below is a true leftward swipe, which brings the
  // next pet.
  if (std::abs(d.x) < std::abs(d.y)) return;
  if (d.x > 0) {
    ClickPetLeft();
  } else {
    ClickPetRight();
  }
}

// ---- drawing ----

void PetLayer::ClickPetDraw() {
  PlayerInfoLogic& player = Progress::instance().player();
  const int64_t free = player.getFreePetNum();
  if (free > 0) {
    // The free draw is taken and flushed before the pet is drawn, and a failed draw puts the old
    // count back.
    player.setFreePetNum(free - 1);
    player.flushData();
    if (Progress::instance().pets().DrawPet(true)) {
      openEgg();
    } else {
      // Nothing was drawn: the free draw is still the player's.
      player.setFreePetNum(free);
      player.flushData();
    }
  } else {
    // An earlier confirm is removed first, so that repeated presses never stack two.
    if (auto* old = PetDrawChildLayer_.get()) old->removeFromParent();
    auto dialog = eng::Node::create<PetDrawChildLayer>();
    dialog->initUI();
    addButtonTouch(dialog->btnDrawOK.lock(), {.listener = [this](int) { ClickDraw(); }});
    addChild(dialog, 20);
    PetDrawChildLayer_ = dialog;
  }
  flushLayer();
}

void PetLayer::ClickDraw() {
  auto* dialog = PetDrawChildLayer_.get();
  // The draw needs an open confirm; without one nothing is charged.
  if (!dialog) return;
  dialog->removeFromParent();
  // DrawPet reports whether the draw took place; on false the egg stays shut.
  if (Progress::instance().pets().DrawPet(false)) openEgg();
  // A paid draw may win free draws: the button shows what the next press costs.
  flushLayer();
}

void PetLayer::openEgg() {
  // Restarting the timer around the opening gives the "bk" animation a full kEggTick before EggAct
  // replaces it with "dj".
  stopEggTimer();
  eng::performWithDelay(this, kOpenDelay, [this] {
    auto* effects = AnimationManager::current();
    if (!effects) return;
    for (const char* name : {"OpenPetEgg1Ef", "OpenPetEgg2Ef"}) {
      if (auto burst = effects->getParticleEffect(name)) {
        burst->setPosition(PetChildLayer::kEggEffectSpot);
        // Order 30 puts the burst above the dialogs, which are added at 20.
        addChild(burst, 30);
      }
    }
  });
  app().sound().PlayEfSound("OpenBox");
  if (auto* egg = layout_->PetEggAct.get()) egg->play("bk");
  startEggTimer();
  // The draw may have changed copies or fragments, so the shown pet's texts are read again.
  selectClick(selectPetInd);
}

// ---- summoning, fighting, levelling ----

void PetLayer::ClickPetFightOrSummon() {
  const PetRecord* rec = petRecord(selectPetInd);
  if (!rec) return;
  if (rec->Num > 0) {
    // The name is copied before upTeam runs, so the message does not depend on what that call does
    // to the records.
    const std::string name = rec->Name;
    Progress::instance().pets().upTeam(selectPetInd);
    toast(name + "已出战!");
    return;
  }
  if (auto* old = PetSummonChildLayer_.get()) old->removeFromParent();
  auto dialog = eng::Node::create<PetSummonChildLayer>();
  dialog->initUI(selectPetInd);
  addButtonTouch(dialog->btnSummon.lock(), {.listener = [this](int) { ClickSummon(); }});
  addChild(dialog, 20);
  PetSummonChildLayer_ = dialog;
}

void PetLayer::ClickSummon() {
  auto* dialog = PetSummonChildLayer_.get();
  if (!dialog) return;
  dialog->removeFromParent();
  PetLogic& pets = Progress::instance().pets();
  const PetRow* row = getData<PetRow>(selectPetInd);
  // Type 4 is the one this dialog can settle; for another type it closes without a charge or a
  // message.
  if (row && row->money_Type == 4) {
    PetRecord* rec = petRecord(selectPetInd);
    // Ownership and fragments are checked again at the press, so a pet already held is not paid
    // for twice. An exact amount is enough: 50 fragments at a price of 50 leave 0.
    if (rec && rec->Num == 0 && row->Prop_Price <= pets.getPetsMaterials()) {
      pets.setPetsMaterials(pets.getPetsMaterials() - row->Prop_Price);
      rec->Num = 1;
      // Flushed once, after both the payment and the new copy are in place.
      pets.flushData();
      toast(rec->Name + "召唤成功!");
    } else {
      toast("召唤失败,碎片不足!");
    }
  }
  selectClick(selectPetInd);
}

void PetLayer::ClickPetLvUp() {
  const PetRecord* rec = petRecord(selectPetInd);
  if (!rec || rec->Num <= 0) {
    toast("尚未拥有此宠物!");
    return;
  }
  stopEggTimer();
  // No pet is passed along; selectClick has already recorded the shown one in PetLogic.
  app().gotoLayer("PetLvUpLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2});
}

// ---- the egg and the draw button ----

void PetLayer::startEggTimer() {
  // Stopping first means a restart replaces the running timer and never adds a second.
  stopEggTimer();
  eggTimer_ = schedule([this](double) { EggAct(); }, kEggTick);
}

void PetLayer::stopEggTimer() {
  // An id of 0 stands for no timer, so stopping twice, as when ClickBack is followed by onExit,
  // does nothing more.
  if (eggTimer_ != 0) unschedule(eggTimer_);
  eggTimer_ = 0;
}

void PetLayer::EggAct() {
  if (auto* egg = layout_->PetEggAct.get()) egg->play("dj");
}

void PetLayer::flushLayer() {
  PetChildLayer& ui = *layout_;
  const int64_t free = Progress::instance().player().getFreePetNum();
  if (auto* label = ui.LabDrawFreeNum.get()) {
    label->setText("免费" + std::to_string(free) + "次");
    label->setVisible(free > 0);
  }
  // The opposite of the label's test, so the button shows either the free count or the price: one
  // free draw hides the price, none brings it back.
  if (auto* price = ui.LabDrawNum.get()) price->setVisible(free <= 0);
}

}  // namespace game
