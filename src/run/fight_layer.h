#pragma once
// The screen of one run: a stage, the endless run or a tutorial run. It prepares behind the
// loading screen, shows the task card or counts down, starts play with the hero's entry jump, runs
// the frame loop (camera, ground, physics step, ground probe, hero bookkeeping) and the logic tick
// (streaming, progress, win test, endless speed-up), hosts every entity of the run and ends the
// run. Its parts (HUD, controls, camera, scenery, streaming, start, end) live in one Run that
// a restart replaces; only the screen's nodes, its frame loop and its music outlast a restart.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/scheduler.h"
#include "fight/entities/entity_host.h"
#include "run/run.h"
#include "shell/run_result.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class CameraNode;
class MapStreamer;
class PlayerRoles;
class FightLogic;
struct FollowHero;

// How a run ends when GameOver is called.
enum class RunEnd { Won, FinishMissed, Death };
RunEnd runEndOf(std::optional<bool> won);

// The price in diamonds of a paid revive with `left` revives left (3, 2, 1); 0 for none.
int revivePrice(int left);
// True when `diamonds` pay for a revive of `price`.
bool canPayRevive(int64_t diamonds, int price);

// The second and later jumps before a landing: the vertical speed and the constant force they give.
struct AirJumpKick {
  double vy = 0;
  eng::Vec2 force;
};
// `ropeSlope`: the slope of the rope the hero hangs on, absent when he hangs on none.
AirJumpKick airJumpKick(std::optional<double> ropeSlope, int jumpAttackNum, int jumpAttackNumMax);

// An invisible deadly wall fixed on the screen: its lower-left corner and size, screen coordinates.
struct KillWall {
  eng::Vec2 at;
  eng::Size size;
};

class FightLayer : public Screen, public EntityHost {
 public:
  static constexpr KillWall kLeftWall{{-230, 0}, {100, 720}};
  static constexpr KillWall kBottomWall{{0, -320}, {1280, 150}};
  static constexpr double kPrepareDelay = 1.5;
  // The change of screen has swept the pictures of the screen that went by then.
  static constexpr double kReadAheadDelay = 0.2;
  static constexpr double kDeathDashRespawn = 1;
  static constexpr double kReviveOfferDelay = 2.5;
  // The pause panel's lettered captions (files of their own, so that a test finds them by name):
  // back to the hub, restart, resume.
  static constexpr const char* kPauseCaptions[3] = {"Ui/Public/Label/Public_Label_201.png",
                                                    "Ui/Public/Label/Public_Label_202.png",
                                                    "Ui/Public/Label/Public_Label_203.png"};

  explicit FightLayer(const ScreenArg& arg);
  ~FightLayer() override;

  // ---- Screen ----
  bool isLoading() const override { return isLoading_; }
  void onEnter() override;
  void onExit() override;
  void ClickBack() override { ClickBack(std::nullopt); }
  void ClickFight() override { ClickFight(false, std::nullopt); }
  void ClickJump() override { ClickJump(false); }
  void StartPreMap() override;
  void StartNMareMap() override;
  void Test() override;
  void ReFlushMapView() override;
  void gameClosing() override;

  // ---- EntityHost ----
  eng::Node& hostNode() override;
  bool IsCanUseTools() const override { return run_ && run_->GameType == RunKind::Endless; }
  void PlayCartoonByType(int code, eng::Node* object = nullptr, std::optional<eng::Vec2> point = std::nullopt) override;
  void PlayCartoonByType(int code, int number) override;
  void GameOver(std::optional<bool> won = std::nullopt) override;
  void GamePause() override;
  void toast(const std::string& text, double hold = 1.5) override;
  void imageToast(std::shared_ptr<eng::Node> node) override;
  void StartCarmer(CameraMarker& marker) override;
  void StopCarmer(CameraMarker& marker) override;
  void CarmerScale(int kind) override;
  void CarmerShake(int steps = 10) override;
  void StarPlayerCamera(std::optional<bool> zoom = std::nullopt) override;
  void StopPlayerCamera(std::optional<bool> immediate = std::nullopt, std::optional<bool> shiftByHero = std::nullopt,
                        std::optional<bool> zoom = std::nullopt) override;
  void setMapSpeed(double speed) override;
  void reSetMapSpeed() override;
  void stopMapSpeed(eng::Node* layer) override;
  void StopAllMap() override;
  void FlyToPlant() override;
  void CancelFlyToPlant() override;
  bool isOrdinaryMapSpeed() const override;
  void createBoss(std::optional<BossRecord> record = std::nullopt) override;
  void KillBoss() override;
  void StopNMareMap() override;
  void StopPreMap();
  void showGuid(int kind, int step) override;
  void ClickJump(bool forced) override;
  void ClickFight(bool forced, std::optional<int> mode) override;
  void setHpBar(double fraction) override;
  void showHeroHead(const std::string& path) override;
  void hideChestSlots() override;
  void showCoinCombo(int count) override;
  void hideCoinCombo() override;

