#pragma once
// The rules model of one run: its counters, goals and win test, the reading of the stage's map
// modules, the factories with the run's own context, the table that routes every contact to its
// handler, the coin and kill combos, and the hand-over of the camera. The fight screen owns it
// for one run and makes itself its `_delegate`; it owns no timers: every delayed step is booked
// on the delegate's nodes or on the entity concerned, and checks that the model still lives.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/current.h"
#include "engine/base/geometry.h"
#include "engine/physics/contact.h"
#include "engine/platform/platform_name.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/fight_object.h"
#include "fight/entities/run_rules.h"
#include "fight/logic/contact_table.h"
#include "fight/logic/entity_factory.h"
#include "fight/logic/module_reading.h"
#include "fight/logic/run_goals.h"

namespace eng {
class Random;
}

namespace game {

class MapLibrary;

// The run's argument record as the model reads it: the stage, and the levels of the three run
// skills (1 dash, 2 magnet, 3 shield; an absent level is 1).
struct RunInput {
  std::optional<int64_t> selectPoint;
  std::optional<std::vector<std::optional<int64_t>>> skillsInfo;
};

// Five counters or flags of the fight tools, by slot 1 to 5 (1 coin bonus, 2 attack bonus, 3 start
// shield, 4 start dash, 5 death dash).
struct ToolSlots {
  std::array<int, 5> v{};
  int& operator[](int slot) { return v.at(static_cast<size_t>(slot - 1)); }
  int operator[](int slot) const { return v.at(static_cast<size_t>(slot - 1)); }
  bool operator==(const ToolSlots&) const = default;
};

// The pet's skill in this run: kind (the pet id), value, and whether the screen has used it.
struct PetSkillInfo {
  int type = 1;
  std::optional<double> val;
  bool done = false;
};

class FightLogic : public RunRules, public eng::Current<FightLogic> {
 public:
  // `random` is the run's one generator (power-up kinds, drop flights); `platform` decides
  // whether a missing module is shown to the author.
  explicit FightLogic(eng::Random& random, eng::PlatformName platform = eng::PlatformName::Android);
  ~FightLogic() override;

  // The live model, or nullptr.
  static FightLogic* getInstance() { return current(); }

  EntityHost* _delegate = nullptr;

  // ---- start of a run ----
  void InitData(std::optional<RunInput> input = std::nullopt);
  // Spends the saved fight tools, only where the host answers IsCanUseTools.
  void DealGameTools();

  // ---- the stage's map modules ----
  // The library in use; the game's own library when none is given.
  void InitUserDefineMapData(const MapLibrary* library = nullptr);
  // Ground pieces of the modules. A module the library lacks counts 0; on the desktop build it is
  // shown to the author too.
  int GetMapUnitNum(const std::vector<int64_t>& ids);
  double GetMapUnitDisNum(const std::vector<int64_t>& ids) const;
  ModuleRead ReadUserDefineMapData(int64_t id, std::optional<eng::Vec2> shift = std::nullopt) const;

  // ---- goals ----
  // Sets IsGameWin (only to true) when every goal holds.
  void isGameOver();
  void KillEnemyTips(int enemyId);
  void GetObjTips();
  // Counts a kill: KillEnemys, the kind's entry, KillEnemyAddPoints.
  void countKill(std::optional<int> enemyId);

  // ---- contacts ----
  void InitRangeLogic();
  void addRangeBeginLogic(CollisionType a, CollisionType b, ContactHandler handler);
  // The physics world's contact-begin report: the handler's answer decides whether the bodies push.
  bool BeginCallBack(int tagA, eng::Node* a, int tagB, eng::Node* b, std::optional<eng::Vec2> point);
  bool BeginCallBack(const eng::ContactBegin& contact);

  // ---- handlers (first node carries the entry's first tag) ----
  bool PlayerJumpCallBack(eng::Node& hero, eng::Node& ground, const ContactInfo& c);
  bool PlayerJumpToSideCallBack(eng::Node& hero, eng::Node& ledge, const ContactInfo& c);
  bool PlayerJumpWall(eng::Node& hero, eng::Node& wall, const ContactInfo& c);
  bool OnPlatCallBack(eng::Node& bullet, eng::Node& ground, const ContactInfo& c);
  bool PlayerJumpToDieUnitCallBack(eng::Node& hero, eng::Node& strip, const ContactInfo& c);
  bool PlayerBehitRangeCallBack(eng::Node& hero, eng::Node& object, const ContactInfo& c);
  bool CatchPresCallBack(eng::Node* catcher, eng::Node& bag);
  bool CatchChestsCallBack(eng::Node* catcher, eng::Node& key);
  bool PlayerCatchGameToolsCallBack(eng::Node& catcher, eng::Node& tool);
  bool PlayerCatchFlyToolsCallBack(eng::Node& catcher, eng::Node& tool);
  bool PlayerCatchTagsCallBack(eng::Node& catcher, eng::Node& target);
  bool AttackEnemyCallBack(eng::Node& hitbox, eng::Node& target);
  bool AttackStaticCallBack(eng::Node& hitbox, eng::Node& object);
  bool AttackPlayerJumpEnemyCallBack(eng::Node& hero, eng::Node& enemy, const ContactInfo& c);
  bool AttackAllCallBack(eng::Node& sweep, eng::Node& other);
  bool CatchPlayerCallBack(eng::Node& hero, eng::Node& trigger);
  bool CatchPlayer2CallBack(eng::Node& hero, eng::Node& object);
  bool CatchFinishingCallBack(eng::Node& hero, eng::Node& finish);

