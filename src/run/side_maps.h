#pragma once
// The run's two short side maps, the treasure map and the nightmare map: entering one through the
// vortex under a white flash, its own ground node streaming its own module (then fillers) faster
// than the main map, and leaving it 20 s after it was asked for, back to the very spot the main
// map stopped at. One lives per run.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "fight/entities/entity_host.h"

namespace eng {
class Random;
}

namespace game {

class FightLayer;
class MapStreamer;
class PlayerRoles;

// Where the run stands with its side maps. A switch (entering or leaving) lasts until the map it
// leads to runs; nothing else may start or stop meanwhile.
enum class SidePhase { Main, Entering, Side, Leaving };

class SideMaps {
 public:
  static constexpr double kSwitchAt = 1.5;  // the maps change under the flash
  static constexpr double kRunAt = 4.5;     // the new map runs
  static constexpr double kLength = 20;     // from the request to the way back
  static constexpr double kShield = 4;
  static constexpr double kHidden = -100000;  // the hidden main ground's y
  static constexpr int kSideZ = 8;
  static constexpr int kPieceCount = 8;
  static constexpr eng::Vec2 kVortexX{300, 150};  // x of the vortex, and its height over the hero
  static constexpr int64_t kTreasureModule = 40010001;
  static constexpr int64_t kNightmareModule = 40010004;
  static constexpr int64_t kFillers[] = {97, 98, 99};

  SideMaps(FightLayer& host, eng::Random& random);
  ~SideMaps();
  SideMaps(const SideMaps&) = delete;
  SideMaps& operator=(const SideMaps&) = delete;

  // Each answers whether it began; a request during a switch, while paused, or (nightmare) while
  // a boss lives is refused, as is a stop while no side map runs.
  bool StartPreMap();
  bool StartNMareMap();
  bool StopPreMap();
  bool StopNMareMap();

  SidePhase phase() const { return phase_; }
  // The side map's streamer while its ground exists.
  MapStreamer* streamer() const { return streamer_.get(); }
  // The vortex around the hero: up and away, then back at `heroY` (the hero's y in the camera
  // layer) on the new ground.
  void createSkipEf(double heroY);

 private:
  bool enter(MapPlay kind);
  bool leave(MapPlay kind);
  void entered(MapPlay kind);  // 1.5 s into entering
  void enteredRuns();          // 4.5 s into entering
  void left();                 // 1.5 s into leaving
  void leftRuns();             // 4.5 s into leaving
  void timeUp();
  void setPhase(SidePhase p);
  // The pause button and the hero's run come back only for a hero of a run that goes on, with no
  // revive offer open.
  bool playGoesOn() const;
  void showPause(bool on);
  void flash();

  FightLayer& f_;
  eng::Random& random_;
  SidePhase phase_ = SidePhase::Main;
  std::unique_ptr<MapStreamer> streamer_;
  eng::Handle<eng::Node> ground_;  // `preciousMap`
  double RunMapPosY = 0;
  // Heights at the moment of entering, where the way back puts the hero and the camera.
  double heroY_ = 0;
  double cameraY_ = 0;
  double mainY_ = 0;
  eng::Handle<eng::Node> SkipPreMapLayer;
  eng::Handle<eng::Node> vortex_;
};

}  // namespace game
