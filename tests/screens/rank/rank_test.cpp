// The ranking screen in the real application through the driver, on the shipped boards, with the
// hub stood in for by a screen that only has a name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/data_manager.h"
#include "progress/player_info_logic.h"
#include "screens/rank/rank_layer.h"
#include "screens/support/screen_fixture.h"
#include "shell/my_app.h"
#include "ui/cm_image_font.h"

namespace game {
namespace {

void addPictures(const std::filesystem::path& res) {
  // The tabs are tapped, so they need a size.
  screens_test::writePicture(res, "Ui/Public/Btn/Public_Btn_014a.png", 200, 70);
  screens_test::writePicture(res, "lmlu.png", 160, 160);  // the spotlight's hole is its tap area
}

class RankTest : public screens_test::ScreenTest {
 protected:
  // The step can be set only once the application has started, and must be set before the ranking
  // screen opens, because that screen decides on entry whether it runs the tutorial.
  void start(int64_t guideStep = -1) {
    startGame({.resources = screens_test::resourcesFor("rank", addPictures),
               .screens = [](MyApp& a) { a.screens().add<RankLayer>("RankLayer"); },
               .standIns = {"MainLayer"}});
    player().setNewGuidStep(guideStep);
    app().gotoLayer("MainLayer");
    d().step(2);
  }

