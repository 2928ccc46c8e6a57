/*
 * Covers owning, drawing, releasing and levelling pets, together with the coins, diamonds and
 * fragments that these move. Pets are addressed by number in calls but by position in the list, so
 * pet 1 is entry 0. A refused action must leave balances, copies and experience as they were. Each
 * test starts with 1000 coins, 100 diamonds and one copy of pet 1.
 */
#include "progress_fixture.h"

namespace game::test {
namespace {

using PetTest = ProgressTest;

TEST_F(PetTest, ANewSaveOwnsPetOne) {
  const auto& pets = this->pets().getPetsInfo();
  // Pets not owned are listed too, with a count of 0, so a list of four does not mean four pets
  // owned.
  ASSERT_EQ(pets.size(), 4u);
  EXPECT_EQ(pets[0].Num, 1);
  EXPECT_EQ(pets[0].Grade, "C");
  EXPECT_EQ(pets[0].Name, "大眼");
  EXPECT_EQ(pets[1].Num, 0);
  EXPECT_EQ(pets[1].Grade, "B");
  EXPECT_EQ(pets[3].Name, "图图");
  EXPECT_FALSE(this->pets().upTeam(5));
  EXPECT_EQ(this->pets().getFightPetsInd(), 1);
  EXPECT_EQ(this->pets().getLv(0), 1);
}

TEST_F(PetTest, Fragments) {
  EXPECT_TRUE(pets().addPetsMaterials(30));
  EXPECT_TRUE(feedback_.toasted("获得宠物碎片：30"));
  EXPECT_TRUE(pets().addPetsMaterials(-30));
  EXPECT_TRUE(feedback_.toasted("消耗宠物碎片：30"));
  EXPECT_FALSE(pets().addPetsMaterials(-1));
  EXPECT_TRUE(feedback_.toasted("宠物碎片不足！"));
  EXPECT_EQ(pets().getPetsMaterials(), 0);
}

TEST_F(PetTest, ADrawnPetIsAddedOnceWhateverItsCount) {
  // Group 19: pet 2 (count 3) or 10 fragments. Draw until the pet comes.
  int petsDrawn = 0;
  int64_t fragments = 0;
  // The pet weighs 1 against 3 for the fragments, so twenty draws would all miss it only about
  // 0.3% of the time.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(pets().DrawPet(true));
    const RewardItem& shown = feedback_.dialogs.back().at(0);
    if (shown.type == RewardType::Pet) {
      ++petsDrawn;
      EXPECT_EQ(shown.count, 3) << "shown as drawn";
    } else {
      fragments += shown.count;
    }
  }
  // Without at least one pet drawn, the count check below would compare 0 with 0.
  ASSERT_GT(petsDrawn, 0);
  // Each draw adds one copy although the dialog shows 3: two such draws leave 2, not 6.
  EXPECT_EQ(pets().getPetsInfo()[1].Num, petsDrawn);
  EXPECT_EQ(pets().getPetsMaterials(), fragments);
  EXPECT_EQ(player().getDiamonds(), 100) << "free draws";
  EXPECT_TRUE(feedback_.toasted("获得钻石：0")) << "a free draw pays 0 diamonds and says so";
}

TEST_F(PetTest, APaidDrawCostsTwentyDiamondsOrIsRefused) {
  ASSERT_TRUE(pets().DrawPet(false));
  EXPECT_EQ(player().getDiamonds(), 80);
  // Leaves 19 diamonds, one short of the price of a draw.
  player().addDiamonds(-61);
  feedback_.clear();
  EXPECT_FALSE(pets().DrawPet(false));
  EXPECT_TRUE(feedback_.dialogs.empty());
  EXPECT_EQ(player().getDiamonds(), 19);
}

TEST_F(PetTest, AnEmptyDrawPoolChargesNothing) {
  // With no entry to pick, the paid draw must fail with all 100 diamonds still there.
  writeTable("drop.data", "[]");
  EXPECT_FALSE(pets().DrawPet(false));
  EXPECT_EQ(player().getDiamonds(), 100);
}

TEST_F(PetTest, ReleasingSpareCopies) {
  pets().addPet(2);
  pets().addPet(2);
  pets().addPet(2);
  // Releasing one of three copies leaves two and pays 8 fragments. A last copy is kept, and a pet
  // with no copies gets a different message.
  pets().PetFree(2);
  EXPECT_EQ(pets().getPetsInfo()[1].Num, 2);
  EXPECT_EQ(pets().getPetsMaterials(), 8);
  EXPECT_TRUE(feedback_.toasted("放生了吞天获得8个宠物碎片"));
  pets().PetFree(1);
  EXPECT_TRUE(feedback_.toasted("只有一只宠物不能放生!"));
  pets().PetFree(3);
  EXPECT_TRUE(feedback_.toasted("没有宠物可以放生!"));
  EXPECT_EQ(pets().getPetsInfo()[0].Num, 1);
}

TEST_F(PetTest, TheShownPriceIsWhatALevelUpCharges) {
  // Level 1: the level-1 row's 100 coins; 10 experience of the 20 needed.
  const auto price = pets().getUpLvCost(1);
  ASSERT_TRUE(price);
  EXPECT_EQ(*price, (Price{Currency::Coins, 100}));
  EXPECT_EQ(pets().upLv(1), PetLevelUp::ExpGained);
  EXPECT_EQ(player().getCoins(), 900);
  EXPECT_EQ(pets().getPetsInfo()[0].Exp, 10);
  restart();
  EXPECT_EQ(pets().getPetsInfo()[0].Exp, 10) << "the experience is kept";
  // The second payment brings the experience to 10 + 10 = 20, which is the whole need of level 1:
  // the level rises, the experience returns to 0 and the price moves on to the next row.
  EXPECT_EQ(pets().upLv(1), PetLevelUp::LevelGained);
  EXPECT_EQ(pets().getLv(1), 2);
  EXPECT_EQ(pets().getPetsInfo()[0].Exp, 0);
  EXPECT_EQ(*pets().getUpLvCost(1), (Price{Currency::Coins, 200}));
}

TEST_F(PetTest, TheLastLevelIsBoughtWithDiamonds) {
  // Sets the level directly to reach the last step. There one payment of 50 diamonds gives the
  // level at once, with no experience stage between, and level 31 then has no price at all.
  pets().getPetsInfo()[0].Lv = 30;
  EXPECT_EQ(*pets().getUpLvCost(1), (Price{Currency::Diamonds, 50}));
  EXPECT_EQ(pets().upLv(1), PetLevelUp::LevelGained);
  EXPECT_EQ(player().getDiamonds(), 50);
  EXPECT_EQ(pets().getLv(1), 31);
  EXPECT_EQ(pets().getPetsInfo()[0].Grade, "S");
  EXPECT_FALSE(pets().getUpLvCost(1));
  EXPECT_EQ(pets().upLv(1), PetLevelUp::Refused);
  EXPECT_TRUE(feedback_.toasted("宠物已满级！"));
}

TEST_F(PetTest, ARefusedPaymentChangesNothing) {
  // Leaves 50 coins against a price of 100. The refusal must come before any experience is added.
  player().addCoins(-950);
  EXPECT_EQ(pets().upLv(1), PetLevelUp::Refused);
  EXPECT_EQ(pets().getPetsInfo()[0].Exp, 0);
  // A number beyond the four pets gives the same Refused as a lack of coins.
  EXPECT_EQ(pets().upLv(9), PetLevelUp::Refused);
}

}  // namespace
}  // namespace game::test
