// A stage played through real input: the hero runs, jumps a hole on K, catches coins, reaches the
// finish and the run is won; a fall into the hole loses it; pause holds the playfield and resume
// lets it go on; a restart starts afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "progress/player_info_logic.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

constexpr int64_t kStage = 2;   // a stage without a story, a boss or goals other than the finish
constexpr int64_t kModule = 3;  // the module of that stage
constexpr double kHoleCentre = 5 * 255;

ModuleTable holeStage() {
  EditorModule m;
  for (int i = 0; i < 5; ++i) m.ground.push_back(flat());
  m.ground.push_back(hole());
  for (int i = 0; i < 8; ++i) m.ground.push_back(flat());
  // A pattern of four coins along the running hero's path on the second piece.
  m.elements.push_back(ElementRecord{.uTp = ElementKind::Coins, .tp = 1, .offset = {0, -70}});
  return ModuleTable{{kModule, m}};
}

class StageRun : public RunTest {
 protected:
  void SetUp() override {
    startRun(holeStage(), FightArgs{.selectPoint = kStage, .GameType = 1});
    if (HasFatalFailure() || IsSkipped()) return;
    startPlay();
  }

  // Steps until the hole's near edge is just ahead of the hero's front.
  void runUpToHole() {
    ASSERT_TRUE(stepUntil([this] { return screenXOfMap(kHoleCentre - 127) <= heroScreenX() + 60; }, 15));
  }

  const RunResult* result(const char* screen) {
    if (standInName() != screen) return nullptr;
    return std::get_if<RunResult>(&standIn()->arg);
  }
};

TEST_F(StageRun, JumpingTheHoleOnKeyReachesTheFinishAndWins) {
  runUpToHole();
  d().keyDown(eng::Key::K);
  d().step(20);
  d().keyUp(eng::Key::K);
  ASSERT_TRUE(stepUntil([this] { return standInName() == "GameResultLayer"; }, 25));
  const RunResult* r = result("GameResultLayer");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->isWin);
  EXPECT_TRUE(r->IsRunEndPoint);
  EXPECT_GT(r->GetCoins, 0);
  EXPECT_EQ(r->selectPoint, kStage);
  EXPECT_EQ(eng::Director::current()->timeScale(), 1);
}

TEST_F(StageRun, FallingIntoTheHoleLosesTheStage) {
  // Without the pet's death dash, which would carry the hero on to the finish.
  fight()->logic()->PetSkillInfos.done = true;
  ASSERT_TRUE(stepUntil([this] { return standInName() == "GameResultLayer"; }, 30));
  const RunResult* r = result("GameResultLayer");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->isWin);
  EXPECT_FALSE(r->IsRunEndPoint);
}

TEST_F(StageRun, PauseHoldsThePlayfieldAndResumeGoesOn) {
  FightLayer* f = fight();
  ASSERT_TRUE(f);
  const double groundBefore = f->mapRunRes->position().x;
  d().stepSeconds(1);
  f->ClickPause();
  d().step(2);
  ASSERT_TRUE(f->isPausePanelShown());
  const double ground = f->mapRunRes->position().x;
  const eng::Vec2 hero = f->hero()->position();
  d().stepSeconds(2);
  EXPECT_EQ(f->mapRunRes->position().x, ground);
  EXPECT_EQ(f->hero()->position(), hero);
  EXPECT_TRUE(f->gameBg->isPaused());
  EXPECT_LT(ground, groundBefore);

  // A jump while paused does nothing.
  const int jumps = f->JumpDelay;
  d().pressKey(eng::Key::K);
  EXPECT_EQ(f->JumpDelay, jumps);

  f->ClickResume();
  d().stepSeconds(2.5);
  EXPECT_TRUE(f->runState()->IsPause) << "the countdown of 2.8 s is still running";
  d().stepSeconds(0.5);
  EXPECT_FALSE(f->runState()->IsPause);
  d().stepSeconds(0.5);
  EXPECT_LT(f->mapRunRes->position().x, ground);
}

