// The events screen through the driver: the online-time chests opening as the seconds pass and
// taken one at a time, the month's sign-in calendar signed and paid once, across a restart and
// across a change of month while the game runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "screens/events/active_layer.h"
#include "screens/support/screen_fixture.h"
#include "shell/my_app.h"

namespace game {
namespace {

using screens_test::writePicture;

constexpr int64_t kDayMs = 86'400'000;
// 2024-06-01 10:00 at UTC+8, the driver's start.
constexpr int64_t kJune1 = 1717207200000;

void addPictures(const std::filesystem::path& res) {
  for (const char* name : {"Ui/Public/Btn/Public_Btn_018a.png", "Ui/Public/Btn/Public_Btn_018b.png"})
    writePicture(res, name, 200, 96);
  for (const char* name :
       {"Ui/Public/Btn/Public_Btn_011a.png", "Ui/Public/Btn/Public_Btn_011b.png", "Ui/Public/Btn/Public_Btn_08c.png"})
    writePicture(res, name, 200, 84);
  for (const char* name : {"Ui/Activity/Activity_Props_01a.png", "Ui/Activity/Activity_Props_01b.png",
                           "Ui/Activity/Activity_Props_01c.png"})
    writePicture(res, name, 70, 60);
  for (const char* name : {"Ui/Activity/Activity_Dialog_05a.png", "Ui/Activity/Activity_Dialog_05b.png"})
    writePicture(res, name, 88, 54);
  writePicture(res, "Ui/Public/Label/Public_Label_033.png", 60, 40);
}

// The picture a MyImage holds, as its file name ends.
bool holds(MyImage* image, std::string_view name) {
  eng::Sprite* sp = image ? image->getSprite() : nullptr;
  return sp && sp->spriteFrame() && sp->spriteFrame()->texture &&
         std::string_view(sp->spriteFrame()->texture->key()).ends_with(name);
}

class EventsTest : public screens_test::ScreenTest {
 protected:
  void start(int64_t wallMs = kJune1, std::optional<std::filesystem::path> saveDir = {}) {
    startGame({.resources = screens_test::resourcesFor("events", addPictures),
               .screens = [](MyApp& a) { a.screens().add<ActiveLayer>("ActiveLayer"); },
               .standIns = {"MainLayer"},
               .saveDir = saveDir,
               .wallMs = wallMs});
    app().gotoLayer("MainLayer");
    d().step(2);
  }
  void open() {
    app().gotoLayer("ActiveLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2});
    // The change effect holds touches back while it plays.
    d().stepSeconds(3);
    ASSERT_TRUE(events());
  }
  ActiveLayer* events() { return screen<ActiveLayer>(); }
  OnlinePage* chests() { return dynamic_cast<OnlinePage*>(events()->TabChildLayer.get()); }
  QianDaoPage* calendar() { return dynamic_cast<QianDaoPage*>(events()->TabChildLayer.get()); }
  PlayerInfoLogic& player() { return app().progress().player(); }
  // Moves today's online seconds on to `seconds`.
  void onlineFor(int64_t seconds) { player().onLineGiftLogic(seconds - player().getOnLineTimes()); }
  bool dotShows(MyImage* dot) { return dot && dot->isVisible(); }
  // Closes the reward dialog that a claim shows; false when none was shown.
  bool closeRewardDialog() {
    auto shown = sceneChildrenAt(100);
    for (eng::Node* n : shown) n->removeFromParent();
    d().step();
    return shown.size() == 1;
  }
  // The check marks on a day's cell.
  static int marks(MyImage* cell) {
    int n = 0;
    for (auto& c : cell->children()) n += dynamic_cast<MyImage*>(c.get()) != nullptr;
    return n;
  }
};

TEST(EventsTexts, CountdownAndDateRead) {
  struct Case {
    int64_t left;
    const char* text;
  };
  for (Case c : {Case{125, "2f5m"}, Case{59, "0f59m"}, Case{600, "10f0m"}, Case{0, "0f0m"}})
    EXPECT_EQ(onlineCountdown(c.left), c.text) << c.left;
  EXPECT_EQ(signInDateText({.year = 2026, .month = 1, .day = 5, .daysInMonth = 31}), "当前日期：2026年01月5日");
}

TEST_F(EventsTest, AChestOpensWhenItsSecondsArePassedAndIsTakenOnce) {
  start();
  open();
  // The first chest opens at 60 s, the second at 300 s (shipped table).
  onlineFor(50);
  d().stepSeconds(1.1);
  ASSERT_TRUE(chests());
  EXPECT_FALSE(chests()->GetRewordBtn->isEnabled());
  EXPECT_TRUE(chests()->LastTimeLab->isVisible());
  EXPECT_EQ(chests()->LastTimeLab->getString(), onlineCountdown(60 - player().getOnLineTimes()));
  EXPECT_EQ(chests()->onLineTimesLab->text(), "1分钟");
  EXPECT_EQ(chests()->minuteLabs[1]->getString(), "5");
  EXPECT_TRUE(holds(chests()->BoxPic[0].get(), "Activity_Props_01b.png"));
  EXPECT_FALSE(dotShows(events()->childLayer->OnlineTabBtnTips.get()));

  // Ready while the page shows: within a second the countdown goes and the button is live; the
  // tab's dot waits for the next refresh of the dots.
  onlineFor(60);
  d().stepSeconds(1.1);
  EXPECT_TRUE(chests()->GetRewordBtn->isEnabled());
  EXPECT_FALSE(chests()->LastTimeLab->isVisible());
  EXPECT_TRUE(holds(chests()->BoxPic[0].get(), "Activity_Props_01a.png"));
  EXPECT_FALSE(dotShows(events()->childLayer->OnlineTabBtnTips.get()));

  const int64_t coins = player().getCoins();
  tapOn(chests()->GetRewordBtn.get());
  d().step(2);
  EXPECT_TRUE(closeRewardDialog());
  EXPECT_EQ(player().getCoins(), coins + 200);
  EXPECT_EQ(player().getOnLineGifts(), 1);
  EXPECT_TRUE(holds(chests()->BoxPic[0].get(), "Activity_Props_01c.png"));
  EXPECT_FALSE(chests()->GetRewordBtn->isEnabled());
  // A second tap on the same place takes nothing more.
  tapOn(chests()->GetRewordBtn.get());
  d().step(2);
  EXPECT_EQ(player().getCoins(), coins + 200);
  EXPECT_EQ(player().getOnLineGifts(), 1);
}

TEST_F(EventsTest, PassedThresholdsAreTakenOneByOneUntilAllAreGone) {
  start();
  open();
  // Past the second threshold: two presses take both, the bar shows two eighths.
  onlineFor(300);
  d().stepSeconds(1.1);
  const int64_t coins = player().getCoins(), power = player().getPower();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(chests()->GetRewordBtn->isEnabled()) << i;
    tapOn(chests()->GetRewordBtn.get());
    d().step(2);
    EXPECT_TRUE(closeRewardDialog());
  }
  EXPECT_EQ(player().getOnLineGifts(), 2);
  EXPECT_EQ(player().getCoins(), coins + 200 + 300);
  EXPECT_EQ(player().getPower(), power + 1);
  EXPECT_DOUBLE_EQ(chests()->ProcessPic->fgVl, 2.0 / 8);
  EXPECT_FALSE(chests()->GetRewordBtn->isEnabled());

