#pragma once
// The map-module library `FightMapUserDefineData`: every module converted into the form a run
// reads, by module id. It is derived from the editor's module table, and can be written as three
// texts and filled from them again.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "stage/coin_patterns.h"
#include "stage/map_records.h"

namespace game {

class MapLibrary {
 public:
  static constexpr std::array<std::string_view, 3> kFileNames = {"FightMapData.txt", "FightMapData2.txt",
                                                                 "FightMapData3.txt"};

  // The module of `id`, converted from `source` on the first call and kept; an id that the source
  // lacks is kept as an empty module.
  const MapModule& ReadUserDefineMapDataByInd(int64_t id, const ModuleTable& source, const CoinPatterns& patterns);
  // Converts every module of the source, as the first calls above would.
  void convertAll(const ModuleTable& source, const CoinPatterns& patterns);

  // The kept module of `id`, or nothing.
  const MapModule* find(int64_t id) const;
  const std::map<int64_t, MapModule>& modules() const { return modules_; }
  void clear() { modules_.clear(); }

  // The library as three texts: with N modules in ascending id numbered from 1 and T = N / 3, a
  // module numbered below T goes to the first, below 2T to the second, any other to the third.
  // The first text begins with the statement that empties the library.
  std::array<std::string, 3> texts() const;
  // Fills the library from the three texts, replacing what it held; on an error it is left empty.
  std::optional<std::string> loadTexts(const std::array<std::string, 3>& texts,
                                       const std::array<std::string, 3>& fileNames);

 private:
  std::map<int64_t, MapModule> modules_;
};

}  // namespace game
