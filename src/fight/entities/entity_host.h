#pragma once
// What an entity of a run may ask of the screen that hosts it: the fight screen in a run, the
// stage-module editor in its preview. The shared fields are plain members that the host keeps
// current; every operation has a default that does nothing, so a host implements only what it
// offers and an entity may call any of them without asking first.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "stage/fight_themes.h"

namespace game {

class RunRules;
class PlayerRoles;
class EnemyBossRoles;
class PhysicsManager;

// Which map the run is on.
enum class MapPlay { Main = 1, Treasure = 2, Nightmare = 3 };

// A camera of the fight screen: the default one that follows the run, or the follow camera.
struct CameraMarker {
  bool Carmer_Follow = false;
};

// The boss to bring on: its id (1 when absent) and hit points.
struct BossRecord {
  std::optional<int> BossInd;
  std::optional<double> BossBloodNum;
};

class EntityHost {
 public:
  virtual ~EntityHost() = default;

  // The host's own node. Delayed calls bound to it keep running while the game is paused.
  virtual eng::Node& hostNode() = 0;

  // Runs fn once after the delay (0: next frame) on the host's node; goes on during a pause.
  void performWithDelay(std::function<void()> fn, double seconds);
  // The same on the game layer, which halts while the game is paused; on the host's node when
  // there is no game layer.
  void onGameLayer(std::function<void()> fn, double seconds);

  // ---- shared fields ----
  RunRules* fightLogic = nullptr;
  eng::Handle<PlayerRoles> playerInfo;  // replaced at every revive
  PhysicsManager* world = nullptr;      // set while play runs
  bool gameIsOver = false;
  bool isGuid = false;  // a tutorial run
  MapPlay MapPlayType = MapPlay::Main;
  double PlayerSaveHp = 0;
  eng::Handle<EnemyBossRoles> BossRoles;
  bool IsBossDie = false;
  int JumpDelay = 0;     // jumps made since the last landing
  double LogicFt = 0.1;  // period of the logic tick, seconds
  double ShowPlantY = 0;
  bool ShowYinzi = false;
  std::vector<eng::Handle<eng::Node>> flyTools;
  FightTheme MapViewInfo;
  FightTheme MapPreViewInfo;

  // ---- layers ----
  eng::Handle<eng::Node> gameBg;       // root of the playfield, halted by the pause
  eng::Handle<eng::Node> mapMainRes;   // the camera layer
  eng::Handle<eng::Node> mapRunRes;    // the run layer, scrolling left
  eng::Handle<eng::Node> mapEfRes;     // the effects layer
  eng::Handle<eng::Node> BossRes;      // the boss layer
  eng::Handle<eng::Node> preciousMap;  // the side-map layer while a side map runs

  // z-orders on the game layer
  struct LayerOrder {
    int BossView = 7, BossFight = 7, BossAttack = 7, Run = 8;
  } m_LayerOrder;

  // ---- HUD nodes the hero changes ----
  eng::Handle<eng::Node> MpView;      // the power bar; its charge pips show the current hero's MpPoint
  eng::Handle<eng::Node> BzView;      // the berserk bar
  eng::Handle<eng::Node> shdTipsPro;  // a shield tip, when the host has one

  CameraMarker Carmer_Default{.Carmer_Follow = true};
  CameraMarker Carmer_Main;

  // ---- operations ----
  virtual bool IsCanUseTools() const { return false; }
  // Effect cues by code; `object` and `point` as each code needs them.
  virtual void PlayCartoonByType(int /*code*/, eng::Node* /*object*/ = nullptr,
                                 std::optional<eng::Vec2> /*point*/ = std::nullopt) {}
  virtual void PlayCartoonByType(int /*code*/, int /*number*/) {}
  // Ends the run: true won, false lost without revives, nothing a death.
  virtual void GameOver(std::optional<bool> /*won*/ = std::nullopt) {}
  virtual void GamePause() {}
  // `hold`: the seconds the toast stays between its entrance and its exit.
  virtual void toast(const std::string& /*text*/, double /*hold*/ = 1.5) {}
  // Shows a ready node the way a toast shows, and removes it at the end.
  virtual void imageToast(std::shared_ptr<eng::Node> /*node*/) {}

  virtual void StartCarmer(CameraMarker& /*marker*/) {}
  virtual void StopCarmer(CameraMarker& /*marker*/) {}
  virtual void CarmerScale(int /*kind*/) {}
  virtual void CarmerShake(int /*steps*/ = 10) {}
  virtual void StarPlayerCamera(std::optional<bool> /*zoom*/ = std::nullopt) {}
  virtual void StopPlayerCamera(std::optional<bool> /*immediate*/ = std::nullopt,
                                std::optional<bool> /*shiftByHero*/ = std::nullopt,
                                std::optional<bool> /*zoom*/ = std::nullopt) {}

  virtual void setMapSpeed(double /*speed*/) {}
  virtual void reSetMapSpeed() {}
  virtual void stopMapSpeed(eng::Node* /*layer*/) {}
  virtual void StopAllMap() {}
  virtual void FlyToPlant() {}
  // Ends a running or pending landing flight without its landing (a new dash began): clears the
  // hero's IsFlyToPlant and gives the camera back.
  virtual void CancelFlyToPlant() {}
  // Whether the map scrolls at its ordinary speed (not stopped, not at dash speed, not handed to
  // a spring flight, a side-map switch or a boss's death); only then may the hero's form change
  // it, and otherwise reSetMapSpeed applies the form later.
  virtual bool isOrdinaryMapSpeed() const { return false; }

  virtual void createBoss(std::optional<BossRecord> /*record*/ = std::nullopt) {}
  virtual void KillBoss() {}
  // Forgets the boss and hides the boss panel, without the victory dash: a boss that dies while
  // there is no hero or the run is over.
  virtual void ForgetBoss() {}
  virtual void StartPreMap() {}
  virtual void StartNMareMap() {}
  virtual void StopNMareMap() {}
  virtual void showGuid(int /*kind*/, int /*step*/) {}
  virtual void ClickJump(bool /*forced*/ = false) {}
  virtual void ClickFight(bool /*forced*/ = false, std::optional<int> /*mode*/ = std::nullopt) {}

  // HUD: the HP bar's fill, the hero portrait, emptying the three key slots, the coin combo plate.
  virtual void setHpBar(double /*fraction*/) {}
  virtual void showHeroHead(const std::string& /*path*/) {}
  virtual void hideChestSlots() {}
  virtual void showCoinCombo(int /*count*/) {}
  virtual void hideCoinCombo() {}
};

}  // namespace game
