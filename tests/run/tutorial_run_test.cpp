// The two tutorial runs on their shipped modules: the teaching run plays from start to finish with
// only the lesson taps (every forced move clears its hazard), the trial run finishes and names the
// hero, the skip button ends a run as won (also while the countdown runs; a waiting lesson takes the
// first touch, the skip button's too), the back key leaves a teaching run alone, triggers of kinds the guide does
// not know do nothing, the bubbles break their lines between phrases, and a demo lesson shades the whole display but
// its window, with a ghost of the hero as the demo; a lesson's ring fades in from nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/render/image.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "progress/player_info_logic.h"
#include "run/controls.h"
#include "run/fight_layer.h"
#include "run/run_fixture.h"
#include "run/tutorial_guide.h"
#include "screens/tutorial/guid_lessons.h"
#include "stage/stage_files.h"
#include "ui/dialog_child_layer.h"

namespace game::run_test {
namespace {

constexpr int64_t kTeachingModule = 10000000;

// The tutorial modules of the shipped module file.
ModuleTable tutorialModules() {
  ModuleTable all, out;
  const char* root = std::getenv("RUNNER_ROOT");
  if (!root) return out;
  std::ifstream in(std::filesystem::path(root) / "res" / "stages" / "GuanKaUserDefineModel.txt");
  std::stringstream text;
  text << in.rdbuf();
  if (parseModuleTable(text.str(), "GuanKaUserDefineModel.txt", all)) return out;
  for (int64_t id : {kTeachingModule, int64_t{90001}, int64_t{90002}, int64_t{90003}, int64_t{90004}, int64_t{90005}})
    if (all.contains(id)) out[id] = all[id];
  return out;
}

class TutorialRun : public RunTest {
 protected:
  void start(int64_t guidType) {
    const ModuleTable modules = tutorialModules();
    ASSERT_TRUE(modules.contains(kTeachingModule));
    startRun(modules, FightArgs{.selectPoint = guidType == 1 ? 0 : 1000000, .GameType = 0, .GuidType = guidType});
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(stepUntil([this] { return fight()->runState() && fight()->runState()->GameStar; }, 6));
  }
  TutorialGuide& guide() { return *fight()->state().guide; }
  bool paused() { return fight()->gameBg->isPaused(); }
  Controls& controls() { return *fight()->state().controls; }
};

TEST_F(TutorialRun, TeachingRunFinishesWithOnlyTheLessonTaps) {
  start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  FightLayer* f = fight();
  EXPECT_TRUE(f->isGuid);
  EXPECT_TRUE(f->state().isControlLock);
  EXPECT_FALSE(controls().JumpBtn->isVisible());
  EXPECT_FALSE(controls().FightBtn->isVisible());
  EXPECT_FALSE(controls().FightPause->isVisible());
  // Locked: a key does not jump.
  d().pressKey(eng::Key::K);
  EXPECT_EQ(f->JumpDelay, 0);

  int lessons = 0;
  int heroes = 0, falls = 0, pushes = 0;
  eng::Vec2 lastHeroAt;
  eng::Handle<PlayerRoles> hero;
  bool sawEarlyTap = false;
  for (int frame = 0; frame < 150 * 60 && standInName().empty(); ++frame) {
    FightLayer* now = fight();
    if (!now) break;
    if (now->hero() && now->hero() != hero.get()) {
      // The hero before was lost: down a pit, or pushed off the screen's left edge.
      if (heroes > 0) (lastHeroAt.y < 150 ? falls : pushes) += 1;
      hero = now->playerInfo;
      heroes += 1;
    }
    if (now->hero()) lastHeroAt = now->hero()->position();
    TutorialGuide& g = guide();
    if (g.lessonShown()) {
      ASSERT_TRUE(paused());
      if (!g.tapArmed()) {
        if (!sawEarlyTap) {
          // A tap in the lesson's first second does nothing.
          sawEarlyTap = true;
          d().tap({640, 360});
          EXPECT_TRUE(g.lessonShown());
        }
      } else {
        lessons += 1;
        if (const char* dir = std::getenv("SHOT"))
          d().savePng(std::filesystem::path(dir) / ("lesson_" + std::to_string(lessons) + ".png"));
        d().tap({640, 360});
        EXPECT_FALSE(g.lessonShown());
        d().step(2);
        EXPECT_FALSE(paused()) << "the run goes on the next frame";
        continue;
      }
    }
    d().step();
  }
  EXPECT_EQ(standInName(), "TitleLoadingLayer");
  if (StandIn* s = standIn()) {
    const auto* arg = std::get_if<TitleArgs>(&s->arg);
    ASSERT_TRUE(arg);
    EXPECT_EQ(arg->SkipType, 1);
  }
  EXPECT_TRUE(sawEarlyTap);
  EXPECT_GE(lessons, 7) << "every lesson of the module was shown and tapped";
  EXPECT_EQ(falls, 0) << "every forced jump clears its pit";
  // One forced strike of hero 4 (attack 14) does not kill the module's enemies of kind 1 (20 hit
  // points): they push the hero off the screen, and he is rebuilt.
  RecordProperty("pushed_off", pushes);
}

TEST_F(TutorialRun, TheTeachingToastStaysThreeSeconds) {
  constexpr const char* kToast = "现在是教学时间!";
  startRun(tutorialModules(), FightArgs{.selectPoint = 0, .GameType = 0, .GuidType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(stepUntil([this] { return d().seesText(kToast); }, 2)) << "a teaching run not yet won";
  d().stepSeconds(3);  // half a second in, three held: a toast of the usual 1.5 s has gone
  EXPECT_TRUE(d().seesText(kToast));
  d().stepSeconds(1.2);
  EXPECT_FALSE(d().seesText(kToast));
}

TEST_F(TutorialRun, LessonsRevealTheirButtonsAndSpeakingBubblesDoNotHoldTheRun) {
  start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  FightLayer* f = fight();
  f->showGuid(guid_kind::kSpeak, 1);
  EXPECT_TRUE(guide().guidChildLayer);
  EXPECT_FALSE(paused());
  EXPECT_TRUE(d().seesText("你终于还是来了"));

  f->showGuid(guid_kind::kJump, 2);
  EXPECT_TRUE(paused());
  EXPECT_TRUE(controls().JumpBtn->isVisible());
  EXPECT_FALSE(controls().FightBtn->isVisible());
  EXPECT_TRUE(guide().demoHero) << "step 2's jump lesson has a demo";
  EXPECT_FALSE(d().seesText("你终于还是来了")) << "the new lesson replaced the bubble";
  d().stepSeconds(1.1);
  d().tap({200, 600});
  EXPECT_FALSE(guide().demoHero);
  EXPECT_EQ(f->JumpDelay, 1) << "the tap jumped for the player";
  d().step(2);
  EXPECT_FALSE(paused());

  f->showGuid(guid_kind::kFight, 3);
  EXPECT_TRUE(controls().FightBtn->isVisible());
  d().stepSeconds(1.1);
  d().tap({640, 360});
  d().step(2);
  EXPECT_FALSE(paused());
}

// The lines of a bubble's text as it shows them.
std::vector<std::string> shownLines(const GuidChildLayer& layer) {
  std::vector<std::string> lines;
  std::string text = layer.GuidDsp ? layer.GuidDsp->text() : std::string();
  for (size_t at = 0;;) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) return lines;
    at = end + 1;
  }
}

// A lesson's ring over its button fades in from nothing: the frame drawn as the lesson opens does
// not show it at full strength before its pulse has begun.
TEST_F(TutorialRun, ALessonsRingFadesInFromItsFirstFrame) {
  start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  constexpr const char* kRing = "pic/Ui/GuidLayer/xinshouyindao_01.png";
  fight()->showGuid(guid_kind::kJump, 2);
  EXPECT_FALSE(d().seesPicture(kRing));
  d().stepSeconds(0.25);
  EXPECT_TRUE(d().seesPicture(kRing)) << "the ring pulses over the jump button";
}

TEST_F(TutorialRun, BubblesBreakTheirTextBetweenPhrasesAndWithinTheirWidth) {
  start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  std::vector<std::pair<std::string, std::shared_ptr<GuidChildLayer>>> shown;
  for (int kind = 1; kind <= 4; ++kind)
    for (int step = 1; step <= 9; ++step)
      shown.emplace_back(std::string(lessonOf(kind, step).text), makeLessonOverlay(kind, step));
  for (int step = 1; step <= 9; ++step) shown.emplace_back(std::string(speakingText(step)), makeSpeakingBubble(step));
  for (const auto& [text, layer] : shown) {
    std::string joined;
    for (const std::string& line : shownLines(*layer)) {
      EXPECT_LE(eng::decodeUtf8(line).size(), size_t(GuidChildLayer::kBubbleLineChars)) << line << " of " << text;
      joined += line;
    }
    EXPECT_EQ(joined, text) << "the words stand as they are, in order";
  }
  // Where the lines break: after a comma, or before the word that opens the next phrase.
  const std::pair<int, std::vector<std::string>> expected[] = {
      {2, {"小心，", "那些陷阱可不是好玩的"}},         {3, {"这恶心的小东西", "在斗力最常见，消灭它们"}},
      {5, {"大陷坑也不容忽视，", "二段跳可轻松解决"}}, {6, {"小心会飞的怪物", "和大范围陷阱"}},
      {8, {"拾取怪物掉落的血量", "可增加自己"}},
  };
  for (const auto& [step, lines] : expected)
    EXPECT_EQ(shownLines(*makeLessonOverlay(1, step)), lines) << "step " << step;
  EXPECT_EQ(shownLines(*makeSpeakingBubble(9)),
            (std::vector<std::string>{"你的能力确实不凡，", "那么接下来就让我们一起", "体验一次奇异的旅程吧！"}));
}

class TutorialRunWide : public TutorialRun, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Around the lesson's lit window everything is the one shade of the mask, up to every edge of the
// display (the interface at the top included), and the demo hero is a pale ghost of the hero.
TEST_P(TutorialRunWide, ADemoLessonShadesTheWholeDisplayButItsWindowAndShowsAGhost) {
  const auto [w, h] = GetParam();
  window_ = {double(w), double(h)};
  start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  fight()->showGuid(guid_kind::kJump, 2);
  d().stepSeconds(0.5);
  ASSERT_TRUE(guide().demoHero);
  EXPECT_LT(guide().demoHero->opacity(), 255);
  const eng::Image frame = d().frame();
  if (const char* dir = std::getenv("SHOT"))
    frame.savePng(std::filesystem::path(dir) / ("lesson_wide_" + std::to_string(w) + ".png"));
  const double scale = frame.height / (w * 720.0 / h < 1280 ? 1280.0 * h / w : 720.0);
  auto pixel = [&](eng::Vec2 design) {
    const eng::Vec2 s = d().toScene(design);
    return frame.at(static_cast<int>(s.x * scale), static_cast<int>(frame.height - 1 - s.y * scale));
  };
  const double left = -(frame.width / scale - 1280) / 2;
  const eng::Color4B shade = pixel({100, 360});
  const double below = -(frame.height / scale - 720) / 2;
  for (eng::Vec2 at :
       {eng::Vec2{640, 715}, eng::Vec2{40, 700}, eng::Vec2{1240, 690}, eng::Vec2{640, 20}, eng::Vec2{left + 4, 360},
        eng::Vec2{1276 - left, 360}, eng::Vec2{640, 716 - below}, eng::Vec2{640, below + 4}}) {
    const eng::Color4B c = pixel(at);
    EXPECT_TRUE(c.r == shade.r && c.g == shade.g && c.b == shade.b)
        << "at (" << at.x << ", " << at.y << "): " << int(c.r) << "," << int(c.g) << "," << int(c.b) << " against "
        << int(shade.r) << "," << int(shade.g) << "," << int(shade.b);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialRunWide,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1600, 720}, std::pair{960, 720},
                                           std::pair{2340, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(TutorialRun, TrialRunIsFreeAndFinishesInTheNicknameDialog) {
  start(2);
  if (HasFatalFailure() || IsSkipped()) return;
  FightLayer* f = fight();
  EXPECT_FALSE(f->state().isControlLock);
  EXPECT_TRUE(controls().JumpBtn->isVisible());
  // Free controls: a lesson trigger shows nothing and holds nothing.
  f->showGuid(guid_kind::kJump, 2);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(guide().lessonShown());
  // Locked by a trigger, the same trigger teaches; freed again, it does not.
  f->showGuid(guid_kind::kLock, 1);
  d().pressKey(eng::Key::K);
  EXPECT_EQ(f->JumpDelay, 0);
  f->showGuid(guid_kind::kJump, 4);
  EXPECT_TRUE(guide().lessonShown());
  d().stepSeconds(1.1);
  d().tap({640, 360});
  d().step(2);
  f->showGuid(guid_kind::kUnlock, 1);
  EXPECT_FALSE(guide().lessonShown());
  EXPECT_FALSE(f->state().isControlLock);

  // Untouched, the hero falls into pits and is rebuilt; the run still ends at its finish.
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  ASSERT_TRUE(stepUntil([&] { return player.getDoTiyan(); }, 150));
  EXPECT_EQ(player.getNewGuidStep(), -1);
  EXPECT_TRUE(f->gameIsOver);
  EXPECT_TRUE(f->logic()->IsRunEndPoint);
}

TEST_F(TutorialRun, SkipEndsTheTeachingRunAsWonAndCountsThePress) {
  start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  const int64_t skips = player.getNewGuidSkipNum();
  d().tap(Controls::kSkipPlace);
  d().tap(Controls::kSkipPlace);  // a second press of the going screen changes nothing
  EXPECT_EQ(player.getNewGuidSkipNum(), skips + 1);
  ASSERT_TRUE(stepUntil([this] { return standInName() == "TitleLoadingLayer"; }, 2));
}

// The teaching run as the help screen opens it, for a player who has finished the tutorial.
class HelpTeachingRun : public TutorialRun {
 protected:
  void SetUp() override {
    const ModuleTable modules = tutorialModules();
    ASSERT_TRUE(modules.contains(kTeachingModule));
    startRun(modules, FightArgs{.selectPoint = 0, .GameType = 0});
    if (HasFatalFailure() || IsSkipped()) return;
    PlayerInfoLogic::getInstance().setDoTiyan(true);
  }
  eng::Button* endDialogButton() {
    for (eng::Label* l : d().texts("引导结束，谢谢使用!"))
      for (eng::Node* n = l; n; n = n->parent())
        if (auto* dialog = dynamic_cast<DialogChildLayer*>(n)) return dialog->MidBtn.get();
    return nullptr;
  }
};

TEST_F(HelpTeachingRun, TheBackKeyLeavesALessonWaitingAndTheSkipEndsTheRunAfterIt) {
  ASSERT_TRUE(stepUntil([this] { return guide().tapArmed(); }, 40)) << "the module's first lesson";
  FightLayer* f = fight();
  PlayerRoles* h = f->hero();
  const int jumps = f->JumpDelay;
  // The pause button is hidden in a tutorial run, so the back key has nothing to pause.
  d().pressKey(eng::Key::Back);
  d().step(3);
  EXPECT_EQ(fight(), f);
  EXPECT_TRUE(guide().lessonShown());
  EXPECT_TRUE(paused());
  EXPECT_EQ(f->JumpDelay, jumps) << "nor did it act the lesson's move";

  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  const int64_t skips = player.getNewGuidSkipNum();
  if (const char* dir = std::getenv("SHOT")) d().savePng(std::filesystem::path(dir) / "help_lesson.png");
  // The lesson takes the first touch wherever it lands; the skip button works once it has gone.
  d().tap(Controls::kSkipPlace);
  d().step(2);
  EXPECT_FALSE(guide().lessonShown());
  EXPECT_EQ(player.getNewGuidSkipNum(), skips);
  d().tap(Controls::kSkipPlace);
  d().step(2);
  EXPECT_EQ(player.getNewGuidSkipNum(), skips + 1);
  EXPECT_TRUE(f->gameIsOver);
  eng::Button* ok = endDialogButton();
  ASSERT_TRUE(ok);
  if (const char* dir = std::getenv("SHOT")) d().savePng(std::filesystem::path(dir) / "help_skipped.png");

  // Nothing brings the ended run back: not a tap beside the dialog, nor the skip again.
  d().tap({200, 200});
  d().tap(Controls::kSkipPlace);
  d().stepSeconds(1);
  EXPECT_TRUE(paused());
  EXPECT_EQ(f->hero(), h);
  EXPECT_EQ(player.getNewGuidSkipNum(), skips + 1);
  d().tap(d().designCenter(*ok));
  ASSERT_TRUE(stepUntil([this] { return standInName() == "MainLayer"; }, 2));
}

TEST_F(HelpTeachingRun, ASkipDuringTheCountdownEndsItWithoutPlay) {
  ASSERT_TRUE(stepUntil([this] { return fight()->runState() && fight()->runState()->StartTimesLabel; }, 6));
  d().tap(Controls::kSkipPlace);
  d().step(2);
  ASSERT_TRUE(endDialogButton());
  d().stepSeconds(4);
  EXPECT_FALSE(fight()->runState()->GameStar) << "play never begins";
  EXPECT_FALSE(fight()->runState()->StartTimesLabel);
  EXPECT_TRUE(fight()->pauseBg->children().empty());
}

TEST_F(TutorialRun, TriggersOfUnknownKindsDoNothing) {
  start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  FightLayer* f = fight();
  for (int kind : {6, 7, 8, 9, 99, 102}) {
    f->showGuid(kind, 1);
    d().step();
    EXPECT_FALSE(paused()) << "kind " << kind;
    EXPECT_FALSE(guide().guidChildLayer) << "kind " << kind;
    EXPECT_TRUE(f->state().isControlLock) << "kind " << kind;
  }
  // A trigger without a kind teaches the jump.
  f->showGuid(0, 4);
  EXPECT_TRUE(guide().lessonShown());
  EXPECT_TRUE(paused());
}

}  // namespace
}  // namespace game::run_test
