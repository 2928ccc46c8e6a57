#pragma once
// The base of everything in a run that deals damage by touching: a node carrying a gravity-free
// body (or a few sub-box nodes with bodies of their own) with one damage shape, moving by velocity
// or timed moves along one of five flight patterns, and removing itself after a fixed time.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/scene/node.h"
#include "fight/entities/fight_object.h"
#include "fight/rules/collision_type.h"

namespace game {

// How a projectile is built. Absent values take the defaults noted.
struct BulletParams {
  std::optional<int> ActInd;                 // flight pattern 1 to 5 (1)
  std::optional<int> BulletNum;              // sub-boxes; 1 means one body on the node itself (1; 4 with pattern 3)
  std::optional<int> ViewInd;                // look of a hero hitbox (1)
  std::optional<double> width, height;       // size of each box (40, 170)
  std::optional<double> offsetX, offsetY;    // offset of each box from its node's position (-40, 30)
  std::optional<CollisionType> bodyType;     // tag of the shape (bullet body)
  std::optional<eng::CollisionMasks> masks;  // masks of the shape (the Bullets profile)
  std::optional<double> BaoZhaRangeVal;      // radius of a hero hitbox's explosion (300)
  std::optional<int> BaoZhaViewInd;          // (1)
};

// What a hero hitbox, one of its sub-boxes or its explosion remembers: the creation numbers of the
// targets it has hit, and the hit effect it gives them. The contact handlers mark the node that
// owns the touching body.
class HitMarks {
 public:
  virtual ~HitMarks() = default;
  // True, and remembered, the first time a creation number is met.
  bool firstHit(int craeteInd) { return FightEnemyInfos->insert(craeteInd).second; }

  // Shared, so that a deferred hit still sees the set after the node has gone.
  std::shared_ptr<std::set<int>> FightEnemyInfos = std::make_shared<std::set<int>>();
  std::optional<int> EfType;     // hit effect given to targets; absent means 1
  std::optional<double> AtkVal;  // the hero's damage when the hitbox was made
};

// A sub-box of a projectile with several boxes.
class BulletBox : public eng::Node, public FightObject, public HitMarks {
 public:
  eng::PhysicsBody* body = nullptr;
};

class BasicBullets : public eng::Node, public FightObject {
 public:
  explicit BasicBullets(BulletParams params = {});

  // Starts the flight pattern given by `ActInd`.
  virtual void runPosition();

  int ActInd = 1;
  int BulletNum = 1;
  int ViewInd = 1;
  eng::PhysicsBody* body = nullptr;               // the own body with one box; null with sub-boxes
  std::vector<eng::Handle<BulletBox>> BulltNode;  // the sub-boxes, 1 to BulletNum
  bool onPlat = false;

  static constexpr double kWidth = 200;  // content size of every projectile node
  static constexpr double kHeight = 170;

 protected:
  // Runs at the end of pattern 5, just before the projectile goes.
  virtual void onFlightEnd() {}
  const BulletParams& params() const { return params_; }

 private:
  void runSubBoxes();
  BulletParams params_;
};

}  // namespace game
