// The hero's motion each frame: following its body, the state-bound checks of the jump arc, the
// pull back to its home x, the dash's hover band and hanging on a rope.

#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/rules/physics_manager.h"

namespace game {

namespace {

constexpr double kGroundFall = -100;   // on the ground: falling off an edge
constexpr double kJumpApex = -25;      // the first jump turns into the fall
constexpr double kAirJumpApex = -100;  // an air jump turns into the fall
constexpr double kPullRange = 30;
constexpr double kHoverLow = 300;
constexpr double kHoverHigh = 400;
constexpr double kHoverPush = 50;
constexpr double kEndWalk = 100;

}  // namespace

void PlayerRoles::onFrame() {
  if (!body || !_delegate) return;
  const bool hasWorld = _delegate->world != nullptr;
  if (_delegate->gameIsOver && IsEndDropTrue) {
    if (hasWorld) body->placeNodeOnBody();
    return;
  }
  if (hasWorld)
    if (eng::Node* runLayer = _delegate->mapRunRes.get()) mapRunResPos = bodyPositionIn(*runLayer);
  if (IsCarmerFollow) return;
  const eng::Vec2 v = body->velocity();
  if (_delegate->gameIsOver) {
    body->setVelocity({kEndWalk, v.y});
    return;
  }
  const std::string& state = getState();
  if (state == RoleState::run || state == RoleState::attack || state == RoleState::plat) {
    if (v.y <= kGroundFall) doEvent(RoleEvent::beDown);
    body->resetForces();
    body->setVelocity({0, v.y});
    if (!IsControl) homePull();
  } else if (state == RoleState::jump) {
    if (v.y < kJumpApex) {
      doEvent(RoleEvent::beDown);
      body->resetForces();
    }
  } else if (state == RoleState::sjump) {
    if (v.y < kAirJumpApex) {
      doEvent(RoleEvent::beSdown);
      body->resetForces();
    }
  } else if (state == RoleState::fly) {
    if (IsParkour) hover();
  } else if (state == RoleState::catchRope || state == RoleState::chattack) {
    followRope();
  }
}

eng::Vec2 PlayerRoles::bodyPositionIn(const eng::Node& space) const {
  if (body && body->isInWorld()) return space.convertToNodeSpace(body->position());
  const eng::Node* from = parent();
  return from ? space.convertToNodeSpace(from->convertToWorldSpace(position())) : position();
}

void PlayerRoles::homePull() {
  const double d = MoveDisPos;
  if (d == 0) return;
  double push = d / 2;
  if (d >= kPullRange) push = kPullRange;
  if (d <= -kPullRange) push = -kPullRange;
  body->applyImpulse({push, 0});
}

void PlayerRoles::hover() {
  eng::Node* runLayer = _delegate->mapRunRes.get();
  eng::Node* game = _delegate->gameBg.get();
  double ground = _delegate->ShowPlantY;
  double y = body->position().y;
  if (runLayer && runLayer->parent() && game) {
    ground = game->convertToNodeSpace(runLayer->parent()->convertToWorldSpace({0, _delegate->ShowPlantY})).y;
    y = game->convertToNodeSpace(body->position()).y;
  }
  body->setVelocity({0, 0});
  body->resetForces();
  if (y <= ground + kHoverLow) {
    body->applyImpulse({0, kHoverPush});
  } else if (y > ground + kHoverHigh) {
    body->applyImpulse({0, -kHoverPush});
  }
}

void PlayerRoles::followRope() {
  if (!catchObj) catchObj.reset();  // a rope that has gone is let go
  body->setVelocity({0, 0});
  eng::Node* rope = catchObj.get();
  if (!rope) return;
  auto* hang = as<Hangable>(rope);
  eng::Node* from = rope->parent();
  eng::Node* into = parent();
  if (!hang || !from || !into) return;
  // The hang point lies in the rope's own parent, which is the side map's layer in a side map.
  const eng::Vec2 local{rope->position().x + hang->CatchPos.x, rope->position().y + hang->CatchPos.y + catchPos.y};
  setPositionY(into->convertToNodeSpace(from->convertToWorldSpace(local)).y);
}

}  // namespace game
