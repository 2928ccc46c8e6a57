#pragma once
// Compound fields of the static tables, parsed once when a table is loaded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/reward_item.h"

namespace game {

// Where a static table lives and which field keys its rows.
struct TableInfo {
  std::string_view name;      // the name the game asks for
  std::string_view fileName;  // under "fileData/"
  std::string_view keyField;
};

// A reward string together with its items.
struct RewardList {
  std::string text;
  std::vector<RewardItem> items;
};

// A drop-group text ("20-1|21-1") together with its draws.
struct DropList {
  std::string text;
  std::vector<DropDraw> draws;
};

// A task condition "kind-sub-value-target".
struct TaskCondition {
  std::string text;
  int64_t kind = 0;
  int64_t sub = 0;
  int64_t value = 0;
  int64_t target = 0;
  bool valid = false;  // false when the row has no well-formed condition; such a row gets no entry
};

// Whole numbers joined by "|" ("3|0|5").
struct IdList {
  std::string text;
  std::vector<int64_t> ids;
};

// Two whole numbers "low|high".
struct IntRange {
  std::string text;
  int64_t low = 0;
  int64_t high = 0;
};

}  // namespace game
