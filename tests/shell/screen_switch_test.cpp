/*
 * Switches screens through gotoLayer and checks frame by frame what is made, entered, left and
 * drawn. Probe screens note their events in the journal as name:event, which the tests clear and
 * read. Within a scene the switch is complete when gotoLayer returns; a change of scene gives the
 * new objects at once but enters them on a later step, and a run waits behind a loading screen
 * until it is ready. Other tests cover keys, the top bar, the restart and the display size. Times
 * are counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/text/label.h"
#include "progress/player_info_logic.h"
#include "shell/down_loading_layer.h"
#include "shell/main_scene.h"
#include "shell/skip_loading_layer.h"
#include "shell_fixture.h"
#include "ui/screen_binding.h"

namespace game::test {
namespace {

struct ScreenSwitch : ShellTest {
  // Clears the journal last, so a test sees only the events of its own switches.
  void toHub() {
    start();
    app().gotoLayer("MainLayer");
    d().step();
    journal.clear();
  }
  // Null while another kind of scene is running. It is looked up on each call, because a scene
  // change replaces the object.
  MainScene* hub() { return dynamic_cast<MainScene*>(app().getRunningScene()); }
};

TEST_F(ScreenSwitch, NewScreenIsMadeBeforeTheOldOneLeavesThenTheEffectHides) {
  toHub();
  int callbacks = 0;
  bool barHiddenAtCall = false;
  app().gotoLayer("CopyMapLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2, .callBack = [&] {
                                                     ++callbacks;
                                                     barHiddenAtCall = !hub()->topBar().root->isVisible();
                                                   }});
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"CopyMapLayer:made", "MainLayer:exit", "CopyMapLayer:enter"}))
      << "within a scene it all happens before gotoLayer returns";
  EXPECT_FALSE(hub()->topBar().root->isVisible());
  EXPECT_FALSE(hub()->layerRoot().isVisible());
  // The frames bracket both moments of the effect: 11 are 0.18 s and 13 are 0.22 s, around the
  // callback at 0.2 s; 22 are 0.37 s and 25 are 0.42 s, around the end at 0.4 s.
  d().step(11);
  EXPECT_EQ(callbacks, 0);
  d().step(2);
  EXPECT_EQ(callbacks, 1) << "midway, at 0.2 s";
  EXPECT_TRUE(barHiddenAtCall);
  d().step(9);
  EXPECT_FALSE(hub()->topBar().root->isVisible());
  d().step(3);
  EXPECT_TRUE(hub()->topBar().root->isVisible()) << "back after 0.4 s";
  EXPECT_TRUE(hub()->layerRoot().isVisible());
  EXPECT_TRUE(d().seesPicture("Ui/Public/Dialog/Public_Dialog_04b.png"));
}

TEST_F(ScreenSwitch, SlidesMoveTheOldFrameOutAndTheNewOneInFromTheirSides) {
  struct Case {
    int efInd;
    double side;  // where the new frame comes from: +1 right, -1 left
  };
  for (Case c : {Case{2, 1}, Case{3, -1}}) {
    SCOPED_TRACE(c.efInd);
    toHub();
    app().gotoLayer("CopyMapLayer", {}, ChangeEffect{.efInd = c.efInd, .bgInd = 5});
    d().step(6);  // 0.1 s: the old frame is halfway out
    ASSERT_EQ(d().pictures("Ui/Public/Dialog/Public_Dialog_04a.png").size(), 1u);
    // With efInd 2 the side is +1: the old frame is at 640 - 500 = 140 on its way out to the left,
    // and the new one later at 640 + 500 = 1140, coming from the right. With efInd 3 the two are
    // mirrored.
    EXPECT_NEAR(d().designCenter(*d().pictures("Ui/Public/Dialog/Public_Dialog_04a.png")[0]).x, 640 - c.side * 500, 2);
    EXPECT_FALSE(d().seesPicture("Ui/Public/Dialog/Public_Dialog_014a.png"));
    d().step(12);  // 0.3 s: the new frame is halfway in
    EXPECT_FALSE(d().seesPicture("Ui/Public/Dialog/Public_Dialog_04a.png"));
    ASSERT_EQ(d().pictures("Ui/Public/Dialog/Public_Dialog_014a.png").size(), 1u);
    EXPECT_NEAR(d().designCenter(*d().pictures("Ui/Public/Dialog/Public_Dialog_014a.png")[0]).x, 640 + c.side * 500, 2);
    d().step(7);
    ASSERT_EQ(d().pictures("Ui/Public/Dialog/Public_Dialog_014a.png").size(), 1u);
    EXPECT_NEAR(d().designCenter(*d().pictures("Ui/Public/Dialog/Public_Dialog_014a.png")[0]).x, 640, 0.5)
        << "the frame keeps the new picture, centred";
    // Ends the game of this case, since toHub() starts a new one for the next.
    TearDown();
  }
}

TEST_F(ScreenSwitch, TheRunningScreenAgainMakesNothingButPlaysTheEffect) {
  toHub();
  app().sound().InitFileName();
  // Drops the sounds made on the way to the hub, so that those of the switch can be told apart.
  d().clearSounds();
  app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 4, .publicShow = false});
  app().gotoLayer("HelpLayer");  // not registered: ignored
  d().step();
  // Neither call made, left or entered a screen: the first named the running one, the second an
  // unknown one.
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(d().played("sound/sound-2.mp3"));
  d().stepSeconds(0.5);
  EXPECT_FALSE(hub()->topBar().root->isVisible()) << "publicShow false keeps the bar hidden";
  EXPECT_TRUE(d().seesPicture("Ui/Public/Dialog/Public_Dialog_014.png"));

  app().gotoLayer("CopyMapLayer");
  d().step();
  EXPECT_TRUE(d().played("sound/sound-2.mp3")) << "a new screen sounds \"ChangeSceen\"";
}

TEST_F(ScreenSwitch, ASceneChangeAnswersTheNewObjectsAtOnceAndEntersLater) {
  toHub();
  // Kept for comparing the address only; the old scene may be gone after the switch.
  GameScene* before = app().getRunningScene();
  app().gotoLayer("GameResultLayer");
  EXPECT_NE(app().getRunningScene(), before);
  EXPECT_EQ(app().getRunningScene()->kind(), SceneKind::FightScene);
  EXPECT_TRUE(app().getRunningLayer()) << "the new screen is running on return";
  // The old screen has left but the new one has not entered: that takes the step below.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"GameResultLayer:made", "MainLayer:exit"}));
  d().step();
  EXPECT_TRUE(journal.has("GameResultLayer:enter"));
}

TEST_F(ScreenSwitch, StaminaDueWhileAwayIsCreditedWhenTheHubIsEnteredNotWhileItIsBuilt) {
  start();
  auto& player = Progress::current()->player();
  player.data().power = 1;
  player.setPowerReTimes(1);  // long overdue
  app().gotoLayer("MainLayer");
  // The credit must wait for the entry, so the value is read once between gotoLayer and the step,
  // and once after it, when 1 + 5 = 6.
  EXPECT_EQ(player.getPower(), 1) << "building the hub credits nothing";
  d().step();
  EXPECT_EQ(player.getPower(), 6) << "five points at once on entry";
}

TEST_F(ScreenSwitch, TheDownloadScreenStandsAtHalfInTheLoadScene) {
  toHub();
  app().gotoLayer("DownLoadingLayer");
  d().step();
  EXPECT_EQ(app().getRunningScene()->kind(), SceneKind::LoadScene);
  auto* screen = dynamic_cast<DownLoadingLayer*>(app().getRunningLayer().get());
  ASSERT_TRUE(screen);
  // The bar stands at half with an empty label, as nothing has reported progress yet.
  EXPECT_DOUBLE_EQ(screen->progress->fgVl, 0.5);
  EXPECT_EQ(screen->label->text(), "");
  EXPECT_TRUE(d().seesPicture(SkipLoadingLayer::kBackground));
}

TEST_F(ScreenSwitch, ARunWaitsBehindTheLoadingScreenUntilItIsReady) {
  // 120 frames of preparation are 2 s, the lower bound checked below.
  start({.fightLoadingFrames = 120});
  app().gotoLayer("MainLayer");
  d().step();
  app().gotoLayer("FightLayer", FightArgs{.selectPoint = 1, .GameType = 1});
  // Code that runs during a hand-over has to expect an empty running layer.
  EXPECT_FALSE(app().getRunningLayer()) << "the hub's screen is gone, the run not yet attached";
  d().step(2);
  EXPECT_TRUE(d().seesPicture(SkipLoadingLayer::kBackground));
  EXPECT_EQ(fightGroups, (std::vector<int>{2, 3, 4, 5, 6})) << "preloaded on the loading screen's first frame";
  EXPECT_TRUE(d().seesText("提示") || d().seesText("...")) << "a tip at once";
  EXPECT_FALSE(journal.has("FightLayer:enter"));
  ASSERT_TRUE(stepUntil([&] { return journal.has("FightLayer:enter"); }, 3));
  // Counted from the director's first frame and not from the switch, so the few frames spent on
  // the hub are included.
  const double waited = static_cast<double>(d().director().frameIndex()) / 60;
  EXPECT_TRUE(app().getRunningLayer());
  EXPECT_FALSE(d().seesPicture(SkipLoadingLayer::kBackground));
  EXPECT_GE(waited, 2.0);
  // The bound comes to about 2.63 s, of which 0.5 s is plain slack.
  EXPECT_LE(waited, 2.0 + 0.1 + 2.0 / 60 + 0.5) << "attached at the first poll after it was ready";
}

TEST_F(ScreenSwitch, ASwitchDuringTheHandOverDropsTheWaitingScreen) {
  start({.fightLoadingFrames = 30});
  app().gotoLayer("MainLayer");
  d().step();
  app().gotoLayer("FightLayer");
  // One frame into the hand-over, well before the 30 frames of preparation are over.
  d().step();
  app().gotoLayer("GameResultLayer");
  // Three times the 0.5 s the run needs to get ready, so a late attachment would have happened by
  // now.
  d().stepSeconds(1.5);
  EXPECT_FALSE(journal.has("FightLayer:enter")) << "the screen that was preparing is never attached";
  auto* running = dynamic_cast<ProbeScreen*>(app().getRunningLayer().get());
  ASSERT_TRUE(running);
  EXPECT_TRUE(journal.has("GameResultLayer:enter"));
  // A run attached after all would be a second child beside the result screen.
  EXPECT_EQ(app().getRunningScene()->layerRoot().children().size(), 1u);
  EXPECT_FALSE(app().layers().isHandingOver());
}

TEST_F(ScreenSwitch, DialogsAndToastsStayWithinTheSceneUnlessBoundToTheirScreen) {
  toHub();
  auto free = eng::Node::create();
  auto bound = eng::Node::create();
  app().addDialogLayer(free, 100);
  app().addDialogLayer(bound, 99);
  bindToScreen(*bound, *app().getRunningLayer().get());
  app().addTextDialog(std::string("一条消息"));
  // Long enough for the toast to show, yet short of its 2.5 s, so it is still alive when the
  // screen changes.
  d().step(40);
  app().gotoLayer("CopyMapLayer");
  d().step();
  // The two dialogs differ only in their depth and in the binding, which ties the second to the
  // screen that has just left.
  EXPECT_TRUE(free->isRunning());
  EXPECT_FALSE(bound->isRunning()) << "its handlers would call the screen that is gone";
  EXPECT_TRUE(d().seesText("一条消息"));
  app().gotoLayer("GameResultLayer");
  d().step();
  EXPECT_FALSE(free->isRunning()) << "a scene change takes everything";
}

TEST_F(ScreenSwitch, EveryFrameOfAHandOverShowsTheOldScreenOrTheNewOne) {
  // The game switches from inside a step (a tap, a timer), and a frame is drawn after every step.
  // A frame of nothing but the clear colour shows neither screen: the old scene, already emptied,
  // drawn once more.
  auto blank = [](const eng::Image& f) {
    // Pixels are four bytes each; the fourth, alpha, is skipped, because a cleared frame may be
    // opaque. A single colour byte other than zero makes the frame count as drawn.
    for (size_t i = 0; i < f.rgba.size(); ++i)
      if (i % 4 != 3 && f.rgba[i] != 0) return false;
    return true;
  };
  struct Case {
    const char* from;
    const char* to;
    double seconds;  // drawn for this long after the switch
  };
  for (const Case& c : {Case{"TitleLoadingLayer", "MainLayer", 0.6}, Case{"MainLayer", "FightLayer", 1.2},
                        Case{"FightLayer", "GameResultLayer", 0.6}}) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    start({.fightLoadingFrames = 30, .paintedProbes = true});
    // The game starts on the title screen, so this case needs no switch to get to its first
    // screen.
    if (std::string_view(c.from) == "TitleLoadingLayer")
      d().step(30);
    else {
      app().gotoLayer(c.from);
      ASSERT_TRUE(stepUntil([&] { return journal.has(std::string(c.from) + ":enter"); }, 2));
      d().step(30);
    }
    // Without this check a screen that never drew anything would be blamed on the switch.
    ASSERT_FALSE(blank(d().frame())) << "the first screen shows";
    // A delay of 0 runs the switch inside the next step, as a tap would, instead of between two
    // steps.
    eng::TimerHandle tap = d().director().scheduler().performWithDelayGlobal([&] { app().gotoLayer(c.to); }, 0);
    int blanks = 0;
    // For the run, 1.2 s are 72 frames, which leaves room for the 30 frames of preparation and the
    // attachment after them.
    for (int i = 0; i < static_cast<int>(c.seconds * 60); ++i) {
      d().step();
      // Adds 1 for each blank frame.
      blanks += blank(d().frame());
    }
    EXPECT_TRUE(journal.has(std::string(c.to) + ":enter"));
    EXPECT_EQ(blanks, 0);
    TearDown();
  }
}

TEST_F(ScreenSwitch, BackKeyReachesTheRunningScreenAfterHalfASecond) {
  toHub();
  d().pressKey(eng::Key::Back);
  EXPECT_FALSE(journal.has("MainLayer:back")) << "no listener in the first 0.5 s";
  d().stepSeconds(0.5);
  app().addDialogLayer(eng::Node::create(), 100);
  d().pressKey(eng::Key::Back);
  EXPECT_TRUE(journal.has("MainLayer:back")) << "also with a dialog open";
  // The top bar's back button does the same.
  journal.clear();
  d().tap({60, 660});
  EXPECT_TRUE(journal.has("MainLayer:back"));

  app().gotoLayer("FightLayer");
  // A new scene has its own wait of half a second before keys are heard.
  d().stepSeconds(0.6);
  d().keyDown(eng::Key::J);
  // Checked before the key is released, so the press alone must have set it off.
  EXPECT_TRUE(journal.has("FightLayer:fight")) << "J on press";
  d().keyUp(eng::Key::J);
  d().pressKey(eng::Key::Back);
  EXPECT_TRUE(journal.has("FightLayer:back"));
  // Left is one of the keys that move the fighter on the desktop; here the platform is a phone.
  d().pressKey(eng::Key::Left);
  EXPECT_FALSE(journal.has("FightLayer:move1")) << "debug keys belong to the desktop build";
}

TEST_F(ScreenSwitch, DesktopFightSceneMapsTheDebugKeys) {
  start({.platform = eng::PlatformName::Windows});
  app().gotoLayer("FightLayer");
  d().stepSeconds(0.6);
  for (auto k : {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down, eng::Key::Back}) d().pressKey(k);
  EXPECT_TRUE(journal.has("FightLayer:move1"));
  EXPECT_TRUE(journal.has("FightLayer:move4"));
  // In the desktop's fight scene the back key does not reach the screen, unlike on the phone
  // above.
  EXPECT_FALSE(journal.has("FightLayer:back"));
}

TEST_F(ScreenSwitch, TopBarCountersAndIcons) {
  struct Case {
    int64_t n;
    const char* shown;
  };
  // Up to 100000 the number is shown in full. Above that it is cut down to whole ten thousands:
  // 100001 / 10000 gives 10w and 123456 / 10000 gives 12w, without rounding.
  for (Case c : {Case{0, "0"}, Case{100000, "100000"}, Case{100001, "10w"}, Case{123456, "12w"}}) {
    EXPECT_EQ(MainScene::counterText(c.n), c.shown) << c.n;
  }
  toHub();
  hub()->ShowHeroType(2);
  hub()->SetPublicViewState(3);
  // State 3 shows the coin counter, state 2 hides it and shows the back button.
  EXPECT_TRUE(hub()->topBar().root->isVisible());
  EXPECT_TRUE(hub()->topBar().AddCoinBg->isVisible());
  hub()->SetPublicViewState(2);
  EXPECT_FALSE(hub()->topBar().AddCoinBg->isVisible());
  EXPECT_TRUE(hub()->topBar().BackBtn->isVisible());

  // The coin icon opens the shop on its coin page.
  d().tap({680, 660});
  EXPECT_TRUE(journal.has("RechargeLayer:made"));
  EXPECT_TRUE(journal.has("RechargeLayer:coin"));
}

TEST_F(ScreenSwitch, RestartOpensANewTitleAndKeepsOneHeartbeat) {
  start();
  d().step();
  GameScene* first = app().getRunningScene();
  // Counts the frames on which the clock's time changes. Over 180 frames, or 3 s, one heartbeat a
  // second makes 3 changes; a second chain left over from before the restart, beating at other
  // frames, would add its own.
  auto beats = [&] {
    int changes = 0;
    int64_t last = app().clock().nowMs();
    for (int i = 0; i < 180; ++i) {
      d().step();
      if (app().clock().nowMs() != last) ++changes;
      last = app().clock().nowMs();
    }
    return changes;
  };
  EXPECT_EQ(beats(), 3);
  app().cancelGame();
  EXPECT_NE(app().getRunningScene(), first) << "a new load scene although one was running";
  EXPECT_FALSE(app().isExitGame());
  EXPECT_EQ(beats(), 3) << "one chain, not two";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Checks that the 1280 by 720 frame is scaled to fit the display and centred in what is left over,
// for screens, dialogs and backgrounds alike, and that open ones follow a later resize.
TEST_F(ShellTest, TheFrameStaysCentredOnWideAndTallDisplays) {
  start();
  ::test::Driver& drv = d();
  drv.resize(2340, 1080);
  drv.step();
  // The height decides the scale: 1080 / 720 = 1.5, so the display is 2340 / 1.5 = 1560 wide in
  // design units, and half of the spare 280 is 140.
  EXPECT_EQ(app().getRunningScene()->layerRoot().position(), (eng::Vec2{140, 0}));
  app().gotoLayer("MainLayer");
  drv.step();
  auto dialog = eng::Node::create();
  app().addDialogLayer(dialog, 100);
  EXPECT_EQ(dialog->position(), (eng::Vec2{140, 0}));
  EXPECT_TRUE(drv.seesPicture("Ui/Public/MainLayer_beijing.jpg"));
  const eng::Sprite* backdrop = drv.pictures("Ui/Public/MainLayer_beijing.jpg")[0];
  const eng::Size size = backdrop->contentSize();
  // The middle of the picture in world units is the middle of the display: 1560 / 2 = 780 and 720
  // / 2 = 360.
  EXPECT_EQ(backdrop->convertToWorldSpace({size.width / 2, size.height / 2}), (eng::Vec2{780, 360}))
      << "backgrounds centre on the display";
  drv.resize(1024, 768);
  drv.step();
  // Now the width decides: 1024 / 1280 = 0.8, so the height is 768 / 0.8 = 960 and half of the
  // spare 240 is 120.
  EXPECT_EQ(app().getRunningScene()->layerRoot().position(), (eng::Vec2{0, 120}));
  // The dialog was opened before the resize, so its place has to be worked out again and not only
  // when it is added.
  EXPECT_EQ(dialog->position(), (eng::Vec2{0, 120}));
  // A tap on the ripple layer leaves its ring where the finger went.
  drv.tap({640, 360});
  EXPECT_TRUE(drv.seesPicture("pic/Particle/ui_chuping/ui_chuping_02.png"));
}

}  // namespace
}  // namespace game::test
