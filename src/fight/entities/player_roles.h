#pragma once
// The hero of a run: an actor that runs, jumps, hangs on ropes and attacks by spawning hitboxes,
// takes hits with a period of invulnerability, and keeps the power economy, the berserk form and
// the three power-ups (magnet, dash, shield). The fight screen drives it with state events and
// places its node on its body every frame; the contact handlers of the rules call into it.
//
// Made with `BasicRoles::create<PlayerRoles>(row, params)`: the row is the hero's actor row (or a
// berserk row's normal twin), the params the values the rules model fills in for the run.

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "fight/entities/actor_tables.h"
#include "fight/entities/basic_roles.h"

namespace game {

class PlayerBullet;

// The hero's parameter record beside its actor row. Absent values take the class defaults.
struct PlayerParams {
  int RoleInd = 1;                        // hero index 1 to 5
  std::optional<double> bloodNum;         // hit points at the start and their maximum (5)
  std::optional<int> JumpMaxNum;          // jumps before landing (2)
  std::optional<double> role_atk;         // attack value in normal form (10)
  bool IsOtherPlayer = false;             // a ghost runner
  std::optional<double> fightDelayTimes;  // entering an attack state to its hitbox (0.01 s)

  // ---- power economy ----
  std::optional<double> powerNum;           // size of the power and berserk gauges (100)
  std::optional<double> powerRsmNum;        // power per tick (0.1)
  std::optional<double> powerCoinRsmNum;    // power per coin (0.1)
  std::optional<double> powerAtkCostNum;    // power per attack (0.1)
  std::optional<double> powerBzCostNum;     // berserk gauge per tick (0.1)
  std::optional<double> powerBzAtkCostNum;  // berserk gauge per attack (0.1)
  std::optional<double> powerBzHitCostNum;  // berserk gauge per hit (0.1)
  std::optional<int> super_max_num;         // most charges held (0)
  // The pair saved at the end of the last run: {charges, power}.
  std::optional<std::pair<int, double>> baozVal;
  std::optional<double> AddPowerMul;  // factor on every power gain (1)

  // ---- power-up times, seconds ----
  std::optional<double> ParkourTimes;  // 3
  std::optional<double> MagnetTimes;   // 3
  std::optional<double> ShieldTimes;   // 4.5
  std::optional<eng::Vec2> MagnetPos;  // (10, 5)
};

// The hero's two forms.
enum class RoleForm { Normal = 1, Berserk = 2 };

// The kinds of power change.
enum class PowerCost { Regain = 1, Coin = 2, Drain = 3, Attack = 4, Hit = 5 };

class PlayerRoles : public BasicRoles {
 public:
  explicit PlayerRoles(PlayerParams params = {});

  // The hero's body box is 100 x 100 whatever the row says.
  static ActorRow prepareRow(ActorRow row);

  // ---- node events ----
  void onEnter() override;
  void onExit() override;

  // ---- state operations ----
  void waite() override;
  void run() override;
  void jump() override;
  void sjump() override;
  void down() override;
  void splat() override;
  void attack() override;
  void jattack() override;
  void chattack() override;
  void dead(std::optional<bool> noFade = std::nullopt) override;

  // ---- attacks ----
  // Marks the running ground, air or rope attack to go on to its next step.
  void isMulFight();
  // Whether power (or the berserk gauge) covers one more attack; shows the warning when not.
  std::optional<bool> isCanFight() override;
  // The damage of one hit by the hero: the base attack, doubled in berserk form.
  double attackValue() const;
  // Where the body is, in the space of any node (a coin's own layer, say); the node's position
  // when the body is not in a world.
  eng::Vec2 bodyPositionIn(const eng::Node& space) const;

  // ---- hits and healing ----
  void beHit(std::optional<double> damage = std::nullopt);
  void UnableHit();
  void AddBlood(std::optional<double> n = std::nullopt);

  // ---- power and berserk form ----
  void AddPower(double change);
  void AddBz(double change);
  // Always false; `count` is read by kind Hit only.
  bool CostPowerLogicFight(PowerCost kind, std::optional<int> count = std::nullopt);
  void ChangeArmature();
  void ChangeBackArmature();

  // ---- power-ups ----
  void BeginMagnet();
  void StopMagnet();
  void BeginParkour(std::optional<double> seconds = std::nullopt);
  void StopParkour(std::optional<bool> force = std::nullopt);
  void FlyOnPlant(std::optional<bool> force = std::nullopt);
  void BeginShield(std::optional<double> seconds = std::nullopt);
  void StopShield();

