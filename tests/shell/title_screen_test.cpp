#include <gtest/gtest.h>

#include <cstdlib>

#include "progress/player_info_logic.h"
#include "shell/title_loading_layer.h"
#include "shell_fixture.h"

namespace game::test {
namespace {

TitleLoadingLayer* title(MyApp& a) { return dynamic_cast<TitleLoadingLayer*>(a.getRunningLayer().get()); }

TEST_F(ShellTest, TitlePlaysLogsInFillsTheBarAndTakesTheTap) {
  start();
  ASSERT_TRUE(title(app()));
  EXPECT_TRUE(d().seesPicture("Ui/fengmian/dapang.png"));
  EXPECT_FALSE(d().seesPicture("Ui/fengmian/laotou.png")) << "the others appear at 0.2 s";
  d().stepSeconds(0.3);
  EXPECT_TRUE(d().seesPicture("Ui/fengmian/laotou.png"));
  EXPECT_TRUE(d().seesText(TitleLoadingLayer::kWaitText));

  // The login starts at 1.5 s: the phone's stand-in answers a guest login, the in-game account
  // service accepts it through the wait overlay and the poll, and loading starts.
  d().stepSeconds(1.3);
  EXPECT_FALSE(title(app())->IsInit());
  ASSERT_TRUE(stepUntil([&] { return title(app())->IsInit(); }, 2));
  EXPECT_TRUE(sceneChildrenAt(999).empty()) << "the wait overlay went with the reply";

  // The bar never runs ahead of the steps, and ends full.
  int lastNum = 0;
  ASSERT_TRUE(stepUntil(
      [&] {
        auto* t = title(app());
        EXPECT_LE(t->loadNum(), t->loadMax());
        EXPECT_GE(t->loadNum(), lastNum);
        lastNum = t->loadNum();
        return t->loadNum() == 100;
      },
      5));
  EXPECT_EQ(title(app())->StepAllNum(), TitleLoadingLayer::kLastStep);
  EXPECT_EQ(fightGroups, (std::vector<int>{1})) << "groups 2 to 6 wait for the loading screen on a phone";
  EXPECT_FALSE(d().seesText(TitleLoadingLayer::kWaitText));

  d().stepSeconds(2.4);
  bool logoShows = false;
  for (int i = 1; i <= 16 && !logoShows; ++i) {
    logoShows =
        d().seesPicture("Ui/fengmian/logo1/logo1_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
  }
  EXPECT_TRUE(logoShows || d().seesPicture("Ui/fengmian/logo2.png")) << "the logo and its animation";
  if (const char* shot = std::getenv("SHELL_SHOTS")) d().savePng(std::string(shot) + "/title_logo.png");
  runTitleToTap();
  EXPECT_TRUE(d().seesPicture("Ui/Public/Label/Public_Label_019.png"));

  // A new player is welcomed into the tutorial's first run.
  ASSERT_EQ(app().progress().player().getNewGuidStep(), 0);
  d().tap({640, 400});
  ASSERT_EQ(sceneChildrenAt(10).size(), 1u) << "the welcome panel";
  d().tap({640, 400});  // its mask swallows further taps
  EXPECT_EQ(sceneChildrenAt(10).size(), 1u);
  d().tap({640, 200});  // its confirm button
  EXPECT_EQ(welcomeConfirms, 1);
  auto* run = dynamic_cast<ProbeScreen*>(app().getRunningLayer().get());
  ASSERT_TRUE(run);
  auto args = std::get<FightArgs>(run->arg);
  EXPECT_EQ(args.selectPoint, 0);
  EXPECT_EQ(args.GameType, 0);
  EXPECT_EQ(args.GuidType, 1);
}

// While the cover plays, the title reads ahead every picture that its loading steps and its logo
// show, decoded off the main thread: the steps and the logo then decode none in their frames.
TEST_F(ShellTest, TheLoadingStepsAndTheLogoDecodeNothingThatTheCoverDidNotReadAhead) {
  start();
  ASSERT_TRUE(title(app()));
  ASSERT_TRUE(stepUntil([&] { return title(app())->IsInit(); }, 4));
  ASSERT_EQ(title(app())->StepAllNum(), 0);
  const eng::TextureCache& textures = app().engine().textures();
  const size_t before = textures.decodedCount();
  runTitleToTap();
  EXPECT_EQ(title(app())->StepAllNum(), TitleLoadingLayer::kLastStep);
  EXPECT_TRUE(d().seesPicture("Ui/Public/Label/Public_Label_019.png"));
  EXPECT_EQ(textures.decodedCount(), before);
}

TEST_F(ShellTest, TapsInTheFirstHalfSecondDoNothingAndOthersGoToTheHub) {
  start({.platform = eng::PlatformName::Windows});
  app().progress().player().setNewGuidStep(-1);
  ASSERT_TRUE(stepUntil(
      [&] {
        auto* t = title(app());
        return t && t->IsInit();
      },
      1.6))
      << "the desktop build logs in at once, 1.5 s after the screen shows";
  EXPECT_EQ(fightGroups, (std::vector<int>{})) << "nothing before the steps";
  ASSERT_TRUE(stepUntil([&] { return d().seesPicture("Ui/Public/Label/Public_Label_019.png"); }));
  EXPECT_EQ(fightGroups, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  d().tap({640, 400});
  d().stepSeconds(0.3);
  d().tap({640, 400});
  EXPECT_TRUE(title(app())) << "no tap counts before the prompt has stood 0.5 s";
  runTitleToTap();
  d().tap({640, 400});
  EXPECT_TRUE(journal.has("MainLayer:made"));
}

TEST_F(ShellTest, TrialRunShortcutBuildsNothing) {
  start();
  app().gotoLayer("FightLayer");
  journal.clear();
  app().gotoLayer("TitleLoadingLayer", TitleArgs{.SkipType = 1});
  EXPECT_FALSE(d().seesPicture("Ui/fengmian/dapang.png"));
  d().step(2);
  auto* run = dynamic_cast<ProbeScreen*>(app().getRunningLayer().get());
  ASSERT_TRUE(run);
  auto args = std::get<FightArgs>(run->arg);
  EXPECT_EQ(args.selectPoint, 1000000);
  EXPECT_EQ(args.GameType, 0);
  EXPECT_EQ(args.GuidType, 2);
}

TEST_F(ShellTest, RefusedLoginRetriesAfterTheToast) {
  start();
  ASSERT_TRUE(stepUntil([&] { return app().login().hasPendingCheck(); }, 2));
  ValueTable refused;
  refused.set("ret", Value(1));
  app().login().checkLoginResponse(Value(refused));
  d().step(10);
  EXPECT_TRUE(d().seesText(TitleLoadingLayer::kRefusedText));
  auto* t = title(app());
  EXPECT_FALSE(t->IsInit());
  ASSERT_TRUE(stepUntil([&] { return t->IsInit(); }, 1.5)) << "0.4 s later the login runs again, and passes";
}

TEST_F(ShellTest, ASecondAcceptedLoginDoesNotRestartTheLoading) {
  start({.platform = eng::PlatformName::Windows});
  ASSERT_TRUE(stepUntil([&] { return title(app()) && title(app())->StepAllNum() >= 4; }, 3));
  TitleLoadingLayer* t = title(app());
  const int step = t->StepAllNum();
  const int limit = t->loadMax();
  t->doLogin(1);
  d().stepSeconds(0.3);
  EXPECT_GE(t->StepAllNum(), step) << "no step runs again";
  EXPECT_GE(t->loadMax(), limit) << "the bar's limit does not fall back";
  ASSERT_TRUE(stepUntil([&] { return t->loadNum() == 100; }, 3));
  EXPECT_EQ(fightGroups, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "each group asked for once";
  // The hub has no way to log in again: a network failure there changes nothing.
  runTitleToTap();
  app().progress().player().setNewGuidStep(-1);
  d().tap({640, 400});
  ASSERT_TRUE(journal.has("MainLayer:made"));
  Screen* hub = app().getRunningLayer().get();
  app().doReConnectNet();
  d().stepSeconds(0.6);
  EXPECT_EQ(app().getRunningLayer().get(), hub);
  EXPECT_FALSE(d().seesText(TitleLoadingLayer::kRefusedText));
}

// A save that could not be read was set aside: the title says so once, when it first waits for a
// touch, and a restart that finds the file already set aside says nothing more.
TEST_F(ShellTest, TheTitleTellsOnceThatAnUnreadableSaveWasSetAside) {
  start({.saveBytes = std::string("this is no save file"), .expectErrors = {"cannot be read"}});
  EXPECT_FALSE(d().seesText(TitleLoadingLayer::kSaveSetAsideText)) << "not over the cover animation";
  runTitleToTap();
  d().stepSeconds(0.6);
  EXPECT_TRUE(d().seesText(TitleLoadingLayer::kSaveSetAsideText));
  if (const char* shot = std::getenv("SHELL_SHOTS")) d().savePng(std::string(shot) + "/title_save_set_aside.png");
  d().stepSeconds(4);
  EXPECT_FALSE(d().seesText(TitleLoadingLayer::kSaveSetAsideText)) << "a toast, gone after its hold";

  app().writeData("TestData", "{new=1}");
  d().stepSeconds(1.2);  // the heartbeat sets the file aside and writes the new one
  ASSERT_TRUE(app().saveFile().movedAside());
  app().cancelGame();
  runTitleToTap();
  d().stepSeconds(0.6);
  EXPECT_FALSE(d().seesText(TitleLoadingLayer::kSaveSetAsideText));
}

}  // namespace
}  // namespace game::test
