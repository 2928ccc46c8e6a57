#pragma once
// The running game's clockwork: the running scene, the scheduler, the action manager, the time
// scale, the fit of the design frame onto the display, and the nodes waiting to be freed.
// One Director exists per game; current() finds it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/action.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace eng {

class Renderer;

// The design frame and the part of the display it may use (the whole frame always shows).
struct Fit {
  Size design{1280, 720};
  Size visible{1280, 720};  // design units covering the display
  double scale = 1;         // display pixels per design unit
  // Lower-left of the design frame in scene coordinates.
  Vec2 frameOrigin() const { return {(visible.width - design.width) / 2, (visible.height - design.height) / 2}; }
  static Fit compute(Size design, Size pixels);
};

class Director {
 public:
  static constexpr double kStep = 1.0 / 60.0;

  Director();
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  static Director* current();

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actions() { return actions_; }

  // The new scene counts as running at once. Asked for during a step, the old one exits and the
  // new one enters at the end of that step, so the frame drawn after it shows the new scene (the
  // old one may have been emptied already); asked for between steps, at the start of the next.
  void replaceScene(std::shared_ptr<Scene> scene);
  Scene* runningScene() const;
  // One logic step: a pending scene change, actions, updates, timers, a scene change asked for
  // meanwhile, then freeing what was removed.
  void step();
  void render(Renderer& renderer);
  uint64_t frameIndex() const { return frame_; }

  void setTimeScale(double s) { timeScale_ = s; }
  double timeScale() const { return timeScale_; }

  void setFit(const Fit& fit) { fit_ = fit; }
  const Fit& fit() const { return fit_; }
  Size visibleSize() const { return fit_.visible; }

  // Keeps a removed node's memory until the end of the step.
  void retire(std::shared_ptr<Node> node);
  // Frees everything retired so far.
  void freeRetired();

 private:
  Scheduler scheduler_;
  ActionManager actions_;
  std::shared_ptr<Scene> running_;
  std::shared_ptr<Scene> next_;
  std::vector<std::shared_ptr<Node>> retired_;
  double timeScale_ = 1;
  uint64_t frame_ = 0;
  Fit fit_;
  Director* previous_ = nullptr;
};

}  // namespace eng