  // Waits out the change of screen before returning, since the tests go on to send taps and keys.
  RankLayer* enterRank() {
    app().gotoLayer("RankLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 3});
    d().stepSeconds(1.5);
    return rank();
  }
  // Null whenever another layer is running, so asserting it also proves that the screen has not
  // been left.
  RankLayer* rank() { return dynamic_cast<RankLayer*>(app().getRunningLayer().get()); }
  bool atHub() { return standInName() == "MainLayer"; }
  // Finds the spotlights by their z-order of 99 among the scene's direct children; each match adds
  // 1 to the count.
  size_t spotlights() {
    size_t n = 0;
    for (auto& c : app().getRunningScene()->children()) n += c->localZOrder() == 99;
    return n;
  }
  // The player's own row is written as 0 whatever its place, the same convention rankWindow uses,
  // so one list shows both the order and where the player stands.
  std::vector<int64_t> listedPlaces() {
    std::vector<int64_t> places;
    for (auto& row : rank()->rows) places.push_back(row->isPlayer ? 0 : row->item.rankVal);
    return places;
  }

  PlayerInfoLogic& player() { return app().progress().player(); }
};

// Both ends are included, so span(5, 9) gives five places; a start beyond the end gives an empty
// list.
std::vector<int64_t> span(int64_t from, int64_t to) {
  std::vector<int64_t> v;
  for (int64_t k = from; k <= to; ++k) v.push_back(k);
  return v;
}

// Joins in the given order without sorting or dropping repeats, so a place listed twice or out of
// order would show up as a difference.
std::vector<int64_t> join(std::initializer_list<std::vector<int64_t>> parts) {
  std::vector<int64_t> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

TEST(RankWindowTest, ListsTheTopThreeAndTheNeighboursOfThePlayer) {
  // Answers that a row exists at whatever place is asked for, so in these cases the limit comes
  // from the row count alone.
  const auto all = [](int64_t) { return true; };
  struct Case {
    int64_t place, rows;
    std::vector<int64_t> listed;
  };
  // The window is five places either side of the player plus the top three. At 9 the neighbours 4
  // to 8 join the top three with no gap or repeat; at 10 they begin at 5 and place 4 drops out.
  // Near the end the lower half shrinks: 95 still has five places after it and 100 has none.
  const std::vector<Case> cases = {
      {1, 100, {0, 2, 3, 4, 5, 6}},
      {1, 4, {0, 2, 3, 4}},
      {9, 100, join({span(1, 8), {0}, span(10, 14)})},
      {10, 100, join({{1, 2, 3}, span(5, 9), {0}, span(11, 15)})},
      {100, 100, join({{1, 2, 3}, span(95, 99), {0}})},
      {95, 100, join({{1, 2, 3}, span(90, 94), {0}, span(96, 100)})},
      {94, 100, join({{1, 2, 3}, span(89, 93), {0}, span(95, 99)})},
  };
  for (const Case& c : cases) EXPECT_EQ(rankWindow(c.place, c.rows, all), c.listed) << "place " << c.place;

  // The stored default place on a board of 100: only the top three and the player.
  const auto upTo100 = [](int64_t k) { return k >= 1 && k <= 100; };
  // The neighbours of 5000, from 4995 on, have no rows and are left out, but the player is still
  // listed last.
  EXPECT_EQ(rankWindow(5000, 100, upTo100), (std::vector<int64_t>{1, 2, 3, 0}));
  // A hole in a board is passed over; the rest of the window stands.
  EXPECT_EQ(rankWindow(10, 100, [](int64_t k) { return k != 7; }), join({{1, 2, 3}, {5, 6, 8, 9}, {0}, span(11, 15)}));
}

TEST_F(RankTest, ShowsTheEndlessBoardFirstWithThePlayersRowAndBarAgreeing) {
  start();
  // The two boards get different places, so a list or bar built from the wrong one cannot pass.
  player().setRank(10);
  player().setCoinsRank(2);
  ASSERT_TRUE(enterRank());
  EXPECT_EQ(rank()->SelectInd, RankTab::Endless);
  EXPECT_EQ(listedPlaces(), join({{1, 2, 3}, span(5, 9), {0}, span(11, 15)}));

  const Rank1Row* first = getData<Rank1Row>(1);
  ASSERT_TRUE(first);
  const RankListItem& top = rank()->rows.front()->item;
  EXPECT_EQ(top.name, first->M);
  EXPECT_EQ(top.rankScore, first->F);
  EXPECT_EQ(top.lv, "Lv." + std::to_string(first->L));
  EXPECT_EQ(top.rankIcon, first->T);

  // The top three and the five neighbours above come first, which puts the player's row at index
  // 8. The bar holds an item of its own, so both are checked against the same values.
  const RankListItem& own = rank()->rows[8]->item;
  const RankListItem& bar = rank()->layout->PlayerUI->item;
  for (const RankListItem* item : {&own, &bar}) {
    EXPECT_EQ(item->rankVal, 10);
    EXPECT_EQ(item->name, player().getName());
    EXPECT_EQ(item->lv, "Lv.1");
    EXPECT_EQ(item->rankIcon, 1);
    EXPECT_EQ(item->rankScore, player().getEndlessMaxPoints());
  }
  EXPECT_TRUE(d().seesText(player().getName()));
}

TEST_F(RankTest, TabsRebuildTheBarAndTheListOnlyOnAChange) {
  start();
  player().setRank(5000);
  player().setCoinsRank(2);
  ASSERT_TRUE(enterRank());
  EXPECT_EQ(listedPlaces(), (std::vector<int64_t>{1, 2, 3, 0}));
  // Kept just for comparison with the list that replaces it, and not dereferenced after the tab
  // changes.
  CommonListLayer* endlessList = rank()->ListLayer.get();

  d().tap(d().designCenter(*rank()->layout->TabBtn3.get()));
  ASSERT_EQ(rank()->SelectInd, RankTab::Coins);
  EXPECT_NE(rank()->ListLayer.get(), endlessList);
  // At place 2 the top three and the neighbours overlap: place 1, the player, then five more from
  // 3 to 7, with 3 listed once.
  EXPECT_EQ(listedPlaces(), join({{1}, {0}, span(3, 7)}));
  EXPECT_EQ(rank()->layout->PlayerUI->item.rankVal, 2);
  EXPECT_EQ(rank()->layout->PlayerUI->item.rankScore, player().getCoins());
  EXPECT_EQ(rank()->rows.front()->item.rankScore, getData<Rank2Row>(1)->F);

  // The tab shown does nothing when pressed again.
  CommonListLayer* coinsList = rank()->ListLayer.get();
  // The pointers are compared rather than the contents, since a needless rebuild would show the
  // same rows.
  RankListRow* coinsBar = rank()->layout->PlayerUI.get();
  d().tap(d().designCenter(*rank()->layout->TabBtn3.get()));
  EXPECT_EQ(rank()->ListLayer.get(), coinsList);
  EXPECT_EQ(rank()->layout->PlayerUI.get(), coinsBar);

  d().tap(d().designCenter(*rank()->layout->TabBtn2.get()));
  EXPECT_EQ(rank()->SelectInd, RankTab::Endless);
  // Each board keeps its own place, so coming back shows 5000 again and not the coin board's 2.
  EXPECT_EQ(rank()->layout->PlayerUI->item.rankVal, 5000);
  EXPECT_EQ(listedPlaces(), (std::vector<int64_t>{1, 2, 3, 0}));
}

TEST_F(RankTest, BackLeavesForTheHub) {
  start();
  ASSERT_TRUE(enterRank());
  d().pressKey(eng::Key::Back);
  EXPECT_TRUE(atHub());
}

TEST_F(RankTest, TheLastTutorialStepHoldsTheScreenUntilBothSpotlightsAreTouched) {
  start(9);
  ASSERT_TRUE(enterRank());
  EXPECT_TRUE(rank()->IsGuid);
  EXPECT_EQ(spotlights(), 1u);

  // Neither the back key nor a tap elsewhere on the screen may leave it or change the tab while
  // the spotlight is up.
  d().pressKey(eng::Key::Back);
  d().tap({640, 200});
  ASSERT_TRUE(rank());
  EXPECT_EQ(rank()->SelectInd, RankTab::Endless);

  // A touch off the hole is swallowed; the one on it moves on to the back button's spotlight.
  d().tap({300, 300});
  EXPECT_EQ(spotlights(), 1u);
  // The count stays at 1 because the second spotlight takes the place of the first; the touch at
  // the end, which now leads to the hub, is what proves the move.
  d().tap({1000, 500});
  EXPECT_EQ(spotlights(), 1u);
  EXPECT_TRUE(rank()->IsGuid);
  d().pressKey(eng::Key::Back);
  ASSERT_TRUE(rank());
  // The step is not advanced by the first spotlight, so leaving the game here would not lose the
  // tutorial's last part.
  EXPECT_EQ(player().getNewGuidStep(), 9);

  d().tap({54, 666});
  d().step(2);
  EXPECT_TRUE(atHub());
  EXPECT_EQ(spotlights(), 0u);
  EXPECT_EQ(player().getNewGuidStep(), -1);
  // Reads the stored data and not the model, so the finished tutorial is shown to have been
  // written out.
  auto saved = app().readData("PlayerInfoData");
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("newGuidStep=-1"), std::string::npos) << *saved;

  // A second visit in the same run must start without the tutorial, with the back key working
  // again.
  ASSERT_TRUE(enterRank());
  EXPECT_FALSE(rank()->IsGuid);
  EXPECT_EQ(spotlights(), 0u);
  d().pressKey(eng::Key::Back);
  EXPECT_TRUE(atHub());
}

}  // namespace
}  // namespace game
