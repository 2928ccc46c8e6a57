// The pet screen and the pet level-up screen in the real application through the driver, on the
// shipped pet tables and draw pool, with the hub stood in for.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_manager.h"
#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "screens/pets/pet_layer.h"
#include "screens/pets/pet_lv_up_layer.h"
#include "screens/support/screen_fixture.h"

namespace game {
namespace {

// Handed to resourcesFor as a callback that adds to the test's resource folder. The arrows are
// tapped through the driver, and a tap needs a button with an extent, hence pictures of a definite
// size.
void addPictures(const std::filesystem::path& res) {
  screens_test::writePicture(res, "Ui/Public/Btn/Public_Btn_08a.png", 200, 70);
  screens_test::writePicture(res, "Ui/Public/Btn/Public_Btn_011a.png", 200, 70);
  screens_test::writePicture(res, "Ui/Public/Btn/Public_Btn_02a.png", 90, 90);
  screens_test::writePicture(res, "Ui/Public/Btn/Public_Btn_03a.png", 90, 90);
}

class PetTest : public screens_test::ScreenTest {
 protected:
  void start() {
    startGame({.resources = screens_test::resourcesFor("pets", addPictures),
               .screens =
                   [](MyApp& a) {
                     a.screens().add<PetLayer>("PetLayer");
                     a.screens().add<PetLvUpLayer>("PetLvUpLayer");
                   },
               .standIns = {"MainLayer"},
               .quiet = [](std::string_view text) { return text.starts_with("armature"); }});
    app().gotoLayer("MainLayer");
    d().step(2);
  }
  PetLayer* enterPets() {
    app().gotoLayer("PetLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2});
    d().stepSeconds(1.5);  // touches wait for the change of screen
    return screen<PetLayer>();
  }
  // The screen is opened with an empty argument and learns its pet from the model, so the
  // selection must be set before the change. Two frames are enough because the tests call its
  // Click methods directly and send no touches.
  PetLvUpLayer* enterLevels(int64_t pet) {
    pets().setSelectPetsInd(pet);
    app().gotoLayer("PetLvUpLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2});
    d().step(2);
    return screen<PetLvUpLayer>();
  }
  PetLogic& pets() { return app().progress().pets(); }
  PlayerInfoLogic& player() { return app().progress().player(); }
  // Pets count from 1 and the list from 0, so pet(2) is element 1. There is no range check, and 0
  // would wrap to a huge index. The result is a reference, so an assignment to it changes the
  // model itself.
  PetRecord& pet(int64_t i) { return pets().getPetsInfo()[size_t(i - 1)]; }
  // Reaches the amount by adding the difference, which is negative when there are too many: going
  // from 100 to 19 adds -81.
  void setDiamonds(int64_t n) { player().addDiamonds(n - player().getDiamonds()); }
};

TEST_F(PetTest, AFreshModelShowsPetOneOwnedAndTheOthersToSummon) {
  start();
  auto* s = enterPets();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->layout().PetNum->text(), "X1");
  EXPECT_EQ(s->layout().PetLv->text(), "Lv.1");
  EXPECT_EQ(s->layout().PetExp->fgVl, 0);
  s->ClickPetRight();
  EXPECT_EQ(s->selectPetInd, 2);
  EXPECT_EQ(s->layout().PetNum->text(), "未拥有");
  // The selection is held both by the screen and by the model. The level-up screen reads the
  // model, so the two must move together.
  EXPECT_EQ(pets().getSelectPetsInd(), 2);
}

TEST_F(PetTest, SwipesPastTheDeadZoneTurnTheCarouselAlongTheirLongerSide) {
  start();
  auto* s = enterPets();
  ASSERT_TRUE(s);
  const eng::Vec2 from{770, 410};
  struct Case {
    eng::Vec2 move;
    int64_t shown;  // starting from pet 1
  };
  // A move of 10 is still inside the dead zone and 11 is past it. Rightward brings the previous
  // pet, wrapping from 1 to 4, and leftward the next. At 30 by 30 the tie counts as horizontal,
  // while 10 by 40 is mainly vertical and turns nothing.
  const Case cases[] = {
      {{10, 0}, 1},  {{-10, 0}, 1},  {{11, 0}, 4},  {{-11, 0}, 2},
      {{30, 30}, 4}, {{-30, 30}, 2}, {{10, 40}, 1}, {{-5, -60}, 1},
  };
  for (const Case& c : cases) {
    // Puts the carousel back to pet 1, so that the outcome of one case does not carry over into
    // the next.
    s->selectClick(1);
    s->selectPetInd = 1;
    d().swipe(from, from + c.move, 5);
    d().step(2);
    EXPECT_EQ(s->selectPetInd, c.shown) << c.move.x << "," << c.move.y;
  }
  // Begun outside the area: nothing.
  s->selectPetInd = 1;
  // The same 100 units to the left would bring pet 2 if begun inside the area, so the starting
  // point alone makes the difference.
  d().swipe({300, 600}, {200, 600}, 5);
  EXPECT_EQ(s->selectPetInd, 1);
  // The arrows cross: the left one brings the next pet.
  tapOn(s->layout().PetLeftBtn.get());
  EXPECT_EQ(s->selectPetInd, 2);
  // Two presses go from 2 back to 1 and then wrap to 4.
  tapOn(s->layout().PetRightBtn.get());
  tapOn(s->layout().PetRightBtn.get());
  EXPECT_EQ(s->selectPetInd, 4);
  // The area lies over the arrow's inner edge and lets the arrow have the tap.
  d().tap({480, 410});
  // From 4 the next pet wraps round to 1, which is the left arrow's doing.
  EXPECT_EQ(s->selectPetInd, 1);
}

TEST_F(PetTest, APaidDrawThatWinsFreeDrawsShowsTheFreeDrawAtOnce) {
  start();
  setDiamonds(100000);
  auto* s = enterPets();
  ASSERT_TRUE(s);
  // Sums the copies over all pets, because the draw decides which pet comes.
  auto copies = [this] {
    int64_t n = 0;
    for (const PetRecord& p : pets().getPetsInfo()) n += p.Num;
    return n;
  };
  bool wonPet = false;
  // The draw is random, so the loop runs until a free draw turns up, with 200 as the limit. At 20
  // diamonds a draw that costs at most 4000 of the 100000, so no draw is refused for lack of
  // diamonds.
  for (int i = 0; i < 200 && player().getFreePetNum() == 0; ++i) {
    const int64_t before = copies();
    s->ClickPetDraw();
    // A paid draw takes two calls: the first opens the dialog and the second confirms and closes
    // it. An empty handle after the first call would mean a free draw.
    ASSERT_TRUE(s->PetDrawChildLayer_.get());
    s->ClickDraw();
    EXPECT_FALSE(s->PetDrawChildLayer_.get());
    // A drawn pet is one copy, credited once.
    ASSERT_LE(copies() - before, 1);
    wonPet = wonPet || copies() > before;
  }
  EXPECT_TRUE(wonPet);
  ASSERT_GT(player().getFreePetNum(), 0) << "the pool never gave a free draw";
  EXPECT_TRUE(s->layout().LabDrawFreeNum->isVisible());
  EXPECT_FALSE(s->layout().LabDrawNum->isVisible());

  // The free draw goes without a dialog and pays 0 diamonds, told as a gain of 0.
  d().stepSeconds(3);  // the paid draws' toasts have gone
  // Read after the wait and right before the press, so the comparison below covers this one draw.
  const int64_t diamonds = player().getDiamonds();
  const int64_t free = player().getFreePetNum();
  s->ClickPetDraw();
  EXPECT_FALSE(s->PetDrawChildLayer_.get());
  EXPECT_EQ(player().getDiamonds(), diamonds);
  d().step(10);
  EXPECT_TRUE(d().seesText("获得钻石：0"));
  // Equality is allowed, because the pool that a free draw takes from can itself give a free draw.
  EXPECT_LE(player().getFreePetNum(), free);
}

TEST_F(PetTest, APaidDrawCostsTwentyDiamondsAndIsRefusedWithNineteen) {
  start();
  auto* s = enterPets();
  ASSERT_TRUE(s);
  // One diamond short of the price, which pins the limit from below; the 20 further down pin it
  // from above.
  setDiamonds(19);
  const int64_t fragments = pets().getPetsMaterials();
  s->ClickPetDraw();
  s->ClickDraw();
  EXPECT_EQ(player().getDiamonds(), 19);
  // Fragments are compared as well as diamonds, so a refused draw can neither charge nor hand
  // anything out.
  EXPECT_EQ(pets().getPetsMaterials(), fragments);
  EXPECT_TRUE(s->eggTicking());

  setDiamonds(20);
  s->ClickPetDraw();
  s->ClickDraw();
  EXPECT_EQ(player().getDiamonds(), 0);
}

TEST_F(PetTest, ASummonTakesExactlyItsPriceInFragmentsOrNothing) {
  start();
  auto* s = enterPets();
  ASSERT_TRUE(s);
  // Taken from the shipped table, so the test follows a change of price.
  const int64_t price = getData<PetRow>(2)->Prop_Price;
  s->ClickPetRight();
  // The dialog still opens with one fragment too few; the refusal comes at the confirmation and
  // leaves both the copies and the fragments as they were.
  pets().setPetsMaterials(price - 1);
  s->ClickPetFightOrSummon();
  s->ClickSummon();
  EXPECT_EQ(pet(2).Num, 0);
  EXPECT_EQ(pets().getPetsMaterials(), price - 1);

  pets().setPetsMaterials(price);
  s->ClickPetFightOrSummon();
  s->ClickSummon();
  EXPECT_EQ(pet(2).Num, 1);
  EXPECT_EQ(pets().getPetsMaterials(), 0);
  EXPECT_EQ(s->layout().PetNum->text(), "X1");
  // A summon does not send the pet to fight; the button then does.
  EXPECT_EQ(pets().getFightPetsInd(), 1);
  // The same button does two things: for a pet without copies it leads to the summon dialog, for
  // an owned one it sends the pet to fight at once, with no confirmation.
  s->ClickPetFightOrSummon();
  EXPECT_EQ(pets().getFightPetsInd(), 2);
}

TEST_F(PetTest, TheEggStopsTickingOnceTheScreenIsLeft) {
  start();
  auto* s = enterPets();
  ASSERT_TRUE(s && s->eggTicking());
  // The raw pointer must not be used after the change of screen. The handle can be asked safely,
  // as it turns empty once the layer is gone.
  eng::Handle<PetLayer> h = s->handle<PetLayer>();
  s->ClickPetLvUp();
  d().step(2);
  EXPECT_FALSE(h.get());
  ASSERT_TRUE(screen<PetLvUpLayer>());
  screen<PetLvUpLayer>()->ClickBack();
  d().step(2);
  ASSERT_TRUE(screen<PetLayer>());
  // A pet not owned has no level-up screen.
  screen<PetLayer>()->ClickPetRight();
  screen<PetLayer>()->ClickPetLvUp();
  d().step(2);
  EXPECT_TRUE(screen<PetLayer>());
}

TEST_F(PetTest, TheLevelUpButtonShowsWhatAPressCharges) {
  start();
  // Enough of both currencies for the whole climb; a press refused for lack of them would charge
  // nothing and fail the comparison with the shown price.
  player().addCoins(10000000);
  setDiamonds(100000);
  auto* s = enterLevels(1);
  ASSERT_TRUE(s);
  while (pet(1).Lv < pet(1).MaxLv) {
    // Level, shown price and balances are all read before the press, because the press moves the
    // label on to the next price. The level before the press decides the currency: from
    // kDiamondLevel on it is diamonds, below it coins.
    const int64_t lv = pet(1).Lv;
    const bool diamonds = lv >= PetLvUpLayer::kDiamondLevel;
    const int64_t shown = std::stoll(s->layout().PetLvUpNum->getString());
    const int64_t coins = player().getCoins();
    const int64_t gems = player().getDiamonds();
    s->ClickLvUp();
    if (diamonds) {
      // ASSERT ends the test at the first wrong charge. Were the level to stop rising, this is
      // also what would end the loop.
      ASSERT_EQ(gems - player().getDiamonds(), shown) << "level " << lv;
    } else {
      ASSERT_EQ(coins - player().getCoins(), shown) << "level " << lv;
    }
  }
  EXPECT_EQ(pet(1).Grade, "S");
  EXPECT_FALSE(s->layout().btnLvUp->isVisible());
  EXPECT_TRUE(s->layout().PetMaxLv->isVisible());
  EXPECT_EQ(s->layout().btnFree->position(), PetLvUpChildLayer::kFreeBtnTopSpot);
}

TEST_F(PetTest, AReleaseNeedsASpareCopy) {
  start();
  auto* s = enterLevels(1);
  ASSERT_TRUE(s);
  const int64_t fragments = pets().getPetsMaterials();
  // With a single copy the dialog opens all the same; the confirmation closes it and releases
  // nothing.
  s->ClickPetFree();
  ASSERT_TRUE(s->freeDialog.get());
  s->ClickFree();
  EXPECT_FALSE(s->freeDialog.get());
  EXPECT_EQ(pet(1).Num, 1);
  EXPECT_EQ(pets().getPetsMaterials(), fragments);

  // Written straight into the model, behind the screen's back, so the label checked at the end
  // shows that the release itself refreshes it: 3 copies less 1 gives "2".
  pet(1).Num = 3;
  s->ClickPetFree();
  s->ClickFree();
  EXPECT_EQ(pet(1).Num, 2);
  EXPECT_EQ(pets().getPetsMaterials(), fragments + getData<PetRow>(1)->pet_drop);
  EXPECT_EQ(s->layout().PetNowHaveNum->getString(), "2");
}

}  // namespace
}  // namespace game