  // Every chest: all taken, no countdown, an empty threshold, a full bar, and the seconds stop.
  const int64_t fragments = app().progress().pets().getPetsMaterials();
  onlineFor(3600);
  d().stepSeconds(1.1);
  for (int i = 0; i < 6; ++i) {
    tapOn(chests()->GetRewordBtn.get());
    d().step(2);
    EXPECT_TRUE(closeRewardDialog());
  }
  EXPECT_EQ(player().getOnLineGifts(), 8);
  // Chests 3 and 6 hold fragments: they are credited too.
  EXPECT_EQ(app().progress().pets().getPetsMaterials(), fragments + 10 + 20);
  for (auto& chest : chests()->BoxPic) EXPECT_TRUE(holds(chest.get(), "Activity_Props_01c.png"));
  EXPECT_FALSE(chests()->GetRewordBtn->isEnabled());
  EXPECT_FALSE(chests()->LastTimeLab->isVisible());
  EXPECT_EQ(chests()->onLineTimesLab->text(), "");
  EXPECT_DOUBLE_EQ(chests()->ProcessPic->fgVl, 1);
  const int64_t seconds = player().getOnLineTimes();
  d().stepSeconds(3);
  EXPECT_EQ(player().getOnLineTimes(), seconds);
}

TEST_F(EventsTest, TodayIsSignedThenPaidOnceAndStaysSoAfterARestart) {
  const auto saves = std::filesystem::temp_directory_path() / ("runner-events-save-" + std::to_string(::getpid()));
  std::filesystem::remove_all(saves);
  // The 3rd of June, whose reward holds coins and fragments.
  start(kJune1 + 2 * kDayMs, saves);
  open();
  events()->clickQianDaoTab();
  d().step(2);
  ASSERT_TRUE(calendar());
  EXPECT_EQ(calendar()->DateLab->text(), "当前日期：2024年06月3日");
  ASSERT_EQ(calendar()->DatePics.size(), 30u);
  // Day 1 opens the first row; day 29 the fifth; only today has the today picture.
  EXPECT_EQ(QianDaoPage::cellPlace(8).x, QianDaoPage::cellPlace(1).x);
  EXPECT_EQ(QianDaoPage::cellPlace(29).y, QianDaoPage::cellPlace(1).y - 4 * QianDaoPage::kRowStep);
  for (int i = 1; i <= 30; ++i)
    EXPECT_EQ(holds(calendar()->DatePics[i - 1].get(), "Activity_Dialog_05a.png"), i == 3) << i;
  EXPECT_TRUE(calendar()->QianDaoBtn->isEnabled());
  EXPECT_FALSE(calendar()->GetRewordBtn->isEnabled());
  EXPECT_FALSE(calendar()->QianDaoDone->isVisible());
  EXPECT_TRUE(dotShows(events()->childLayer->QianDaoTabBtnTips.get()));

  tapOn(calendar()->QianDaoBtn.get());
  d().step(30);
  EXPECT_FALSE(calendar()->QianDaoBtn->isEnabled());
  EXPECT_TRUE(calendar()->GetRewordBtn->isEnabled());
  EXPECT_TRUE(calendar()->QianDaoDone->isVisible());
  EXPECT_EQ(marks(calendar()->DatePics[2].get()), 1);
  EXPECT_EQ(marks(calendar()->DatePics[1].get()), 0);
  EXPECT_EQ(player().getQianDaoInfos()[2], 1);
  // Signing in does not refresh the dot: the reward is still to take.
  EXPECT_TRUE(dotShows(events()->childLayer->QianDaoTabBtnTips.get()));

  const int64_t coins = player().getCoins();
  const int64_t fragments = app().progress().pets().getPetsMaterials();
  tapOn(calendar()->GetRewordBtn.get());
  d().step(2);
  EXPECT_TRUE(closeRewardDialog());
  tapOn(calendar()->GetRewordBtn.get());
  d().step(2);
  EXPECT_FALSE(closeRewardDialog());
  EXPECT_EQ(player().getCoins(), coins + 260);
  EXPECT_EQ(app().progress().pets().getPetsMaterials(), fragments + 15);
  EXPECT_EQ(player().getQianDaoInfos()[2], 2);
  EXPECT_FALSE(calendar()->GetRewordBtn->isEnabled());
  EXPECT_FALSE(dotShows(events()->childLayer->QianDaoTabBtnTips.get()));
  endGame();

  start(kJune1 + 2 * kDayMs + 60'000, saves);
  open();
  events()->clickQianDaoTab();
  d().step(2);
  EXPECT_FALSE(calendar()->QianDaoBtn->isEnabled());
  EXPECT_FALSE(calendar()->GetRewordBtn->isEnabled());
  EXPECT_TRUE(calendar()->QianDaoDone->isVisible());
  EXPECT_EQ(player().getCoins(), coins + 260);
  std::filesystem::remove_all(saves);
}

TEST_F(EventsTest, TabsBuildTheirPageAnewAndTheShownTabDoesNothing) {
  start();
  open();
  eng::Handle<ActivePage> first = events()->TabChildLayer;
  ASSERT_TRUE(chests());
  tapOn(events()->OnlineTabBtn.get());
  d().step(2);
  EXPECT_EQ(events()->TabChildLayer.get(), first.get());
  tapOn(events()->QianDaoTabBtn.get());
  d().step(2);
  ASSERT_TRUE(calendar());
  EXPECT_EQ(events()->SelectInd, ActiveLayer::Tab::QianDao);
  tapOn(events()->OnlineTabBtn.get());
  d().step(2);
  ASSERT_TRUE(chests());
  EXPECT_FALSE(first.get());
  events()->ClickBack();
  d().step(2);
  EXPECT_EQ(standInName(), "MainLayer");
}

TEST_F(EventsTest, AMonthThatChangesWhileTheGameRunsGivesThatMonthsCalendar) {
  // 30 June 23:59:50.
  start(kJune1 + 29 * kDayMs + (13 * 3600 + 59 * 60 + 50) * 1000LL);
  player().getQianDaoInfos()[0] = 2;  // the 1st of June was paid
  open();
  events()->clickQianDaoTab();
  d().step(2);
  ASSERT_EQ(calendar()->DatePics.size(), 30u);

  // Past midnight, a press on the page built for the 30th acts on no list: the page comes back
  // as the 1st of July, nothing signed.
  d().stepSeconds(12);
  tapOn(calendar()->QianDaoBtn.get());
  d().step(2);
  ASSERT_TRUE(calendar());
  EXPECT_EQ(calendar()->DateLab->text(), "当前日期：2024年07月1日");
  ASSERT_EQ(calendar()->DatePics.size(), 31u);
  EXPECT_EQ(player().getQianDaoInfos().size(), 31u);
  EXPECT_EQ(player().getQianDaoInfos()[0], 0);
  EXPECT_TRUE(calendar()->QianDaoBtn->isEnabled());

  tapOn(calendar()->QianDaoBtn.get());
  d().step(2);
  EXPECT_EQ(player().getQianDaoInfos()[0], 1);
  EXPECT_EQ(player().getQianDaoInfos()[29], 0);
}

}  // namespace
}  // namespace game
