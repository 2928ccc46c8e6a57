/*
 * Builds the module a run reads from an editor module. Ground records are copied over, each coin
 * element is replaced by the coins that layCoins() gives for its pattern, and the other elements
 * are copied with whole offsets. The joined list is then sorted by x before the coins are cut to
 * whole numbers.
 */
#include "stage/module_conversion.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/base/log.h"

namespace game {
namespace {

// Cuts toward zero, so -3.7 becomes -3, where rounding down would give -4.
eng::Vec2 truncated(eng::Vec2 p) { return {std::trunc(p.x), std::trunc(p.y)}; }

}  // namespace

MapModule convertModule(int64_t id, const EditorModule* source, const CoinPatterns& patterns) {
  MapModule out;
  if (!source) return out;
  out.mapData = source->ground;
  for (const ElementRecord& e : source->elements) {
    if (e.uTp != ElementKind::Coins) {
      ElementRecord copy = e;
      copy.offset = truncated(e.offset);
      out.mapToolsData.push_back(std::move(copy));
      continue;
    }
    // An element without tp gets end() and so shares the path of an unknown pattern number.
    auto pattern = e.tp ? patterns.CoinTypeDefine.find(*e.tp) : patterns.CoinTypeDefine.end();
    if (pattern == patterns.CoinTypeDefine.end()) {
      eng::logWarning("map module " + std::to_string(id) + ": coin pattern " +
                      (e.tp ? std::to_string(*e.tp) : std::string("(none)")) +
                      " does not exist; no coins are laid for it");
      continue;
    }
    for (ElementRecord& coin : layCoins(pattern->second, e.offset, patterns.CoinTypeDefineOffset))
      out.mapToolsData.push_back(std::move(coin));
  }
  // Coins are compared where the pattern put them and only then made whole, as the other
  // elements were when they were copied.
  sortByX(out.mapToolsData);
  // Cutting never reverses two x values, so the list stays sorted: 10.2 and 10.7 both become 10
  // and keep their places.
  for (ElementRecord& e : out.mapToolsData) e.offset = truncated(e.offset);
  return out;
}

void sortByX(std::vector<ElementRecord>& elements) {
  // Records of equal x can change places: x values 2a, 2b, 1 end as 1, 2b, 2a, where a stable sort
  // would give 1, 2a, 2b. The test p + 1 < size() also holds for an empty list, where size() - 1
  // would wrap around.
  for (size_t p = 0; p + 1 < elements.size(); ++p)
    for (size_t q = p; q < elements.size(); ++q)
      if (elements[p].offset.x > elements[q].offset.x) std::swap(elements[p], elements[q]);
}

}  // namespace game
