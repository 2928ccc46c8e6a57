#pragma once
// Everything one run of the fight screen owns: its flags and counters, its timer node (every
// delayed step of the run is bound to it, so a restart that drops the run drops them too), the
// rules model and the screen's parts. A restart replaces the whole object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "run/hud.h"

namespace game {

class FightLogic;
class CameraRig;
class Parallax;
class Controls;
class MapStreamer;
class RunEffects;
class PlotPlayer;
class StartSequence;
class DeathChain;
class TutorialGuide;
class SideMaps;
class PetRoles;
class PlayerRoles;

// The death chain's second chances that live for one run.
struct SecondChances {
  int freeSavePlayerNum = 0;          // the revive talent, once a run
  std::optional<int> EndLessSaveNum;  // paid revives left; 3 at the first offer
  bool isSelectSave = false;          // the revive offer is open
};

struct Run {
  Run() = default;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run();

  RunKind GameType = RunKind::Stage;
  int64_t GuidType = 1;
  int64_t selectPoint = 0;

  bool GameStar = false;  // play has begun
  bool IsPause = false;   // the player paused
  bool isControlLock = false;
  double SpeedMulNum = 1;
  int BeginRunTime = 0;
  // The time scale that a pause found (a boss's slow motion may be running): the pause and its
  // countdown go at normal speed, and the playfield takes the held scale back when it resumes.
  std::optional<double> heldTimeScale;
  int CreateBossInd = 0;
  long long MapRunDisNum = 0;        // stage: metres left; endless: metres run
  long long MapRunDisOffsetNum = 0;  // endless: metres run while a boss lived
  int64_t BossInd = 1;
  double BossBloodNum = 100;
  SecondChances chances;
  std::vector<std::string> TaskInfos;
  // Pictures that the run shows only later (HUD icons, drops) and the atlas pages of its ground
  // and its hero (readRunPages), loaded while it is prepared and held so that nothing is decoded
  // while the stage scrolls.
  std::vector<std::shared_ptr<eng::Texture>> warmed;
  bool resultSent = false;  // a result screen or the end dialog has been asked for
  // A side map is being entered or left (the start-dash offer refuses then).
  bool sideSwitch = false;
  int flyToPlantTurn = 0;  // a new dash cancels the landing flight of the one before

  eng::Handle<eng::Node> timers;  // the run's own timer node, a child of the screen
  eng::Handle<eng::Node> StartTimesLabel;
  eng::Handle<eng::Node> TaskRes;
  eng::Handle<eng::Node> ResumeBg;
  eng::Handle<eng::Node> toolsOffer;
  eng::Handle<eng::Node> reviveMask;
  eng::Handle<eng::Node> playerYinzi;
  eng::Handle<PlayerRoles> offScreen;  // the hero last reported out past the kill walls

  std::unique_ptr<FightLogic> logic;
  std::unique_ptr<CameraRig> camera;
  std::unique_ptr<Parallax> parallax;
  std::unique_ptr<Hud> hud;
  std::unique_ptr<Controls> controls;
  std::unique_ptr<MapStreamer> streamer;
  std::unique_ptr<RunEffects> effects;
  std::unique_ptr<StartSequence> start;
  std::unique_ptr<DeathChain> death;
  std::unique_ptr<TutorialGuide> guide;  // tutorial runs only
  std::unique_ptr<SideMaps> side;
  eng::Handle<PlotPlayer> plot;
  std::shared_ptr<PetRoles> pet;  // the pet beside the hero, placed on the camera layer
};

}  // namespace game
