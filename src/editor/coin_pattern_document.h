#pragma once
// What the coin-pattern editor's map holds, as values: the coins in the order they were placed or
// loaded, the box selection and the coin touched last. The screen's coin nodes are its view.

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "stage/coin_patterns.h"

namespace game {

struct EditCoin {
  int id = 0;
  int coinType = 1;
  eng::Vec2 position;
  eng::Vec2 BiginPos;  // where it stood when a group move began
};

class CoinPatternDocument {
 public:
  std::vector<EditCoin> Coins;
  std::vector<int> SelectObj;  // ids, in `Coins` order
  std::optional<int> SelectCoin;

  int addCoin(int coinType, eng::Vec2 position);
  EditCoin* find(int id);
  bool isSelected(int id) const;

  // Removes the coin touched last from the map and the selection.
  void deleteSelected();
  void clear();
  // The new selection: every coin whose box, as `boxOf` gives it, meets the rectangle.
  void select(const eng::Rect& rect, const std::function<eng::Rect(const EditCoin&)>& boxOf);

  // A touch on a coin: it becomes `SelectCoin`; a selection remembers where it stands.
  void beginDrag(int id);
  // The finger's movement since the touch went down: a selection moves together (the touched coin
  // only when it belongs to it), else the touched coin alone from where it stood.
  void drag(int id, eng::Vec2 offset, eng::Vec2 startOfTouched);
  // The arrow keys: 2 px per press, 1 left, 2 right, 3 up, 4 down.
  void MoveKeyBod(int direction);

  // The coins as a point list, positions toward zero.
  CoinPattern save() const;
  // The coins of a pattern, in the pattern's order (grid coins of type 1).
  void load(const CoinPattern& pattern, eng::Vec2 pitch);

 private:
  int nextId_ = 1;
};

}  // namespace game