  // ---- controls, pause, restart, leave ----
  void ClickBaoz(bool forced = false);
  void ClickPause();
  void ClickResume();
  bool ClickRestart();
  void ClickBack(std::optional<bool> leave);
  void GameResume(std::optional<int> digits = std::nullopt, std::function<void()> callback = {});
  void ShowGameTools(RunKind kind);
  void ClickGameTools(int type = 1);

  // ---- start (the run's StartSequence) ----
  void InitTask(bool skipPlot = false);
  void startGame(std::optional<int> digits = std::nullopt);
  void ReadyCartoon(std::function<void()> callback);

  // ---- end (the run's DeathChain) ----
  void savePlayer(std::optional<double> hpFactor = std::nullopt, std::optional<double> dashTime = std::nullopt,
                  bool keepPlace = false);
  RunResult GetResuleInfos(bool isWin) const;
  void ExitFight(bool win);

  // ---- readable state, for the parts and tests ----
  Run& state() { return *run_; }
  const Run* runState() const { return run_.get(); }
  const FightArgs& input() const { return InputInfo; }
  FightLogic* logic() const;
  PlayerRoles* hero() const;
  CameraNode* camera() const;
  // The streamer of the map that plays: the side map's while one lies under the hero.
  MapStreamer& activeMap() const;
  // The pause panel is up.
  bool isPausePanelShown() const;

  FightArgs InputInfo;
  eng::Handle<eng::Node> TouchMask, pauseBg, UIBg, TaskBg, PlotBg, GuidBg;
  eng::Handle<eng::Node> mapResEnd, mapResEnd2, mapResEnd3, mapResFirst, mapResFirst2;
  eng::Handle<eng::Node> mapUIRes;
  std::vector<eng::Handle<eng::Node>> killWalls;

 private:
  // ---- life cycle ----
  void init();
  void warmRun();
  void initWorld();
  void initRes();
  void InitUI();
  void InitMap();
  void buildPausePanel();
  void addKillWalls();
  void dropRun();

  // ---- loops ----
  void onEnterFrame(double dt);
  void moveMap(double dt);
  void flushPlayer();
  void onLogic();
  void scheduleLogic();
  std::optional<FollowHero> followHero() const;
  void endlessBossCheck(double groundX);
  void heroOffScreenCheck();

  friend class StartSequence;
  friend class DeathChain;
  friend class SideMaps;

  // ---- pieces of the controls and the start ----
  void showCountdownDigit(int digit);
  bool controlsRefused() const;
  void airJump(eng::Handle<PlayerRoles> hero);
  void heroEntered(PlayerRoles& hero);
  void placePet(bool visible);
  // A new hero from the rules model (hero 4 in a tutorial run); its pet is kept only when asked.
  std::shared_ptr<PlayerRoles> makeHero(bool withPet);

  void saveBerserk();

  // ---- timers bound to the run ----
  void later(double seconds, std::function<void()> fn);

  bool isLoading_ = true;
  bool entered_ = false;
  eng::TimerHandle prepare_;
  eng::TimerHandle readAhead_;
  // The bosses the run may bring on, and the pages and pictures it draws from, asked for when the
  // screen is made and decoded behind the loading screen until the run is prepared.
  std::vector<int64_t> bosses_;
  std::shared_ptr<eng::PictureSet> ahead_;
  void readRunPagesAhead();
  std::unique_ptr<Run> run_;
  std::vector<std::unique_ptr<Run>> retired_;  // dropped runs, freed next frame
  eng::Handle<eng::Node> fallbackTimers_;
  eng::Handle<eng::Node> debugDraw_;  // the shape outlines of the debug panel, while shown
};

}  // namespace game
