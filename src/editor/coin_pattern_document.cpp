/*
 * Keeps the coins of one pattern while it is edited, naming them by id so that the selection
 * survives changes to the list. A group move runs from `beginDrag`, which records where the
 * selected coins stand, through repeated `drag` calls that place them relative to that record.
 * `load` expands a pattern into single coins, and `save` writes each coin back as a point.
 */
#include "editor/coin_pattern_document.h"

#include <algorithm>

#include "editor/editor_numbers.h"

namespace game {

int CoinPatternDocument::addCoin(int coinType, eng::Vec2 position) {
  const int id = nextId_++;
  Coins.push_back({.id = id, .coinType = coinType, .position = position, .BiginPos = position});
  return id;
}

// The pointer holds only until a coin is added or removed, as the coins live in a vector.
EditCoin* CoinPatternDocument::find(int id) {
  for (EditCoin& c : Coins)
    if (c.id == id) return &c;
  return nullptr;
}

bool CoinPatternDocument::isSelected(int id) const {
  return std::find(SelectObj.begin(), SelectObj.end(), id) != SelectObj.end();
}

void CoinPatternDocument::deleteSelected() {
  if (SelectCoin) {
    const int id = *SelectCoin;
    std::erase_if(Coins, [id](const EditCoin& c) { return c.id == id; });
    std::erase(SelectObj, id);
  }
  SelectCoin.reset();
}

void CoinPatternDocument::clear() {
  // `nextId_` is not reset, so an id kept from before cannot match a coin added later.
  Coins.clear();
  SelectObj.clear();
  SelectCoin.reset();
}

void CoinPatternDocument::select(const eng::Rect& rect, const std::function<eng::Rect(const EditCoin&)>& boxOf) {
  SelectObj.clear();
  for (const EditCoin& c : Coins)
    if (boxOf(c).intersects(rect)) SelectObj.push_back(c.id);
}

void CoinPatternDocument::beginDrag(int id) {
  SelectCoin = id;
  // `drag` adds the whole offset to this start, so offsets of 5 and then 8 leave a coin 8 away,
  // not 13.
  for (EditCoin& c : Coins)
    if (isSelected(c.id)) c.BiginPos = c.position;
}

void CoinPatternDocument::drag(int id, eng::Vec2 offset, eng::Vec2 startOfTouched) {
  if (!SelectObj.empty()) {
    for (EditCoin& c : Coins)
      if (isSelected(c.id)) c.position = c.BiginPos + offset;
    return;
  }
  if (EditCoin* c = find(id)) c->position = startOfTouched + offset;
}

void CoinPatternDocument::MoveKeyBod(int direction) {
  eng::Vec2 step;
  switch (direction) {
    case 1:
      step = {-2, 0};
      break;
    case 2:
      step = {2, 0};
      break;
    case 3:
      step = {0, 2};
      break;
    case 4:
      step = {0, -2};
      break;
    default:
      return;
  }
  for (EditCoin& c : Coins)
    if (isSelected(c.id)) c.position = c.position + step;
}

CoinPattern CoinPatternDocument::save() const {
  CoinPattern out;
  for (const EditCoin& c : Coins)
    out.emplace_back(CoinPoint{.tp = c.coinType, .x = truncated(c.position.x), .y = truncated(c.position.y)});
  return out;
}

void CoinPatternDocument::load(const CoinPattern& pattern, eng::Vec2 pitch) {
  clear();
  // The shared expansion lays from the last item to the first; the editor keeps the pattern's order.
  std::vector<ElementRecord> coins = layCoins(pattern, {0, 0}, pitch);
  // Reversing before the ids are given makes them rise in the pattern's order too.
  std::reverse(coins.begin(), coins.end());
  for (const ElementRecord& r : coins) addCoin(r.tp.value_or(1), r.offset);
}

}  // namespace game