  // ---- RunRules ----
  void DropItems(eng::Vec2 worldPoint, std::optional<std::string> dropText = std::nullopt) override;
  void MulFightLogic() override;
  void ResetMulFightLogic() override;
  bool CatchCoinCallBack(eng::Node* catcher, eng::Node* coin, std::optional<bool> showSparkle = std::nullopt,
                         std::optional<eng::Vec2> point = std::nullopt) override;
  void MagnetAllCoin() override;

  // ---- combos ----
  // Starts the coin-combo clock (first tick at once).
  void startGame();
  void MulCatchLogic();
  void MulCatchTimesCallBack();

  // ---- camera ----
  void StarPlayerCamera(std::optional<bool> zoom = std::nullopt);
  // Absent `immediate` defers the hand-back by a frame; a given one (true or false) runs it now.
  void StopPlayerCamera(std::optional<bool> immediate = std::nullopt, std::optional<bool> shiftByHero = std::nullopt,
                        std::optional<bool> zoom = std::nullopt);

  // ---- factories, with the run's context ----
  // Builds the hero (the selected one when absent) and its pet, with talents and run skills. The
  // model keeps weak handles (`playerInfo`, `petInfo`); the caller places and so keeps the two.
  struct MadeHero {
    std::shared_ptr<PlayerRoles> hero;
    std::shared_ptr<PetRoles> pet;
  };
  MadeHero InitPlayerData(std::optional<int> index = std::nullopt);
  // The hero InitPlayerData makes: `index`, else the team's selected hero; hero 1 when the hero
  // table has no such row.
  static int heroOf(std::optional<int> index);
  FactoryContext context();
  EntityFactory factory() { return EntityFactory(context()); }
  std::shared_ptr<BasicMapUnits> createUnitMapByType(GroundRecord record);
  std::shared_ptr<BasicMapUnits> createFUnitMap(GroundRecord record);
  std::shared_ptr<CoinTools> createCoins(const ElementRecord& record);
  std::shared_ptr<eng::Node> createGameTools(const ElementRecord& record);
  std::shared_ptr<BasicPitfalls> createPitfall(const ElementRecord& record);
  std::shared_ptr<EnemyRoles> createEnemy(std::optional<int> id, std::optional<int64_t> para = std::nullopt,
                                          bool noPatrol = false);
  BossMade createEnemyBoss(const BossRecord& record);
  std::shared_ptr<PetRoles> createPet(std::optional<int> id);
  std::shared_ptr<eng::Node> createMachines(const ElementRecord& record);
  std::shared_ptr<GetTagls> createTargets(const ElementRecord& record);

  // ---- run state ----
  ContactTable RangeBeginLogicLists;
  std::vector<GoalEntry> GameWinInfo;
  std::array<int64_t, 3> skillsInfo{1, 1, 1};  // levels of run skills 1 to 3
  bool IsGameWin = false;
  bool IsRunEndPoint = false;
  long long AllPoints = 0;  // written by the screen every frame
  long long GetPoints = 0;
  int KillEnemyAddPoints = 10;
  double GetYQs = 0;  // courage
  int GetRCoins = 0;
  int GetBigCoins = 0;
  int GetPreBoxs = 0;  // treasure bags carried, at most kMaxPreBoxs
  int GetChestsMaps = 0;
  bool isOpenChests = false;
  int KillEnemys = 0;
  std::map<int, int> KillEnemyIdInfos;
  int GetObjs = 0;
  int SaveObjs = 0;
  int SJumpNums = 0;
  int EMengKillEnemyNums = 0;
  std::map<int, int> CatchToolsInfos;
  ToolSlots UseToolsInfos;
  ToolSlots propsInfo;
  double GetCoinMulNum = 1;
  double AttackMulNum = 1;
  double EnemyAddAtkVals = 1;
  double EnemyAddHpVals = 1;
  std::optional<int> BossAtkLv;
  const MapLibrary* UserMapData = nullptr;

  int MulCatchNum = 0;
  int MulCatchTimes = 0;
  int MaxMulCatch = 0;
  int MulFightNum = 0;
  int MaxMulKill = 0;

  GroundBuilder ground;  // MapHeight, MapUnitPicInd, OldMapUnit, OldMapType

  int PlayerRoleInd = 1;
  int PetId = 1;
  int PetLv = 1;
  PetSkillInfo PetSkillInfos;

  static constexpr int kMaxPreBoxs = 10;
  static constexpr int kCoinComboWindow = 5;  // ticks of 0.1 s

 private:
  // Runs fn next frame on the host node (goes on during a pause), if the model still lives.
  void nextFrame(std::function<void()> fn);
  // Runs fn after `delay` on the game layer (halts during a pause), if the model still lives.
  void onGameLayer(std::function<void()> fn, double delay = 0);
  std::function<void()> guarded(std::function<void()> fn) const;

  // The landing's treasure-mode step, shared by ground and ledge; only ground opens the map.
  void landingChests(bool onGround);
  // Counts a hit that brought a target down: kill, and courage and tip when asked.
  void countHitKill(Hittable& target, bool withCourage, bool withTip);
  // The hero's damage to a target: the attack bonus times the hero's attack in its present form.
  double heroDamage() const;
  void handBackCamera(bool shiftByHero, std::optional<bool> zoom);
  bool heroDashing() const;
  // The hero a pick-up handler serves: the catcher when it is the hero, else the run's hero.
  PlayerRoles* heroOf(eng::Node* catcher) const;
  void playSound(std::string_view name);
  bool heroLandingStep(eng::Node& hero, bool ledge);
  // Air attacks restored and jumps counted afresh.
  void resetJumps(eng::Node& hero);

  eng::Random& random_;
  eng::PlatformName platform_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
