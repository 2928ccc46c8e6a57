#pragma once
// Turns a module of the editor's table into the form a run reads: ground records as they are,
// each coin pattern laid out into single coins, every element at whole-number x and y, the
// elements ordered by x.

#include <cstdint>
#include <vector>

#include "stage/coin_patterns.h"
#include "stage/map_records.h"

namespace game {

// The converted module; no source gives an empty module. A coin element naming a pattern that
// `patterns` lacks lays no coin and is logged with the module id and the pattern number.
MapModule convertModule(int64_t id, const EditorModule* source, const CoinPatterns& patterns);

// Orders by x with an exchange sort, which fixes where records of equal x end up: for each
// position P and each later or equal position Q in turn, swap when P's x is greater than Q's.
void sortByX(std::vector<ElementRecord>& elements);

}  // namespace game
