#pragma once
// How a map layer of the playfield is driven leftwards: a timed drift (the scenery strips), the
// run's own steady scroll (the ground, or a side map's ground, moved every frame before the
// physics step, carrying its bodies), or a timed move for the ground after a side map.

#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace game {

enum class ScrollKind {
  Drift = 1,      // repeated timed moves, 1.2 v px a second; stops the layer's other actions
  Runner = 2,     // moved every frame by the run, 1.2 v px a second
  TimedMove = 4,  // repeated timed moves, without touching the layer's other actions
};

// One driven layer.
struct ScrollLayer {
  static constexpr int kMoveTag = 0x5C01;  // tag of the layer's timed move (`MapMoveAct`)

  eng::Handle<eng::Node> node;
  bool IsRun = false;   // the run's scroll drives the layer
  double RunSpeed = 0;  // px per physics second; the physics clock runs six times real time

  // Starts the layer at speed value v (negative leftwards).
  void start(double v, ScrollKind kind);
  // Stops every move of the layer (and all its actions).
  void stop();
  // One frame of the run's scroll over `dt` seconds of game time.
  void advance(double dt);
};

}  // namespace game
