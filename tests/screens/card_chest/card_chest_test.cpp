// The card-flip chest through the driver: the grade's drop lists, the deal of the cards, the free
// card credited at its tap, buying cards one by one or all at once, and the refusals, on a chest
// table and drop groups of our own with one item each.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/data_manager.h"
#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/team_logic.h"
#include "screens/card_chest/open_box_layer.h"
#include "screens/support/screen_fixture.h"
#include "shell/my_app.h"

namespace game {
namespace {

using screens_test::writePicture;

// Groups 90 to 96 hold one item each: 100 coins; fight item 3002 (1200 coins); 10 fragments as an
// item (200 coins); hero 2 (10000 coins); 5 fragments as a currency (100 coins); 2 free draws (40
// diamonds); pet 2 (200 fragments). Group 89 is empty.
constexpr const char* kGroups[] = {"99,1,100", "2,3002,1", "2,5001,10", "5,1002,1", "99,4,5", "99,5,2", "4,2,1"};
constexpr const char* kBoxes = R"([
{"id":1,"Score_type":"C","Box_drop":"90-1","box_drops":"91-1|92-1|94-1"},
{"id":2,"Score_type":"B","Box_drop":"94-1","box_drops":"95-1"},
{"id":3,"Score_type":"A","Box_drop":"89-1","box_drops":"93-1|96-1|95-1"}
])";

void addTables(const std::filesystem::path& res) {
  std::ofstream(res / "fileData" / "Box.data", std::ios::trunc) << kBoxes;
  std::ifstream in(res / "fileData" / "drop.data");
  std::string drops((std::istreambuf_iterator<char>(in)), {});
  in.close();
  int64_t id = std::count(drops.begin(), drops.end(), '{') + 1;
  drops.erase(drops.find_last_of(']'));
  int64_t group = 90;
  for (const char* g : kGroups) {
    std::string f = g;
    const auto a = f.find(','), b = f.rfind(',');
    drops += ",{\"id\":" + std::to_string(id++) + ",\"drop_id\":" + std::to_string(group++) +
             ",\"drop_type\":" + f.substr(0, a) + ",\"drop_propId\":" + f.substr(a + 1, b - a - 1) +
             ",\"drop_num\":" + f.substr(b + 1) + ",\"drop_mul\":10}";
  }
  drops += "]";
  std::ofstream(res / "fileData" / "drop.data", std::ios::trunc) << drops;
  writePicture(res, "Ui/giftLayer/giftLayer_Dialog_028b.png", 200, 280);
  writePicture(res, "Ui/giftLayer/giftLayer_Dialog_028a.png", 200, 280);
  for (const char* b : {"08a", "08b", "016a", "016b", "012a", "012b"})
    writePicture(res, std::string("Ui/Public/Btn/Public_Btn_") + b + ".png", 200, 84);
}

RewardItem item(RewardType type, int64_t id, int64_t count = 1) { return {.type = type, .id = id, .count = count}; }

TEST(CardDeal, TheTurnedCardIsFreeAndTheLastPricedPickCountsTwice) {
  const RewardItem f = item(RewardType::Currency, 1), p1 = item(RewardType::FightProp, 3001),
                   p2 = item(RewardType::FightProp, 3002), p3 = item(RewardType::FightProp, 3003);
  struct Case {
    int k;
    std::array<RewardItem, 4> cards;
  };
  for (const Case& c :
       {Case{1, {f, p2, p3, p3}}, Case{2, {p1, f, p3, p3}}, Case{3, {p1, p2, f, p3}}, Case{4, {p1, p2, p3, f}}}) {
    const auto dealt = dealCards(c.k, f, {p1, p2, p3});
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(dealt[i], c.cards[i]) << "card " << c.k << " turned, card " << i + 1;
  }
  // Too few picks: the cards without one hold nothing.
  const auto few = dealCards(1, std::nullopt, {p1});
  EXPECT_FALSE(few[0]);
  EXPECT_EQ(few[1], p1);
  EXPECT_FALSE(few[2]);
  EXPECT_FALSE(few[3]);
  EXPECT_FALSE(dealCards(2, f, {})[0]);
}

