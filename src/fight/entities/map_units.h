#pragma once
// Ground pieces: the row of 255 x 110 nodes that a run is laid on. Each carries a static body for
// the actors to stand on, the pictures of the current theme, the height of its walking surface
// (`UpHeight`) and the shift the fight screen adds to its placement cursor (`posOffset`). The kinds
// differ only in numbers and in a few shape rules, so one table drives them; the kind classes keep
// their names for the factories.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/physics/physics_body.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "fight/entities/fight_object.h"
#include "stage/map_records.h"
#include "stage/type_tables.h"

namespace eng {
class Random;
}

namespace game {

struct FightTheme;

// Which side of a piece an edge picture goes on (`addMapUnit`'s first argument).
enum class MapSide { Left = 0, Right = 1 };

// One ground piece of any kind: its body, pictures, surface height and placement shift.
class BasicMapUnits : public eng::Node, public FightObject {
 public:
  // Builds the piece of `kind` from its ground record (absent: an empty one): body and numbers.
  // The pictures wait for InitView, which the factory calls once `_delegate` is set.
  BasicMapUnits(FightMapTypeData kind, std::optional<GroundRecord> record);

  // The piece of a ground type: its own class for Flat to FinishingPoint, flat ground for any other.
  static std::shared_ptr<BasicMapUnits> create(FightMapTypeData type, std::optional<GroundRecord> record);

  // Builds or rebuilds the pictures; `picture` takes the place of the theme's plain ground picture.
  void InitView(std::optional<std::string> picture = std::nullopt);
  // Rebuilds with the theme's plain picture (after a theme change); the recorded edges stay recorded.
  void ReFlushView();
  // Gives the piece its left or right edge picture, once per side; holes take none. `pos` is unused.
  void addMapUnit(MapSide side, std::optional<eng::Vec2> pos = std::nullopt);
  void addMapUnit(int side, std::optional<eng::Vec2> pos = std::nullopt) {
    addMapUnit(side == 0 ? MapSide::Left : MapSide::Right, pos);
  }

  eng::PhysicsBody* physicsBody() const { return body; }

  GroundRecord info;
  FightMapTypeData UnitType = FightMapTypeData::Flat;
  double UpHeight = 0;               // walking surface above a flat piece's
  eng::Vec2 posOffset;               // added to the placement cursor
  eng::PhysicsBody* body = nullptr;  // a component of this node
  eng::Handle<eng::Sprite> viewPic;  // the ground picture; strip and decoration are its children
  std::array<bool, 2> sideUnit{};    // edges given: left, right
  bool isSaveUnit = false;           // the run-in behind the start: not counted when removed
  bool IsParkourUnit = false;        // laid while a dash had 1 s or less left

  // Two-level piece only.
  double SlandUpDis = 0;
  eng::Handle<eng::Sprite> viewPic_2;

  // Draws for the strip and the decoration; the looks-only generator of the game when none is given.
  eng::Random* random = nullptr;

 protected:
  struct BridgeBuild {};
  // The bridge's own set-up: none of the kind numbers, a 70 x 70 box and its picture.
  BasicMapUnits(BridgeBuild, std::optional<GroundRecord> record);

 private:
  void addPhysics();
  const FightTheme* theme() const;
  const FightTheme* mainTheme() const;
  void buildBase(std::optional<std::string> picture);
  void buildLedge();
  void completeFinish();
  eng::Random& draws();

  bool finishBooked_ = false;
  bool inLedgeRebuild_ = false;
};

// Flat ground (type 1, and any type without a class of its own).
class PlantLandMapUnits : public BasicMapUnits {
 public:
  explicit PlantLandMapUnits(std::optional<GroundRecord> record = std::nullopt)
      : BasicMapUnits(FightMapTypeData::Flat, std::move(record)) {}
};

class LowlandMapUnits : public BasicMapUnits {
 public:
  explicit LowlandMapUnits(std::optional<GroundRecord> record = std::nullopt)
      : BasicMapUnits(FightMapTypeData::Lowland, std::move(record)) {}
};

class UpLandMapUnits : public BasicMapUnits {
 public:
  explicit UpLandMapUnits(std::optional<GroundRecord> record = std::nullopt)
      : BasicMapUnits(FightMapTypeData::Upland, std::move(record)) {}
};

// A gap: no shapes, no pictures shown, no edges; its offset counts twice.
class HoleMapUnits : public BasicMapUnits {
 public:
  explicit HoleMapUnits(std::optional<GroundRecord> record = std::nullopt)
      : BasicMapUnits(FightMapTypeData::Hole, std::move(record)) {}
};

// Flat ground with an upper ledge that can be jumped through from below.
class TwoLandMapUnits : public BasicMapUnits {
 public:
  explicit TwoLandMapUnits(std::optional<GroundRecord> record = std::nullopt)
      : BasicMapUnits(FightMapTypeData::TwoLand, std::move(record)) {}
};

class PreciousMapUnits : public BasicMapUnits {
 public:
  explicit PreciousMapUnits(std::optional<GroundRecord> record = std::nullopt)
      : BasicMapUnits(FightMapTypeData::Precious, std::move(record)) {}
};

// The last ground of a stage: a floor fifteen pieces long with the finish arch and the finish line.
class FinishingPointMapUnits : public BasicMapUnits {
 public:
  explicit FinishingPointMapUnits(std::optional<GroundRecord> record = std::nullopt)
      : BasicMapUnits(FightMapTypeData::FinishingPoint, std::move(record)) {}
};

// A 70 x 70 block with an energy picture; built by no factory.
class BridgeMapUnits : public BasicMapUnits {
 public:
  explicit BridgeMapUnits(std::optional<GroundRecord> record = std::nullopt)
      : BasicMapUnits(BridgeBuild{}, std::move(record)) {}
  bool IsBridge = true;
};

}  // namespace game
