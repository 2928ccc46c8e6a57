#pragma once
// A save table that says which generation it is, in a way that a mix of two generations cannot
// pass for either: the generation's number and records derived from it.

#include <cstdint>
#include <optional>
#include <string>

#include "data/game_data.h"

namespace abuse {

inline constexpr int kGenerationRecords = 8;

// A record as the game writes them, table text: here one quoted text.
inline std::string generationText(int64_t n, int record) {
  std::string text = "\"" + std::to_string(n) + ":" + std::to_string(record) + ":";
  while (text.size() < 512) text += std::to_string(n * 7919 + record);
  return text + "\"";
}

inline void fillGeneration(game::GameData& table, int64_t n) {
  table.writeData("Generation", std::to_string(n));
  for (int r = 0; r < kGenerationRecords; ++r) table.writeData("Record" + std::to_string(r), generationText(n, r));
}

// 0 for an empty table; nothing when the table is not one whole generation.
inline std::optional<int64_t> generationOf(const game::GameData& table) {
  if (table.records().empty()) return 0;
  const auto number = table.readData("Generation");
  if (!number || number->empty() || number->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int64_t n = std::stoll(*number);
  if (table.records().size() != size_t(kGenerationRecords) + 1) return std::nullopt;
  for (int r = 0; r < kGenerationRecords; ++r)
    if (table.readData("Record" + std::to_string(r)) != generationText(n, r)) return std::nullopt;
  return n;
}

}  // namespace abuse
