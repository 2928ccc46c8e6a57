// Once a stage scrolls, what comes on screen (a rope with its strip and its end, coins and their
// flying icon, the hero's attacks and berserk form) is drawn from pictures the run read while it
// was prepared: no picture file is decoded mid-run, where it would stall a frame. And the run holds
// the atlas pages it draws from, not those of the heroes that do not play.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/armature/armature_library.h"
#include "engine/render/texture.h"
#include "fight/entities/actor_tables.h"
#include "fight/entities/machines.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/entity_factory.h"
#include "fight/logic/fight_logic.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "run/run_fixture.h"
#include "run/run_pages.h"
#include "run/stage_reading.h"
#include "ui/animation_manager.h"

namespace game::run_test {
namespace {

constexpr int64_t kStage = 2;   // a stage without a story, a boss or goals other than the finish
constexpr int64_t kModule = 3;  // the module of that stage

// Flat ground with a pattern of coins on the running hero's path and, far enough on that it is
// laid while the stage scrolls, a rope over it.
ModuleTable ropeStage() {
  EditorModule m;
  for (int i = 0; i < 24; ++i) m.ground.push_back(flat());
  m.elements.push_back(ElementRecord{.uTp = ElementKind::Coins, .tp = 1, .offset = {2 * 255, -70}});
  m.elements.push_back(ElementRecord{
      .uTp = ElementKind::Machine, .tp = 1, .offset = {14 * 255, 420}, .LineWidth = 300, .LineHeight = 0});
  return ModuleTable{{kModule, m}};
}

using RunReads = RunTest;

TEST_F(RunReads, NothingIsDecodedWhileTheStageScrolls) {
  startRun(ropeStage(), FightArgs{.selectPoint = kStage, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  startPlay();
  if (HasFatalFailure()) return;
  auto* textures = eng::TextureCache::current();
  ASSERT_TRUE(textures);
  const size_t before = textures->decodedCount();
  auto ropeLaid = [this] {
    const game::Run* run = fight() ? fight()->runState() : nullptr;
    if (!run || !run->streamer) return false;
    const auto& laid = run->streamer->CreatedMapToolsUnits;
    return std::any_of(laid.begin(), laid.end(),
                       [](const auto& h) { return dynamic_cast<const StropMachines*>(h.get()) != nullptr; });
  };
  ASSERT_FALSE(ropeLaid()) << "the rope must come on while the stage scrolls";
  ASSERT_TRUE(stepUntil(ropeLaid, 20));
  d().step(120);  // on until the coins have flown to the counter
  EXPECT_EQ(textures->decodedCount(), before);
}

// The files of the atlas pages that a hero's effects are drawn from and that are read only when
// shown (an animation keeps its frames of such a page without the page).
std::set<std::string> pagesReadWhenShown(int hero) {
  std::set<std::string> files;
  for (const std::string& name : heroEffects(hero))
    if (auto animation = AnimationManager::current()->getAnimationCache(name))
      for (const eng::SpriteFrame& frame : animation->frames)
        if (frame.page) files.insert(frame.page->file());
  return files;
}

TEST_F(RunReads, TheHeroAttacksAndTurnsBerserkWithPagesHeldForItAndNoOtherHerosPages) {
  startRun(ropeStage(), FightArgs{.selectPoint = kStage, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  startPlay();
  if (HasFatalFailure()) return;
  auto* textures = eng::TextureCache::current();
  PlayerRoles* hero = fight()->hero();
  ASSERT_TRUE(textures && hero);
  const int own = fight()->logic()->PlayerRoleInd;
  const std::set<std::string> ownPages = pagesReadWhenShown(own);
  ASSERT_FALSE(ownPages.empty()) << "the berserk form's pages are read only by the runs of its hero";
  for (const std::string& file : ownPages) EXPECT_TRUE(textures->held(file)) << file;
  for (int other = 1; other <= 5; ++other)
    for (const std::string& file : pagesReadWhenShown(other))
      if (!ownPages.contains(file)) {
        EXPECT_FALSE(textures->held(file)) << "hero " << other << ": " << file;
      }

  const size_t before = textures->decodedCount();
  eng::InputQueue& in = d().app().input();
  auto attacks = [&] {
    for (int i = 0; i < 3; ++i) {
      in.keyDown(eng::Key::J);
      d().step(3);
      in.keyUp(eng::Key::J);
      d().step(30);
    }
  };
  attacks();
  hero->MpPoint = std::max(hero->MpPoint, 1);
  hero->ChangeArmature();
  d().step(60);
  if ((hero = fight()->hero())) hero->HpVal = std::max(hero->HpVal, 5.0);
  attacks();
  EXPECT_EQ(textures->decodedCount(), before);
}

}  // namespace
}  // namespace game::run_test

namespace game::run_test {
namespace {

// The boss's armature page of the first boss stage is held from the run's preparation on, so that
// the boss comes on without a decode; the pages of the other bosses, of the hero screens'
// showcases and of the stage map's chapters, which the run never draws, are not held.
TEST_F(RunReads, TheRunHoldsItsBossesPageAndNotThePagesItNeverDraws) {
  constexpr int64_t kBossStage = 5;
  EditorModule flatGround;
  for (int i = 0; i < 24; ++i) flatGround.ground.push_back(flat());
  startRun(ModuleTable{{1, flatGround}, {2, flatGround}}, FightArgs{.selectPoint = kBossStage, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(stepUntil([this] { return fight()->runState() != nullptr; }, 5));
  auto* textures = eng::TextureCache::current();
  auto* armatures = eng::ArmatureLibrary::current();
  ASSERT_TRUE(textures && armatures);
  auto pageOfBoss = [armatures](int row) { return armatures->pageOf(EnemyBossRoles_AmtInfo().at(row).amtConfigName); };

  const std::vector<int64_t> bosses = bossesOfRun(kBossStage, 1);
  ASSERT_EQ(bosses.size(), 1u);
  const auto own = pageOfBoss(bossRowOf(bosses.front()));
  ASSERT_TRUE(own);
  EXPECT_TRUE(textures->held(*own)) << *own;
  for (const auto& [row, actor] : EnemyBossRoles_AmtInfo()) {
    if (auto page = pageOfBoss(row); page && *page != *own) {
      EXPECT_FALSE(textures->held(*page)) << *page;
    }
  }

  for (const char* show : {"pzi2", "SXnn", "SXxiaoge", "SXxiaom", "SXxiaoQ"}) {
    if (auto page = armatures->pageOf(show)) {
      EXPECT_FALSE(textures->held(*page)) << *page;
    }
  }
  const auto stageMap = eng::SpriteFrameCache::current()->pageOf("FightView/JpgRes0.plist");
  ASSERT_TRUE(stageMap);
  EXPECT_FALSE(textures->held(*stageMap)) << *stageMap;
}

}  // namespace
}  // namespace game::run_test