  // Effect cues: 1 plays the pick-up sparkle on the hero.
  void PlayCartoonByType(int kind);

  // The 0.1 s tick: regain and drain, the rope pick-up box, the power-ups' countdowns.
  void onLogic();

  const PlayerParams& inputInfo() const { return inputInfo_; }

  // The rows the form switch takes the normal (index) and berserk (100 + index) forms from.
  const ActorTable* formRows = nullptr;  // PlayerRoles_AmtInfo() when unset

  // ---- fields read and written by the run ----
  int PlayerRoleInd = 1;
  double HpVal = 5;
  double HpMaxVal = 5;
  bool IsAttackIng = false;  // invulnerable
  double UnHitTimes = 2;
  int JumpNumMax = 2;
  int JumpAttackNumMax = 2;
  int JumpAttackNum = 2;  // air attacks left
  bool IsJump = false;
  bool IsOnPlat = false;
  bool IsControl = false;  // a mechanism owns the motion
  double MoveDisPos = 0;   // home x minus the hero's x, written by the fight screen
  bool IsCarmerFollow = false;
  bool CanStopCarmer = true;
  bool CanOnPlant = true;
  eng::Vec2 mapRunResPos;  // the body's position in the run layer, refreshed every frame
  bool IsEndDropTrue = false;
  bool IsFlyToPlant = false;
  bool IsUnCatch = false;
  bool IsDoGameOver = false;
  bool IsFlyDie = false;
  bool IsOtherPlayer = false;

  // attack configuration; the form switch replaces the tables and lists
  double FightDelayTimes = 0.01;
  std::optional<eng::Vec2> FightRange;
  int BulletNum = 1;
  std::vector<int> fightId{1};
  std::vector<int> atkViewType{1};
  std::optional<AttackEffects> FightEfInfo, JFightEfInfo, CFightEfInfo;
  double AtkBase = 10;  // attack value in normal form

  // power economy
  RoleForm RoleType = RoleForm::Normal;
  double MpVal = 0;
  double MpMaxVal = 100;
  int MpPoint = 0;
  int MpPointmax = 0;
  double MpRsmVal = 0.1, MpCoinRsmVal = 0.1;
  double MpNolAtkCostVal = -0.1;
  double MpBzCostVal = -0.1, MpBzAtkCostVal = -0.1, MpBzHitVal = -0.1;
  double AddPowerMul = 1;
  double BzVal = 0;
  bool BzCostFlog = false;  // the drain is suspended
  std::string LoadConfig;   // armature of the current form

  // power-ups
  bool IsMagnet = false;
  bool IsParkour = false;
  int ShieldNum = 0;
  double ParkourTimes = 3, MagnetTimes = 3, ShieldTimes = 4.5;
  eng::Vec2 ParkourPos{-80, -30}, MagnetPos{10, 5}, ShieldPos{10, 5};
  bool magnetDisEf = false, parkourDisEf = false, shieldDisEf = false;
  double MagnetViewTimes = 0, ParkourViewTimes = 0, ShieldViewTimes = 0;

  eng::Handle<eng::Node> runEf, RoleBzEf, magnetEf, parkourEf, shieldEf;

  // The body's shapes: the box, the pick-up box and, while a rope is held, the second pick-up box.
  eng::ShapeId bodyShape, CatchRange, Catch2Range;

 protected:
  void onBuilt() override;

 private:
  // ---- motion (player_motion.cpp) ----
  void onFrame();
  void homePull();
  void hover();
  void followRope();

  // ---- attacks (player_attacks.cpp) ----
  void attackProcedure(int step, const std::optional<AttackEffects>& effects, eng::Vec2 origin);
  void spawnHitbox(int step, eng::Vec2 origin);

  // ---- form (player_power.cpp) ----
  void putOnForm(const ActorRow& row, bool berserk);
  void replaceArmature(const ActorRow& row);
  void replayState();
  void syncSharedAttack();
  void burst(const std::string& name, eng::Vec2 pos);

  // ---- power-ups (player_power_ups.cpp) ----
  eng::Handle<eng::Node> loopEffect(eng::Handle<eng::Node>& slot, const std::string& name, eng::Vec2 pos, double scale);
  void setBodyPassThrough(bool on);
  void withdraw(int tag);
  eng::Armature* act() const { return Act.get(); }

  PlayerParams inputInfo_;
  bool ticking_ = false;
  bool hudShown_ = false;  // the first tick with a host has shown the power bar
};

}  // namespace game
