#include "run/map_scroll.h"

#include "engine/action/move.h"
#include "engine/action/repeat.h"

namespace game {

namespace {

// A move of 12 v over 10 s, for ever: 1.2 v px a second.
void runDrift(eng::Node& node, double v) {
  auto act = eng::RepeatForever::create(eng::MoveBy::create(10, {v * 12, 0}));
  act->setTag(ScrollLayer::kMoveTag);
  node.runAction(act);
}

}  // namespace

void ScrollLayer::start(double v, ScrollKind kind) {
  eng::Node* n = node.get();
  if (!n) return;
  switch (kind) {
    case ScrollKind::Drift:
      n->stopAllActions();
      runDrift(*n, v);
      break;
    case ScrollKind::Runner:
      // The run's scroll takes the layer back from a timed move (the ground after a side map).
      n->stopActionByTag(kMoveTag);
      RunSpeed = v / 5;
      IsRun = true;
      break;
    case ScrollKind::TimedMove:
      n->stopActionByTag(kMoveTag);
      runDrift(*n, v);
      IsRun = false;
      break;
  }
}

void ScrollLayer::stop() {
  if (eng::Node* n = node.get()) n->stopAllActions();
  RunSpeed = 0;
  IsRun = false;
}

void ScrollLayer::advance(double dt) {
  eng::Node* n = node.get();
  if (!n || !IsRun || RunSpeed == 0) return;
  n->setPositionX(n->position().x + RunSpeed * 6 * dt);
}

}  // namespace game
