#pragma once
// Pick-ups and goal objects: coins, power-ups, treasure bags, chest keys, the flying pick-ups that
// enemies drop, and the things a stage asks the hero to collect. Each is a 40 x 40 node with a
// picture and, as a rule, a sensor that only the hero's catch boxes touch. Coins also catch
// themselves: every frame a coin measures its distance to the hero, and under the hero's magnet it
// flies in by distance bands. A coin measures in its own parent's coordinates, so coins of a side
// map work the same as those of the main map.

#include <memory>
#include <optional>
#include <string>

#include "engine/physics/physics_body.h"
#include "engine/scene/action.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "fight/entities/fight_object.h"
#include "fight/rules/collision_type.h"
#include "stage/type_tables.h"
#include "ui/sprite_spec.h"

namespace game {

// How a pick-up is built; the factories fill it from the record, the kinds fill in their own keys.
struct ToolParams {
  bool IsBatch = false;                    // no body (the picture is still made)
  std::optional<double> phySetX, phySetY;  // body offset (20, 20)
  std::optional<SpriteSpec> picName;       // ("Icon/public/Public_icon_jinbi.png")
  std::optional<CollisionType> bodyType;   // (power-up body)
  // coins
  std::optional<int> coinType;     // (1)
  std::optional<double> Prop_pit;  // points (1)
  // power-ups and flying pick-ups
  std::optional<int> toolType;
  std::optional<bool> havePhyBody;  // absent means true
  // goal objects
  std::optional<int> picType;  // 0 image, 1 armature
};

// One pick-up of any kind: its sensor body and picture.
class BasicTools : public eng::Node, public FightObject {
 public:
  explicit BasicTools(ToolParams params);
  // Rebuilds the picture from `picName`.
  void addPicView();

  eng::PhysicsBody* physicsBody() const { return body; }

  eng::PhysicsBody* body = nullptr;  // none on batch coins
  eng::Handle<eng::Node> viewPic;
  std::optional<int> toolType;
  SpriteSpec picName;

 protected:
  ToolParams params_;
};

// A coin. `BeMagnet(true)` is the dash flight, `BeMagnet(false)` the magnet start: pass it always,
// since through the capability the argument's default is true. A caught coin reaches the rules'
// CatchCoinCallBack with the hero, itself, and its place in its own layer as the sparkle point.
class CoinTools : public BasicTools, public Magnetic {
 public:
  static constexpr int kMagnetActTag = 0x4d41;

  explicit CoinTools(ToolParams params);

  void onEnter() override;
  void onExit() override;
  // The frame step: the distance catch, the magnet bands, the final approach.
  void onFrame();
  void BeMagnet(bool dash = false) override;
  // A dropped coin's flight into the hero.
  void BeMagnet2();
  void addPhysics() { IsInPhySics = true; }
  void removePhysics();
  void onLogic() {}

  int coinType = 1;
  double CoinPointNum = 1;
  bool magnetAct = false;  // a magnet move was started (runs with the tag kMagnetActTag)
  bool DoLogic = false;
  bool IsInPhySics = true;

 private:
  // The hero's catch point (its body) and its node, in this coin's parent's coordinates.
  std::optional<eng::Vec2> heroBodyHere() const;
  std::optional<eng::Vec2> heroNodeHere() const;
  std::optional<eng::Vec2> heroPointHere(eng::Vec2 local) const;
  void catchNow(std::optional<bool> sparkle);
  void stopMagnetAct();
};

// A power-up: magnet, dash or shield. It is not pulled by the magnet.
class GameTools : public BasicTools, public Magnetic {
 public:
  explicit GameTools(ToolParams params);
  void BeMagnet(bool /*dash*/ = false) override {}
};

// A treasure bag.
class PreciousTools : public BasicTools {
 public:
  explicit PreciousTools(ToolParams params);
};

// A chest key.
class ChestsTools : public BasicTools {
 public:
  explicit ChestsTools(ToolParams params);
};

// A winged pick-up dropped by an enemy: blood, treasure bag or chest key.
class FlyTools : public BasicTools {
 public:
  explicit FlyTools(ToolParams params);
  // Starts flight pattern 1 (a wave) or 2 (a bob) after `delay`; removes the object 10 s after the call.
  void beFly(double delay = 0, int pattern = 1);
  void removePhysics();

  bool havePhyBody = true;
  eng::Handle<eng::Node> FlyBd;
  bool IsMagnet = false;
};

// A thing a stage asks to collect or rescue: a sensor with a picture or an armature.
class BasicTargets : public eng::Node, public FightObject {
 public:
  explicit BasicTargets(ToolParams params);
  void addPicView();

  eng::PhysicsBody* physicsBody() const { return body; }

  eng::PhysicsBody* body = nullptr;
  eng::Handle<eng::Node> viewPic;
  int picType = 0;
  std::string picName;
  CollisionType bodyType = CollisionType::kCollisionTypeTagsBody;

 protected:
  ToolParams params_;
};

class GetTagls : public BasicTargets {
 public:
  explicit GetTagls(ToolParams params);

 private:
  static ToolParams prepare(ToolParams params);
};

// The picture of a coin kind.
std::string coinPicture(int coinType);

}  // namespace game
