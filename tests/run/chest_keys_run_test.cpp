// Chest keys caught in a real run: three keys close together fly one after another to their HUD
// slots; the treasure mode is armed only once the third has arrived, and the key slots show the
// keys held from then on, through the treasure map and after it.

#include <gtest/gtest.h>

#include "fight/logic/fight_logic.h"
#include "run/fight_child_layer.h"
#include "run/fight_layer.h"
#include "run/hud.h"
#include "run/run.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

constexpr double kFirstKey = 1275;

// Flat ground with three chest keys 150 px apart on the running hero's path.
ModuleTable keyStage() {
  EditorModule m;
  for (int i = 0; i < 80; ++i) m.ground.push_back(flat());
  for (int k = 0; k < 3; ++k)
    m.elements.push_back(ElementRecord{.uTp = ElementKind::PickUp, .tp = 3, .offset = {kFirstKey + 150 * k, 240}});
  return ModuleTable{{3, m}};
}

class ChestKeys : public RunTest {
 protected:
  void SetUp() override {
    startRun(keyStage(), FightArgs{.selectPoint = 2, .GameType = 1});
    if (HasFatalFailure() || IsSkipped()) return;
    startPlay();
  }
  int litSlots() {
    int lit = 0;
    for (auto& slot : fight()->state().hud->layout().ChestsView)
      if (slot && slot->isVisible()) ++lit;
    return lit;
  }
  int flyingKeys() {
    int n = 0;
    for (auto& c : fight()->mapUIRes->children()) n += c->localZOrder() == 101;
    return n;
  }
};

TEST_F(ChestKeys, ThreeKeysCloseTogetherArmTheTreasureWhenTheThirdHasArrived) {
  FightLogic* rules = fight()->logic();
  ASSERT_TRUE(stepUntil([&] { return rules->GetChestsMaps == 3; }, 15)) << "the hero catches the three keys";
  bool sawAllInFlight = false;
  for (int i = 0; i < 60 * 8; ++i) {
    d().step();
    const int flying = flyingKeys();
    sawAllInFlight = sawAllInFlight || flying >= 2;
    // Armed while a key is still on its way, the next landing would empty the slots under it.
    EXPECT_FALSE(rules->isOpenChests && flying > 0) << "frame " << i << ": armed with " << flying << " keys flying";
    if (i > 60 * 3) {
      EXPECT_EQ(litSlots(), rules->GetChestsMaps) << "frame " << i << ": the slots show the keys held";
    }
  }
  EXPECT_TRUE(sawAllInFlight) << "the keys were caught close together";
  EXPECT_EQ(rules->GetChestsMaps, 0);
  EXPECT_EQ(litSlots(), 0);
  EXPECT_EQ(fight()->MapPlayType, MapPlay::Treasure) << "the landing after the third key opened the treasure map";
}

}  // namespace
}  // namespace game::run_test