class CardChestTest : public screens_test::ScreenTest {
 protected:
  void start(ScreenArg grade, int64_t coins = 1100) {
    startGame({.resources = screens_test::resourcesFor("card-chest", addTables),
               .screens = [](MyApp& a) { a.screens().add<OpenBoxLayer>("OpenBoxLayer"); },
               .standIns = {"MainLayer"}});
    player().addCoins(coins - player().getCoins());
    app().gotoLayer("OpenBoxLayer", grade);
    d().step(2);
    ASSERT_TRUE(chest());
  }
  OpenBoxLayer* chest() { return screen<OpenBoxLayer>(); }
  OpenBoxChildLayer& view() { return *chest()->childLayer.get(); }
  eng::Button* card(int i) { return view().TabBtn[static_cast<size_t>(i - 1)].get(); }
  eng::Button* buyButton(int i) { return view().GetBtn[static_cast<size_t>(i - 1)].get(); }
  PlayerInfoLogic& player() { return app().progress().player(); }
  int64_t fragments() { return app().progress().pets().getPetsMaterials(); }
  void turnedFaces() { d().stepSeconds(1.5); }
};

TEST_F(CardChestTest, TheGradeChoosesItsRowAndAnyOtherFallsBack) {
  start(int64_t{3});
  EXPECT_EQ(chest()->Grade, "A");
  EXPECT_EQ(chestDropLists("B").priced, "95-1");
  for (std::optional<std::string> g : {std::optional<std::string>{}, std::optional<std::string>{"SSS"}}) {
    EXPECT_EQ(chestDropLists(g).free, "7-1");
    EXPECT_EQ(chestDropLists(g).priced, "20-1|21-1|22-1");
  }
  TearDown();
  start({});
  EXPECT_FALSE(chest()->Grade);
  // Back before turning gives nothing.
  const int64_t coins = player().getCoins();
  tapOn(view().btnBack.get());
  d().step(2);
  EXPECT_EQ(standInName(), "MainLayer");
  EXPECT_EQ(player().getCoins(), coins);
}

TEST_F(CardChestTest, OneCardTurnsFreeAndIsCreditedAtTheTap) {
  start(int64_t{1});
  // A press shows no face.
  d().press(d().designCenter(*card(2)));
  EXPECT_FALSE(card(2)->isHighlighted());
  // Two fingers on two cards: one free card.
  d().press(d().designCenter(*card(3)), 1);
  d().release(d().designCenter(*card(2)));
  d().release(d().designCenter(*card(3)), 1);
  EXPECT_EQ(chest()->ind, 2);
  EXPECT_EQ(player().getCoins(), 1200);
  EXPECT_TRUE(view().takeAllBtn->isVisible());
  // The cards take no more taps.
  tapOn(card(1));
  chest()->clickTabBtn(1);
  EXPECT_EQ(chest()->ind, 2);
  EXPECT_EQ(player().getCoins(), 1200);

  // Card 2 was free; 1, 3 and 4 hold p1, p3 and p3 with their prices.
  EXPECT_EQ(chest()->cards[0].pick->id, 3002);
  EXPECT_EQ(chest()->cards[2].pick->id, 4);
  EXPECT_EQ(chest()->cards[3].pick->id, 4);
  EXPECT_EQ(view().PriceLab[0]->text(), "1200");
  EXPECT_EQ(view().PriceLab[3]->text(), "100");
  EXPECT_FALSE(buyButton(1)->isVisible());
  turnedFaces();
  EXPECT_TRUE(buyButton(1)->isVisible());
  EXPECT_FALSE(buyButton(2)->isVisible());
  EXPECT_DOUBLE_EQ(card(2)->scaleX(), 1.2);
  EXPECT_DOUBLE_EQ(card(1)->scaleX(), 1);
  // Leaving keeps the free item.
  chest()->ClickBack();
  d().step(2);
  EXPECT_EQ(player().getCoins(), 1200);
}

