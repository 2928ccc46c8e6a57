// Pictures of the run's two panels, the task card of a stage and the revive offer of the endless
// run, at 16:9, 20:9, 4:3 and 19.5:9, for a developer to look at: runs only when PANEL_SHOTS names
// a folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "run/fight_layer.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

ModuleTable panelStage() {
  EditorModule m;
  for (int i = 0; i < 80; ++i) m.ground.push_back(flat());
  return ModuleTable{{3, m}, {1, m}};
}

class PanelShots : public RunTest {
 protected:
  void SetUp() override {
    const char* out = std::getenv("PANEL_SHOTS");
    if (!out) GTEST_SKIP() << "PANEL_SHOTS names the folder for the pictures";
    out_ = out;
    std::filesystem::create_directories(out_);
  }
  void shoot(const std::string& name) {
    for (auto [w, h] : {std::pair{1280, 720}, {1600, 720}, {960, 720}, {2340, 1080}}) {
      d().resize(w, h);
      d().step(2);
      d().savePng(out_ / (name + "_" + std::to_string(w) + ".png"));
    }
    d().resize(1280, 720);
    d().step(2);
  }
  std::filesystem::path out_;
};

TEST_F(PanelShots, TaskCard) {
  startRun(panelStage(), FightArgs{.selectPoint = 2, .GameType = 1});
  ASSERT_TRUE(stepUntil([this] { return fight()->runState() && static_cast<bool>(fight()->runState()->TaskRes); }, 5));
  d().stepSeconds(1.5);
  shoot("task_card");
}

TEST_F(PanelShots, ReviveOffer) {
  startRun(panelStage(), FightArgs{.selectPoint = 100001, .GameType = 2});
  ASSERT_TRUE(stepUntil([this] { return fight()->runState() && fight()->runState()->GameStar; }, 6));
  d().stepSeconds(1);
  FightLogic* l = fight()->logic();
  l->PetSkillInfos.done = true;
  l->propsInfo[5] = 0;
  fight()->state().chances.freeSavePlayerNum = 0;
  fight()->hero()->HpVal = 0;
  ASSERT_TRUE(stepUntil([this] { return fight()->state().reviveMask && fight()->state().reviveMask->isVisible(); }, 5));
  d().stepSeconds(0.5);
  shoot("revive");
}

}  // namespace
}  // namespace game::run_test
