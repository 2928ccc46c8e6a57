#pragma once
// Small repeating effects that screens put on nodes: shakes, pulses, blinks, swings, a stamp
// landing, a glow swelling off a node, the hit flash. Each is a timed action (or a delayed call)
// bound to the node and ends with it; given no node, each does nothing. Times are seconds,
// distances design units, angles degrees with positive turning clockwise.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace game {

// The star-gift button's swing: ten dwindling moves and turns, a 1.5 s pause, for ever.
void playShakeEffect(eng::Node* node);
// The title screen's shake: after `delay`, eight moves of 0.05 s ending where it began.
void playViewShakeEffect(eng::Node* node, double delay = 0);
// A stamp landing: hidden at once; after `delay` it shows at scale 8, (10, 35) off its place, and
// 0.05 s later drops to `scale` on its place in 0.15 s with back-out easing.
void playGZEffect(eng::Node* node, double delay = 0.5, double scale = 1);
// Opacity 0 (cascading), a move to `target` in `time`, then a fade in over `time`.
void playMoveEffect(eng::Node* node, double time, eng::Vec2 target);
void playMoveEffect(eng::Node* node, eng::Vec2 target);
// A fade to `opacity` in 0.5 s.
void playOpacityEffect(eng::Node* node, uint8_t opacity = 128);
// Scale 1, then for ever: to 1.2 + `extra` in `time` and back.
void playScaleEffect(eng::Node* node, double extra = 0, double time = 0.5);
// Five blinks in `time`, then `callback`; with `forever` the whole repeats without end.
void playBlinkEffect(eng::Node* node, bool forever = false, double time = 1, std::function<void()> callback = {});
// For ever: a turn of 360 × `turns` in `time` (the network wait spinner).
void playRotationEffect(eng::Node* node, double time = 3, double turns = 1);
// For ever: a move by `offset` in `time`, a wait of 0.1 s, the move back.
void playMoveByEffect(eng::Node* node, eng::Vec2 offset = {0, 30}, double time = 1);
// Grows to `scale` while fading out over `time`, then removes the node (the hub's touch ripple).
void playScaleOutEffect(eng::Node* node, double scale = 2, double time = 1);
// 0.5 s later, a snapshot of the node swells off it for ever: from scale 1 and opaque to scale 2
// and transparent in `time`, then a wait of `pause`.
void playScFoEffect(eng::Node* node, double time = 1, double pause = 0);
// Shows one node at a time, the others hidden, moving on every `time`: the second first (the only
// one of a one-node list), after the last the first again. Each step is bound to the node shown.
void playVisibleEffect(const std::vector<std::shared_ptr<eng::Node>>& nodes, double time = 0.3);
// The hit flash, `times` over: a tint to `colour` in `time`, 0.05 s, a tint back to white in `time`.
void TintFightPlayer(eng::Node* node, eng::Color3B colour, double time = 0.15, int times = 1);

}  // namespace game