TEST_F(CardChestTest, ABuyChargesItsPriceOnceAndARefusalChangesNothing) {
  start(int64_t{1});
  tapOn(card(4));
  turnedFaces();
  ASSERT_EQ(player().getCoins(), 1200);
  const int64_t startFragments = fragments();
  // Card 1 costs 1200 coins: refused, nothing changes.
  player().addCoins(-100);
  tapOn(buyButton(1));
  EXPECT_EQ(player().getCoins(), 1100);
  EXPECT_TRUE(buyButton(1)->isVisible());
  // Card 2 holds 10 fragments for 200 coins, card 3 five for 100.
  tapOn(buyButton(2));
  EXPECT_EQ(player().getCoins(), 900);
  EXPECT_EQ(fragments(), startFragments + 10);
  EXPECT_FALSE(buyButton(2)->isVisible());
  tapOn(buyButton(2));
  chest()->clickGetBtn(2);
  EXPECT_EQ(player().getCoins(), 900);
  EXPECT_EQ(fragments(), startFragments + 10);
  // The fragments of the currency card are credited too.
  tapOn(buyButton(3));
  EXPECT_EQ(player().getCoins(), 800);
  EXPECT_EQ(fragments(), startFragments + 15);
}

TEST_F(CardChestTest, TakeAllBuysWhatCanBePaidAndThenTheBuyButtonsRest) {
  start(int64_t{1});
  tapOn(card(4));
  const int64_t startFragments = fragments();
  // At once, before the faces show: 1200 coins in hand for 1200 + 200 + 100.
  tapOn(view().takeAllBtn.get());
  EXPECT_EQ(chest()->ind, OpenBoxLayer::kTakeAll);
  EXPECT_EQ(player().getCoins(), 1200 - 1200);
  EXPECT_EQ(player().getDiamonds(), 100);
  // Card 1 paid, cards 2 and 3 refused: each refusal says so.
  d().step(10);
  EXPECT_EQ(d().texts("获取失败").size(), 2u);
  EXPECT_FALSE(view().takeAllBtn->isVisible());
  EXPECT_FALSE(view().Label->isVisible());
  turnedFaces();
  // The faces come with their buy buttons, which no longer react.
  EXPECT_TRUE(buyButton(2)->isVisible());
  player().addCoins(1000);
  tapOn(buyButton(2));
  chest()->clickGetBtn(2);
  EXPECT_EQ(player().getCoins(), 1000);
  EXPECT_EQ(fragments(), startFragments);
}

TEST_F(CardChestTest, ATakeAllWithEveryChargeRefusedLeavesAllAsItWas) {
  start(int64_t{1}, 0);
  tapOn(card(4));
  turnedFaces();
  ASSERT_EQ(player().getCoins(), 100);
  player().addCoins(-100);
  tapOn(view().takeAllBtn.get());
  EXPECT_TRUE(view().takeAllBtn->isVisible());
  EXPECT_TRUE(view().Label->isVisible());
  player().addCoins(100);
  tapOn(buyButton(3));
  EXPECT_EQ(player().getCoins(), 0);
}

TEST_F(CardChestTest, AnOwnedHeroIsNotChargedAndMissingPicksShowNothing) {
  start(int64_t{3}, 20000);
  app().progress().team().BuyHero(2);
  app().progress().pets().addPetsMaterials(500 - fragments());
  const int64_t diamonds = player().getDiamonds();
  tapOn(card(4));
  turnedFaces();
  // No free pick: nothing is credited and the turned card shows no item.
  EXPECT_EQ(player().getCoins(), 20000);
  EXPECT_FALSE(chest()->cards[3].pick);
  // Hero 2 is owned: its card charges nothing, alone or in the take-all.
  tapOn(buyButton(1));
  EXPECT_EQ(player().getCoins(), 20000);
  tapOn(view().takeAllBtn.get());
  EXPECT_EQ(player().getCoins(), 20000);
  // The pet card took fragments, the free-draw card diamonds.
  EXPECT_EQ(fragments(), 300);
  EXPECT_EQ(player().getDiamonds(), diamonds - 40);
  EXPECT_EQ(player().getFreePetNum(), 2);
  TearDown();

  // One priced pick: turning card 1 gives card 2 that pick, and cards 3 and 4 nothing to buy.
  start(int64_t{2});
  const int64_t startFragments = fragments();
  tapOn(card(1));
  turnedFaces();
  EXPECT_EQ(fragments(), startFragments + 5);
  EXPECT_TRUE(buyButton(2)->isVisible());
  EXPECT_FALSE(buyButton(3)->isVisible());
  EXPECT_FALSE(buyButton(4)->isVisible());
  EXPECT_FALSE(chest()->cards[2].pick);
}

}  // namespace
}  // namespace game
