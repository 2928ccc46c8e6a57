#pragma once
// The records of a map module: ground records, which lay the ground pieces one after another, and
// element records, which place what stands on them. The editor's module table holds modules as
// the stage-module editor writes them; the library holds them converted into what a run reads.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"

namespace game {

// The record kind `uTp`.
enum class ElementKind {
  Ground = 1,
  Coins = 2,   // a coin pattern; in the library one coin
  PickUp = 3,  // a power-up, a treasure bag or a chest key
  Trap = 4,
  Enemy = 5,
  FlyTool = 6,  // kept in modules; a run builds nothing for it
  Machine = 7,  // a rope, a spring or a tutorial trigger
  Goal = 8,     // built in stage runs only
};

// A point whose coordinates may each be left out (the offset of a ground piece's edge box).
struct PartialPoint {
  std::optional<double> x;
  std::optional<double> y;
  bool operator==(const PartialPoint&) const = default;
};

// One ground piece of a module, in the order of the pieces.
struct GroundRecord {
  int tp = 1;                             // the ground type (groundTypeOf)
  eng::Vec2 offset;                       // x: the gap before the piece; y: its height shift
  std::optional<int64_t> mapIdx;          // the piece's position in its module, from 1
  std::optional<double> mapPara;          // extra height of a two-level ledge
  std::optional<int64_t> ind;             // type 10: the id of the module laid in its place
  std::optional<int> picInd;              // picture set of the theme
  std::optional<PartialPoint> mapOffset;  // offset of the piece's edge box
  std::optional<int> bodyType;            // the shape's tag; 5 makes deadly ground
  std::optional<int> BodyType;            // body form: absent or 1 an edge polygon, else an edge box
  std::optional<std::vector<eng::Vec2>> BodyPoints;
  std::optional<double> mapWidth;
  std::optional<double> mapHeight;
  std::optional<double> mapOffsetY;  // kept, never read
  bool operator==(const GroundRecord&) const = default;
};

// One thing placed in a module. `offset` is its position: x from the start of the module, y in
// the frame in which the ground pieces are laid.
struct ElementRecord {
  ElementKind uTp = ElementKind::Coins;
  // The kind within `uTp` (pattern number, trap type, enemy id...); a coin laid from a grid has none.
  std::optional<int> tp;
  eng::Vec2 offset;
  std::optional<double> LineWidth;  // rope
  std::optional<double> LineHeight;
  std::optional<eng::Vec2> SpringImpulse;  // spring
  std::optional<double> RotateInfo;        // spring, degrees
  std::optional<int64_t> GuidInd;          // tutorial trigger: its step
  std::optional<int64_t> para;             // enemy: a drop id; tutorial trigger: its parameter
  bool operator==(const ElementRecord&) const = default;
};

// A module as the editor keeps it: its ground records in their order along the map, then its
// element records ordered by x.
struct EditorModule {
  std::vector<GroundRecord> ground;
  std::vector<ElementRecord> elements;
  bool operator==(const EditorModule&) const = default;
};

// The editor's module table `FightMapUserDefine`: module id to module.
using ModuleTable = std::map<int64_t, EditorModule>;

// A module as a run reads it: the ground records unchanged, the elements with each coin pattern
// laid out as single coins, every position a whole number, ordered by x.
struct MapModule {
  std::vector<GroundRecord> mapData;
  std::vector<ElementRecord> mapToolsData;
  bool operator==(const MapModule&) const = default;
};

}  // namespace game
