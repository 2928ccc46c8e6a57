/*
 * Holds the save records in memory with one changed flag, which a write sets even when the new
 * text equals the old.
 */
#include "data/game_data.h"

namespace game {

std::optional<std::string> GameData::readData(std::string_view key) const {
  auto it = records_.find(key);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

void GameData::writeData(std::string_view key, std::string text) {
  records_.insert_or_assign(std::string(key), std::move(text));
  dirty_ = true;
}

void GameData::replaceAll(Records records) {
  records_ = std::move(records);
  dirty_ = false;
}

}  // namespace game
