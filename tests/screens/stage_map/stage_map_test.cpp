// The stage map in the real application through the driver, on the shipped tables and placeholder
// pictures sized so that the look of a button (plain or boss, and its state) and of a star can be
// told apart. The hub, the shop and the fight screen are stood in for.

#include <gtest/gtest.h>

#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/stage_map/copy_map_child_layer.h"
#include "screens/stage_map/copy_map_layer.h"
#include "screens/support/screen_fixture.h"
#include "ui/common_list_layer.h"

namespace game {
namespace {

using screens_test::writePicture;

// Button pictures by width: plain 100, 101, 102 and boss 120, 121, 122 (normal, pressed, disabled).
void addPictures(const std::filesystem::path& res) {
  const char* states = "abc";
  for (int i = 0; i < 3; ++i) {
    writePicture(res, std::string("Ui/CopyLayer/CopyLayer_dian_01") + states[i] + ".png", 100 + i, 100);
    writePicture(res, std::string("Ui/CopyLayer/CopyLayer_dian_03") + states[i] + ".png", 120 + i, 110);
  }
  writePicture(res, CopyMapChildLayer::kStarLit, 30, 30);
  writePicture(res, CopyMapChildLayer::kStarUnlit, 26, 26);
  writePicture(res, "Ui/CopyLayer/CopyLayer_xing_03.png", 90, 90);
  writePicture(res, "lmlu.png", 160, 160);  // the spotlight's hole is its tap area
  // The top bar, so that its icons and back button can be tapped.
  for (const char* p : {"pic/Ui/Public/Btn/Public_Btn_06a.png", "pic/Icon/public/Public_icon_tili.png",
                        "pic/Icon/public/Public_icon_jinbi.png", "pic/Ui/Public/Dialog/Public_Dialog_018.png"})
    writePicture(res, p, 60, 60);
}

class StageMapTest : public screens_test::ScreenTest {
 protected:
  void start(std::vector<int64_t> reached = {0}, int64_t guideStep = -1) {
    startGame({.resources = screens_test::resourcesFor("stage_map", addPictures),
               .screens =
                   [](MyApp& a) {
                     a.screens().add<CopyMapLayer>("CopyMapLayer");
                     a.setTopBarFactory(makeTopBar);
                   },
               .standIns = {"MainLayer", "FightLayer", "RechargeLayer"}});
    player().setNewGuidStep(guideStep);
    map().getCopyPointList() = std::move(reached);
    openMap();
  }
  void openMap() {
    app().gotoLayer("CopyMapLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2});
    d().stepSeconds(0.6);  // past the page change, and the back key is heard from 0.5 s
    ASSERT_TRUE(mapScreen());
  }
  CopyMapLayer* mapScreen() { return screen<CopyMapLayer>(); }
  PlayerInfoLogic& player() { return PlayerInfoLogic::getInstance(); }
  CopyMapLogic& map() { return CopyMapLogic::getInstance(); }

  CopyPage* page(int p) { return dynamic_cast<CopyPage*>(mapScreen()->list()->item(p)); }
  eng::Button* stageButton(int64_t s) {
    return page(int(pageOfStage(s)))->PointBtn(s - firstStageOf(pageOfStage(s)) + 1);
  }
  int litStars(int64_t s) {
    const auto& point = page(int(pageOfStage(s)))->points[size_t(s - firstStageOf(pageOfStage(s)))];
    int n = 0;
    for (const auto& star : point.stars) n += star->contentSize().width == 30;
    return n;
  }
  // The width of the picture the button shows in its present state.
  static double shownWidth(eng::Button& b) { return b.children().front()->contentSize().width; }
  void swipeToNextPage() {
    d().swipe({1000, 400}, {600, 400});
    d().stepSeconds(0.5);
  }
  void closeRewardDialog() {
    for (eng::Node* n : sceneChildrenAt(100)) n->removeFromParent();
    d().step();
  }
  const FightArgs* fightArgs() {
    auto* s = standIn();
    return s && s->name == "FightLayer" ? std::get_if<FightArgs>(&s->arg) : nullptr;
  }
};

TEST_F(StageMapTest, ANewSaveOpensStageOneOnlyAndMarksIt) {
  start();
  ASSERT_EQ(mapScreen()->list()->itemCount(), 12);
  for (int64_t s = 1; s <= kStageCount; ++s) {
    eng::Button* b = stageButton(s);
    const bool boss = s % 5 == 0;
    EXPECT_EQ(b->isEnabled(), s == 1) << s;
    // The boss look holds in every state, the disabled one included.
    EXPECT_EQ(shownWidth(*b), s == 1 ? 100 : boss ? 122 : 102) << s;
    EXPECT_EQ(litStars(s), 0) << s;
  }
  ASSERT_EQ(mapScreen()->PointBtns.size(), 1u);
  ASSERT_TRUE(mapScreen()->newestMark());
  EXPECT_EQ(mapScreen()->newestMark()->parent(), stageButton(1));
  EXPECT_EQ(mapScreen()->layout().StarGiftLabel->getString(), "0/10");
  EXPECT_EQ(mapScreen()->layout().CopyTitle->text(), "第一章  秦顶天宫");
}

TEST_F(StageMapTest, StarsLightFromTheBestResultsAndTheFirstUnstarredStageIsMarked) {
  start({3, 1, 7, 0, 2, 0});
  EXPECT_EQ(litStars(1), 3);
  EXPECT_EQ(litStars(2), 1);
  EXPECT_EQ(litStars(3), 3) << "above three lights three";
  EXPECT_EQ(litStars(5), 2);
  EXPECT_EQ(mapScreen()->PointBtns.size(), 6u);
  EXPECT_TRUE(stageButton(6)->isEnabled());
  EXPECT_FALSE(stageButton(7)->isEnabled());
  EXPECT_EQ(shownWidth(*stageButton(5)), 120) << "an open boss stage";
  EXPECT_EQ(mapScreen()->newestMark()->parent(), stageButton(4));
  EXPECT_EQ(mapScreen()->GetAllStarNum, 13);
  TearDown();

  // All 60 won: the 61st entry has no button, so nothing is marked and it adds no star.
  std::vector<int64_t> all(60, 1);
  all.push_back(0);
  start(all);
  EXPECT_EQ(mapScreen()->PointBtns.size(), 60u);
  EXPECT_EQ(mapScreen()->newestMark(), nullptr);
  EXPECT_EQ(mapScreen()->GetAllStarNum, 60);
}

TEST_F(StageMapTest, AStageCostsOnePointAndOpensTheRunWithNothingToTapMeanwhile) {
  start({2, 0});
  const int64_t power = player().getPower();
  d().tap(d().designCenter(*stageButton(2)));
  ASSERT_TRUE(mapScreen()->isStarting());
  EXPECT_EQ(player().getPower(), power - 1);
  EXPECT_EQ(mapScreen()->selectPoint, 2);

  // Back, the top bar's stamina icon and a second start: all ignored while the sequence runs.
  d().pressKey(eng::Key::Back);
  d().tap({169, 659});
  d().tap({54, 666});
  mapScreen()->StartGame(1, {600, 300});
  d().tap(d().designCenter(*stageButton(1)));
  EXPECT_EQ(player().getPower(), power - 1);
  EXPECT_TRUE(journal.empty());
  ASSERT_TRUE(mapScreen()) << "still on the map";

  d().stepSeconds(1.5);
  ASSERT_TRUE(fightArgs());
  EXPECT_EQ(fightArgs()->selectPoint, 2);
  EXPECT_EQ(fightArgs()->GameType, 1);
  EXPECT_FALSE(fightArgs()->GuidType);
  EXPECT_FALSE(fightArgs()->skillsInfo);
  EXPECT_EQ(player().getPower(), power - 1);
}

TEST_F(StageMapTest, WithoutStaminaTheStartIsRefusedAndTheShopOpens) {
  start({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  player().addPower(-player().getPower());
  swipeToNextPage();
  d().tap(d().designCenter(*stageButton(7)));
  d().stepSeconds(2);
  EXPECT_EQ(standInName(), "RechargeLayer");
  EXPECT_EQ(journal, std::vector<std::string>{"RechargeLayer:power"});
  EXPECT_EQ(player().getPower(), 0);
  EXPECT_EQ(map().getShowIndex(), 1) << "the page is saved only by a start";
}

TEST_F(StageMapTest, PagesTurnOneASwipeAndTheStartedPageIsTheOneReopened) {
  start(std::vector<int64_t>(15, 0));
  CopyMapLayer* m = mapScreen();
  d().swipe({700, 400}, {1000, 400});  // rightwards on page 1: nothing before it
  d().stepSeconds(0.5);
  EXPECT_EQ(m->MapShowInd, 1);
  swipeToNextPage();
  EXPECT_EQ(m->MapShowInd, 2);
  swipeToNextPage();
  EXPECT_EQ(m->MapShowInd, 3);
  EXPECT_EQ(m->layout().CopyTitle->text(), "第三章  鬼沼蛇岭");
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(m->layout().SelectPointView[size_t(p - 1)]->isVisible(), p == 3) << p;

  // Left by the back button: paging saved nothing, so the map reopens on chapter 1.
  d().pressKey(eng::Key::Back);
  d().stepSeconds(0.6);
  ASSERT_EQ(standInName(), "MainLayer");
  openMap();
  EXPECT_EQ(mapScreen()->MapShowInd, 1);

  // A start on chapter 3 makes it the page shown next time.
  mapScreen()->list()->setShowIndex(3);
  mapScreen()->showIndex(3);
  d().tap(d().designCenter(*stageButton(11)));
  EXPECT_EQ(map().getShowIndex(), 3);
  d().stepSeconds(1.6);
  ASSERT_TRUE(fightArgs());
  EXPECT_EQ(fightArgs()->selectPoint, 11);
  openMap();
  EXPECT_EQ(mapScreen()->MapShowInd, 3);
  EXPECT_EQ(mapScreen()->list()->contentPosition().x, -2 * CopyMapChildLayer::kPageSize.width);

  // The last page: no page after it, and it shows chapter 11's background.
  for (int i = 0; i < 12; ++i) swipeToNextPage();
  EXPECT_EQ(mapScreen()->MapShowInd, 12);
  EXPECT_EQ(mapScreen()->layout().CopyTitle->text(), "第十二章  阴阳火山");
  EXPECT_EQ(chapterBackground(12), "#map/map_beijing11.jpg");
}

TEST_F(StageMapTest, StarGiftsAreClaimedOneTapAtATimeUntilTheLadderEnds) {
  // 22 stars reach the first two rungs (10 and 20), not the third (35).
  start({3, 3, 3, 3, 3, 3, 3, 1, 0});
  CopyMapLayer* m = mapScreen();
  const int64_t coins = player().getCoins();
  eng::Node* gift = m->layout().StarGiftBtn.get();
  EXPECT_EQ(m->layout().StarGiftLabel->getString(), "22/10");
  d().tap(d().designCenter(*gift));
  EXPECT_EQ(map().getStarGiftInd(), 2);
  EXPECT_EQ(player().getCoins(), coins + 500);
  EXPECT_EQ(m->layout().StarGiftLabel->getString(), "22/20");
  closeRewardDialog();
  d().stepSeconds(3);
  d().tap(d().designCenter(*gift));
  EXPECT_EQ(map().getStarGiftInd(), 3);
  EXPECT_EQ(m->layout().StarGiftLabel->getString(), "22/35");
  closeRewardDialog();
  d().stepSeconds(3);
  EXPECT_EQ(gift->rotation(), 0) << "no swing below the rung";
  EXPECT_EQ(gift->position(), CopyMapChildLayer::kStarGiftSpot);

  d().tap(d().designCenter(*gift));
  EXPECT_EQ(map().getStarGiftInd(), 3);
  EXPECT_TRUE(d().seesText("未满足条件，请继续努力呦！"));
  TearDown();

  // Past the last rung the button is gone at once.
  start(std::vector<int64_t>(60, 3));
  gift = mapScreen()->layout().StarGiftBtn.get();
  while (gift->isVisible() && map().getStarGiftInd() < 100) {
    d().tap(d().designCenter(*gift));
    closeRewardDialog();
  }
  EXPECT_FALSE(gift->isVisible());
  EXPECT_EQ(map().nextStarGift(), nullptr);
}

TEST_F(StageMapTest, TheTutorialSpotlightsItsStageAndGuardsBack) {
  struct Case {
    int64_t step;
    eng::Vec2 spot;
    int64_t stage;
  };
  for (const Case& c : {Case{1, {530, 318}, 1}, Case{3, {774, 436}, 3}, Case{7, {1015, 430}, 5}}) {
    start({3, 3, 3, 3, 0}, c.step);
    ASSERT_EQ(sceneChildrenAt(99).size(), 1u) << c.step;
    d().pressKey(eng::Key::Back);
    d().step(2);
    ASSERT_TRUE(mapScreen()) << "back is ignored during the step";
    const int64_t power = player().getPower();
    d().tap(c.spot);
    EXPECT_EQ(player().getPower(), power - 1) << "a tutorial start pays as well";
    d().stepSeconds(1.6);
    ASSERT_TRUE(fightArgs()) << c.step;
    EXPECT_EQ(fightArgs()->selectPoint, c.stage);
    EXPECT_TRUE(sceneChildrenAt(99).empty());
    TearDown();
  }

  // Steps of other screens: no spotlight, and back works.
  start({3, 3, 3, 0}, 4);
  EXPECT_TRUE(sceneChildrenAt(99).empty());
  d().pressKey(eng::Key::Back);
  d().stepSeconds(0.6);
  EXPECT_EQ(standInName(), "MainLayer");
  // The top bar's stamina icon lies where the start sequence's tests tap it.
  d().tap({169, 659});
  EXPECT_EQ(journal, std::vector<std::string>{"RechargeLayer:power"});
}

}  // namespace
}  // namespace game
