#pragma once
// What the stage-module editor's map holds, as values: the ground records in laying order and the
// placed objects with their records. The screen's nodes are a view of it. It builds the module
// that a save stores and takes a stored module apart again, so the rules of the module file live
// here and not in the nodes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "stage/coin_patterns.h"
#include "stage/map_records.h"

namespace game {

// One placed object: its record, whose `offset` is the object's position on the map.
struct EditObject {
  int id = 0;
  ElementRecord record;
};

// The offsets and extra parameter that the modify-ground dialog shows and applies.
struct GroundEdit {
  double x = 0;
  double y = 0;
  double mapPara = 0;
};

// Whether a record of this kind and type makes an object in the editor: a coin group needs a
// pattern that the table holds, tools 1-3 and 11-13, monsters 1-13, machines 1, 2 and 99,
// targets 1 and 2; traps and flying items of any type.
bool makesObject(ElementKind kind, int tp, const CoinPatterns& patterns);

class EditMapDocument {
 public:
  std::vector<GroundRecord> ground;  // entry n is piece number n (from 1)
  std::vector<EditObject> objects;   // in the order they were placed
  // The x on the map of each laid piece, as the view laid them; when it does not match the
  // ground list, the pieces are taken as 255 wide.
  std::vector<double> groundX;

  // ---- ground ----
  void addGround(int tp);
  // Removes piece n and closes the gap; false (nothing changed) when there is no such piece.
  bool deleteGround(int64_t n);
  // The piece's own offsets and extra parameter (0 when absent), or nothing without that piece.
  std::optional<GroundEdit> groundPreset(int64_t n) const;
  bool modifyGround(int64_t n, const GroundEdit& edit);

  // ---- objects ----
  // Adds the object and answers its id; nothing when the kind and type make no object. A `fresh`
  // one (placed by a control) gets its kind's defaults: a rope 600 long with rise 0, a spring the
  // impulse (0, 100) and rotation 0, a guide trigger the parameter 1.
  std::optional<int> addObject(ElementRecord record, const CoinPatterns& patterns, bool fresh = true);
  EditObject* find(int id);
  const EditObject* find(int id) const;
  void moveObject(int id, eng::Vec2 delta);
  void setPosition(int id, eng::Vec2 position);
  // Removes the whole object (a rope with its end post); false when it is gone already.
  bool removeObject(int id);

  // ---- the module ----
  // The module as a save writes it, or nothing when the map has no ground piece: ground records in
  // the order of the pieces' x with `mapIdx`, then the objects, positions and rope sizes toward
  // zero, ordered by x (equal x in the map's order).
  std::optional<EditorModule> buildModule() const;
  // Replaces the map by a stored module; a record whose object cannot be made is skipped.
  void load(const EditorModule& module, const CoinPatterns& patterns);
  // Empties the map.
  void clear();

 private:
  std::vector<double> pieceX() const;
  int nextId_ = 1;
};

// The counts line: coins by colour, traps by type, monsters by type, ropes and springs.
std::string countsText(const EditMapDocument& doc, const CoinPatterns& patterns);

}  // namespace game
