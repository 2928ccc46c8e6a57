/*
 * Builds timed steps and runs them as sequences, spawns and repeats on the given node or on a
 * child made for it. Several loops keep their place because their relative steps cancel out,
 * others because a reset opens each round. No function here asks an earlier effect to stop, so
 * take care when putting two that move or scale on one node.
 */
#include "ui/effects.h"

#include "engine/action/actions.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

using eng::DelayTime;
using eng::FiniteTimeAction;
using eng::Sequence;
using eng::Spawn;
using Parts = std::vector<std::shared_ptr<FiniteTimeAction>>;

std::shared_ptr<FiniteTimeAction> swingStep(double dx, double moveTime, double turn) {
  return Spawn::create({eng::MoveBy::create(moveTime, {dx, 0}), eng::RotateBy::create(0.1, turn)});
}

// The list must not be empty and index must be below its size. The chain hangs on the shown node:
// if that node goes, the next call is never made, and a dead node whose turn comes ends the chain
// as well. With three nodes, index 2 gives next 0.
void showInTurn(std::vector<eng::Handle<eng::Node>> nodes, size_t index, double time) {
  eng::Node* shown = nodes[index].get();
  if (!shown) return;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (auto* n = nodes[i].get()) n->setVisible(i == index);
  const size_t next = (index + 1) % nodes.size();
  eng::performWithDelay(shown, time, [nodes, next, time] { showInTurn(nodes, next, time); });
}

}  // namespace

void playShakeEffect(eng::Node* node) {
  if (!node) return;
  // The ten steps sum to zero: x goes to -10, 8, -8, 6, -6, 4, -4, 2, -2 and 0, and the angle runs
  // through the same values. Change one amount without balancing it and the node drifts further
  // every round.
  Parts steps{swingStep(-10, 0.05, -10)};
  for (double d : {18.0, -16.0, 14.0, -12.0, 10.0, -8.0, 6.0, -4.0}) steps.push_back(swingStep(d, 0.1, d));
  steps.push_back(swingStep(2, 0.05, 2));
  steps.push_back(DelayTime::create(1.5));
  node->runAction(eng::RepeatForever::create(Sequence::create(std::move(steps))));
}

void playViewShakeEffect(eng::Node* node, double delay) {
  if (!node) return;
  Parts steps;
  if (delay > 0) steps.push_back(DelayTime::create(delay));
  for (eng::Vec2 d : {eng::Vec2{-5, 0}, {10, 0}, {-10, 0}, {5, 0}, {-5, 5}, {10, -5}, {-10, 5}, {5, -5}})
    steps.push_back(eng::MoveBy::create(0.05, d));
  node->runAction(Sequence::create(std::move(steps)));
}

void playGZEffect(eng::Node* node, double delay, double scale) {
  if (!node) return;
  node->setVisible(false);
  // The place is read now, before the delay, so a move made while the node is hidden is undone by
  // the landing. From (100, 100) it appears at (110, 135).
  const eng::Vec2 place = node->position();
  Parts steps;
  if (delay > 0) steps.push_back(DelayTime::create(delay));
  steps.push_back(eng::CallFunc::create([node, place] {
    node->setVisible(true);
    node->setPosition(place + eng::Vec2{10, 35});
    node->setScale(8);
  }));
  steps.push_back(DelayTime::create(0.05));
  steps.push_back(eng::Ease::create(
      Spawn::create({eng::ScaleTo::create(0.15, scale), eng::MoveTo::create(0.15, place)}), eng::easing::backOut));
  node->runAction(Sequence::create(std::move(steps)));
}

void playMoveEffect(eng::Node* node, double time, eng::Vec2 target) {
  if (!node) return;
  node->setCascadeOpacityEnabled(true);
  node->setOpacity(0);
  node->runAction(Sequence::create({eng::MoveTo::create(time, target), eng::FadeIn::create(time)}));
}

void playMoveEffect(eng::Node* node, eng::Vec2 target) { playMoveEffect(node, 0.5, target); }

void playOpacityEffect(eng::Node* node, uint8_t opacity) {
  if (!node || node->isDisposed()) return;
  node->runAction(eng::FadeTo::create(0.5, opacity));
}

void playScaleEffect(eng::Node* node, double extra, double time) {
  if (!node) return;
  node->setScale(1);
  node->runAction(eng::RepeatForever::create(
      Sequence::create({eng::ScaleTo::create(time, 1.2 + extra), eng::ScaleTo::create(time, 1)})));
}

void playBlinkEffect(eng::Node* node, bool forever, double time, std::function<void()> callback) {
  if (!node) return;
  Parts steps{eng::Blink::create(time, 5)};
  // An empty std::function would throw when called, so it gets no step. With forever, a given
  // callback runs after every round of five blinks.
  if (callback) steps.push_back(eng::CallFunc::create(std::move(callback)));
  auto once = Sequence::create(std::move(steps));
  if (forever) {
    node->runAction(eng::RepeatForever::create(once));
  } else {
    node->runAction(once);
  }
}

void playRotationEffect(eng::Node* node, double time, double turns) {
  if (!node) return;
  node->runAction(eng::RepeatForever::create(eng::RotateBy::create(time, 360 * turns)));
}

void playMoveByEffect(eng::Node* node, eng::Vec2 offset, double time) {
  if (!node) return;
  node->runAction(eng::RepeatForever::create(Sequence::create(
      {eng::MoveBy::create(time, offset), DelayTime::create(0.1), eng::MoveBy::create(time, -offset)})));
}

void playScaleOutEffect(eng::Node* node, double scale, double time) {
  if (!node) return;
  node->runAction(Sequence::create(
      {Spawn::create({eng::ScaleTo::create(time, scale), eng::FadeOut::create(time)}), eng::RemoveSelf::create()}));
}

void playScFoEffect(eng::Node* node, double time, double pause) {
  if (!node) return;
  eng::performWithDelay(node, 0.5, [node, time, pause] {
    auto glow = printObjView(*node);
    const eng::Size s = node->contentSize();
    glow->setPosition(s.width / 2, s.height / 2);
    node->addChild(glow, 10);
    // The action belongs to the glow, so capturing the shared pointer would make the two keep each
    // other alive. Each round must undo the last, which ended at scale 2 and transparent.
    eng::Sprite* raw = glow.get();
    Parts loop{eng::CallFunc::create([raw] {
                 raw->setOpacity(255);
                 raw->setScale(1);
               }),
               Spawn::create({eng::ScaleTo::create(time, 2), eng::FadeOut::create(time)})};
    if (pause > 0) loop.push_back(DelayTime::create(pause));
    glow->runAction(eng::RepeatForever::create(Sequence::create(std::move(loop))));
  });
}

void playVisibleEffect(const std::vector<std::shared_ptr<eng::Node>>& nodes, double time) {
  if (nodes.empty()) return;
  std::vector<eng::Handle<eng::Node>> handles(nodes.begin(), nodes.end());
  showInTurn(std::move(handles), nodes.size() > 1 ? 1 : 0, time);
}

void TintFightPlayer(eng::Node* node, eng::Color3B colour, double time, int times) {
  if (!node) return;
  auto flash = Sequence::create(
      {eng::TintTo::create(time, colour), DelayTime::create(0.05), eng::TintTo::create(time, eng::Color3B::white())});
  // Counts below 1 still flash once; by default a flash lasts 0.15 + 0.05 + 0.15 = 0.35 s.
  node->runAction(eng::Repeat::create(flash, times < 1 ? 1 : times));
}

}  // namespace game