TEST_F(StageRun, RestartStartsAfreshAndCostsOneStamina) {
  d().stepSeconds(1.5);
  FightLayer* f = fight();
  ASSERT_TRUE(f);
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  const int64_t stamina = player.getPower();
  f->logic()->GetRCoins = 7;
  eng::Director::current()->setTimeScale(0.2);  // a boss's slow motion
  f->ClickPause();
  d().step(2);
  ASSERT_TRUE(f->ClickRestart());
  d().step(2);
  EXPECT_EQ(player.getPower(), stamina - 1);
  EXPECT_EQ(eng::Director::current()->timeScale(), 1);
  const game::Run* r = f->runState();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->GameStar);
  EXPECT_FALSE(r->IsPause);
  EXPECT_EQ(f->logic()->GetRCoins, 0);
  EXPECT_EQ(f->LogicFt, 0.1);
  // The task card comes back 1.2 s later; its tap starts play at once, with physics back.
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(f->runState()->TaskRes); }, 3));
  d().stepSeconds(0.6);
  d().tap({640, 360});
  ASSERT_TRUE(stepUntil([&] { return f->runState()->GameStar; }, 3));
  EXPECT_TRUE(f->world);
  const double ground = f->mapRunRes->position().x;
  d().stepSeconds(1);
  EXPECT_LT(f->mapRunRes->position().x, ground);
  // The logic tick runs again: pieces that leave are counted and new ones laid.
  d().stepSeconds(4);
  EXPECT_GT(f->runState()->streamer->MapRunNum, 0);
}

}  // namespace
}  // namespace game::run_test

namespace game::run_test {
namespace {

// The labels of a subtree, depth first.
void labelsOf(eng::Node& node, std::vector<std::string>& out) {
  if (auto* l = dynamic_cast<eng::Label*>(&node)) out.push_back(l->text());
  for (auto& c : node.children()) labelsOf(*c, out);
}

class TaskCard : public RunTest {};

TEST_F(TaskCard, TitlesTheCardAndSetsEachGoalOnItsPlate) {
  constexpr int64_t kTwoGoals = 5;  // "到达终点|击败甲虫王"
  startRun(holeStage(), FightArgs{.selectPoint = kTwoGoals, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(stepUntil(
      [this] { return fight() && fight()->runState() && static_cast<bool>(fight()->runState()->TaskRes); }, 5));
  const CopyPointRow* row = getData<CopyPointRow>(kTwoGoals);
  ASSERT_TRUE(row && row->TaskPrompt);
  std::vector<std::string> texts;
  labelsOf(*fight()->runState()->TaskRes.get(), texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), *row->TaskPrompt), texts.end());

  // Once slid in, line i stands on a plate of its own, 150 - 100 (i - 1) above the card's middle.
  d().stepSeconds(0.5);
  if (const char* dir = std::getenv("SHOT")) d().savePng(std::filesystem::path(dir) / "task_card.png");
  const std::vector<std::string>& goals = fight()->runState()->TaskInfos;
  ASSERT_EQ(goals.size(), 2u);
  for (size_t i = 0; i < goals.size(); ++i) {
    std::vector<eng::Label*> found = d().texts(goals[i]);
    ASSERT_EQ(found.size(), 1u) << goals[i];
    eng::Node* plate = found[0]->parent();
    ASSERT_TRUE(plate && plate->parent());
    eng::Node* card = plate->parent();
    EXPECT_NE(dynamic_cast<eng::Sprite*>(plate), nullptr) << "a plate, not the card";
    const eng::Vec2 middle{card->contentSize().width / 2, card->contentSize().height / 2};
    EXPECT_NEAR(plate->position().x - middle.x, 0, 1e-6) << goals[i];
    EXPECT_NEAR(plate->position().y - middle.y, 150 - 100.0 * static_cast<double>(i), 1e-6) << goals[i];
    EXPECT_EQ(plate->opacity(), 255);
  }
}

}  // namespace
}  // namespace game::run_test
