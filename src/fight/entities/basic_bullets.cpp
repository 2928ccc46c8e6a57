/*
 * Builds a damage box and flies it for a fixed time. The constructor fills in absent parameters
 * and settles the form: one body on the node itself, or several child boxes with a body each.
 * Nothing moves until runPosition, which picks the flight from ActInd. A single body gets a
 * velocity and one removal timer, while pattern 3 uses staggered timers, one chain per child box.
 */
#include "fight/entities/basic_bullets.h"

#include "engine/action/perform_with_delay.h"
#include "fight/rules/collision_masks.h"

namespace game {

namespace {

constexpr int kSubBoxPattern = 3;
constexpr int kSubBoxesOfPattern3 = 4;
constexpr eng::Vec2 kSubBoxPosition{130, 100};

struct Flight {
  eng::Vec2 velocity;
  eng::Vec2 impulse;
  double life;
};

std::shared_ptr<eng::PhysicsBody> gravityFreeBody() {
  auto body = std::make_shared<eng::PhysicsBody>(eng::BodyType::Dynamic);
  body->setGravityEnabled(false);
  return body;
}

}  // namespace

BasicBullets::BasicBullets(BulletParams params) : params_(std::move(params)) {
  setAnchorPoint({0.5, 0.5});
  setContentSize({kWidth, kHeight});
  ActInd = params_.ActInd.value_or(1);
  BulletNum = params_.BulletNum.value_or(1);
  ViewInd = params_.ViewInd.value_or(1);
  // Pattern 3 overrides any BulletNum passed in, as runSubBoxes needs child boxes to release.
  if (ActInd == kSubBoxPattern) BulletNum = kSubBoxesOfPattern3;

  const eng::BoxShape box{
      .size = {params_.width.value_or(40), params_.height.value_or(kHeight)},
      .offset = {params_.offsetX.value_or(-40), params_.offsetY.value_or(30)},
  };
  const int tag = tagOf(params_.bodyType.value_or(CollisionType::kCollisionTypeBulletBody));
  const eng::CollisionMasks masks = params_.masks.value_or(profile(MaskKey::Bullets));

  // A count of 1, 0 or less falls through to the single body below; here body stays null.
  if (BulletNum > 1) {
    for (int i = 1; i <= BulletNum; ++i) {
      auto sub = eng::Node::create<BulletBox>();
      sub->setAnchorPoint({0.5, 0.5});
      sub->setPosition(kSubBoxPosition);
      auto physics = gravityFreeBody();
      physics->addShape({.geometry = box, .tag = tag, .masks = masks, .friction = 0, .restitution = 1});
      sub->body = physics.get();
      sub->addComponent(std::move(physics));
      BulltNode.emplace_back(sub);
      addChild(sub);
    }
    return;
  }
  auto physics = gravityFreeBody();
  physics->addShape({.geometry = box, .tag = tag, .masks = masks, .friction = 0, .restitution = 0});
  body = physics.get();
  addComponent(std::move(physics));
}

void BasicBullets::runPosition() {
  // The velocity is set first because it replaces the current one; the impulse then adds to it.
  // onFlightEnd runs before the removal, so an override still finds the node in place.
  auto fly = [this](Flight f, bool explode) {
    if (body) {
      body->setVelocity(f.velocity);
      body->applyImpulse(f.impulse);
    }
    eng::performWithDelay(this, f.life, [this, explode] {
      if (explode) onFlightEnd();
      removeFromParent();
    });
  };
  switch (ActInd) {
    case 1:
      fly({.velocity = {140, 30}, .impulse = {50, 0}, .life = 0.2}, false);
      break;
    case 2:
    case 4:
      fly({.velocity = {200, 0}, .impulse = {}, .life = 1}, false);
      break;
    case 3:
      runSubBoxes();
      break;
    case 5:
      fly({.velocity = {200, 0}, .impulse = {}, .life = 1}, true);
      break;
    default:
      break;  // stays until its parent goes
  }
}

// Releases the boxes in turn: with four, they appear at 0.2, 0.3, 0.4 and 0.5 s, each lives 1 s
// more, and the last takes the whole projectile with it at 1.5 s.
void BasicBullets::runSubBoxes() {
  const auto count = static_cast<int>(BulltNode.size());
  for (int i = 1; i <= count; ++i) {
    BulletBox* sub = BulltNode[static_cast<size_t>(i - 1)].get();
    if (!sub) continue;
    sub->setVisible(false);
    const bool last = i == count;
    eng::performWithDelay(sub, 0.1 + 0.1 * i, [this, sub, last] {
      sub->setVisible(true);
      if (sub->body) sub->body->setVelocity({200, 0});
      eng::performWithDelay(sub, 1, [this, sub, last] {
        // Matched by pointer, since earlier removals shift the indexes.
        std::erase_if(BulltNode, [sub](const eng::Handle<BulletBox>& h) { return h.get() == sub; });
        sub->removeFromParent();
        if (last) removeFromParent();
      });
    });
  }
}

}  // namespace game
