#pragma once
// Reading and writing a model's record under its save key, as table text.

#include <string_view>

#include "data/game_data.h"
#include "data/record_io.h"
#include "data/table_text.h"

namespace game {

// The stored record's value tree; nothing when no record is stored.
inline Value savedValue(const GameData& table, std::string_view saveKey) {
  auto text = table.readData(saveKey);
  return text ? str2tab(*text) : Value();
}

// The stored record, or the defaults when nothing (or nothing readable) is stored.
template <Record R>
R readRecord(const GameData& table, std::string_view saveKey) {
  return loadRecord<R>(savedValue(table, saveKey));
}

// Entry `index` of a saved list of records read over the given defaults, so that each entry's
// absent fields take that entry's own defaults.
template <Record R>
R readListEntry(const Value& record, std::string_view listName, int64_t index, R defaults) {
  const ValueTable* fields = record.table();
  const Value* list = fields ? fields->field(listName) : nullptr;
  const Value* entry = list && list->table() ? list->table()->at(index) : nullptr;
  if (entry) RecordReader::read(*entry, defaults);
  return defaults;
}

template <Record R>
void writeRecord(GameData& table, std::string_view saveKey, const R& record) {
  table.writeData(saveKey, tab2str(storeRecord(record)));
}

}  // namespace game
