#pragma once
// The camera of a run: which marker drives it, the per-frame follow of the hero (vertical dead
// zones with stepped catch-up, and a horizontal lock on the hero while the follow marker is
// active), and the draw-only shake and zoom of the camera layer. One rig lives per run; its shake
// and zoom steps are bound to the run's timer node, so a restart ends them.

#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "fight/entities/entity_host.h"
#include "run/camera_node.h"

namespace eng {
class Random;
}

namespace game {

// What the follow reads of the hero in one frame.
struct FollowHero {
  eng::Vec2 screen;   // the hero's place on the playfield root (the screen)
  double x = 0;       // the hero's x in the camera layer
  std::string state;  // the hero's state name
  bool dashing = false;
  bool cameraFollow = false;  // the hero asked for the follow camera (spring, dash landing)
  bool flyToPlant = false;
  // How far along x his own flight carries him in this frame's physics step.
  double flightStep = 0;
};

class CameraRig {
 public:
  static constexpr eng::Vec2 kHome{300, 230};  // the hero's home point, reference of every band
  static constexpr double kZoomOut = 0.75;
  // Px a frame at most by which the follow camera of a spring's flight takes up a move of the
  // hero that his flight did not make (the spring pulling him into its launch point).
  static constexpr double kTakeUpStep = 2;

  CameraRig(eng::Node& timers, CameraNode& camera, EntityHost& host, eng::Random& random);

  // Pixels the camera moves in one frame for a hero that far below (up) or above (down) the band.
  static double stepUp(double distance);
  static double stepDown(double distance);
  // The camera layer's new place for one frame of follow, or nothing when it stays.
  std::optional<eng::Vec2> followTarget(const FollowHero& hero) const;
  // One frame of follow: places the camera layer (with its bodies) when it moved.
  void follow(const std::optional<FollowHero>& hero);

  void InitCarmer();
  void StartCarmer(CameraMarker& marker);
  // True when the default marker took over again (the caller then runs one follow step).
  bool StopCarmer(CameraMarker& marker);

  void CarmerShake(int steps = 10);
  void CarmerScale(std::optional<int> kind);

  bool IsCarmerScale = false;
  int CarmerScaleTp = 2;

 private:
  // Runs `count` steps, one a frame, on the timer node; step i from 0.
  void everyFrame(int count, std::function<void(int)> step);
  // a + (b - a) k / 100 for a whole k from 1 to 100.
  double fgRangeRand(double a, double b);

  eng::Handle<eng::Node> timers_;
  eng::Handle<CameraNode> camera_;
  EntityHost& host_;
  eng::Random& random_;
  int zoomRun_ = 0;  // the zoom running now; an older one stops stepping
};

}  // namespace game
