/*
 * Keeps converted modules by id, fills them on demand or all at once, and turns the whole set into
 * three texts and back. All paths share one ordered map, so the texts list modules by ascending
 * id. Reading checks each statement and gives up on the first bad one, leaving no half-filled
 * library.
 */
#include "stage/map_library.h"

#include "stage/data_module_text.h"
#include "stage/module_conversion.h"
#include "stage/record_codec.h"

namespace game {
namespace {

constexpr std::string_view kLibrary = "FightMapUserDefineData";

}  // namespace

const MapModule& MapLibrary::ReadUserDefineMapDataByInd(int64_t id, const ModuleTable& source,
                                                        const CoinPatterns& patterns) {
  auto it = modules_.find(id);
  if (it != modules_.end()) return it->second;
  auto s = source.find(id);
  // The result is stored even when the source lacks the id, so adding that module to the source
  // later has no effect until the library is cleared. The reference survives further insertions,
  // since std::map does not move its elements, but not a clear or a reload.
  return modules_.emplace(id, convertModule(id, s == source.end() ? nullptr : &s->second, patterns)).first->second;
}

void MapLibrary::convertAll(const ModuleTable& source, const CoinPatterns& patterns) {
  for (const auto& [id, module] : source) ReadUserDefineMapDataByInd(id, source, patterns);
}

const MapModule* MapLibrary::find(int64_t id) const {
  auto it = modules_.find(id);
  return it == modules_.end() ? nullptr : &it->second;
}

std::array<std::string, 3> MapLibrary::texts() const {
  std::array<std::string, 3> out;
  out[0] = std::string(kLibrary) + " = {}\n";
  const size_t third = modules_.size() / 3;
  size_t number = 0;
  for (const auto& [id, module] : modules_) {
    ++number;
    // With 7 modules third is 2: number 1 goes to the first text, 2 and 3 to the second, 4 to 7 to
    // the third. Below 3 modules third is 0 and all go to the last text.
    const size_t text = number < third ? 0 : number < 2 * third ? 1 : 2;
    out[text] += entryLine(kLibrary, id, toValue(module));
  }
  return out;
}

std::optional<std::string> MapLibrary::loadTexts(const std::array<std::string, 3>& texts,
                                                 const std::array<std::string, 3>& fileNames) {
  modules_.clear();
  for (size_t k = 0; k < texts.size(); ++k) {
    DataStatements parsed = parseDataModule(texts[k], fileNames[k]);
    if (parsed.error) {
      modules_.clear();
      return parsed.error;
    }
    for (size_t i = 0; i < parsed.statements.size(); ++i) {
      const DataStatement& s = parsed.statements[i];
      const std::string where = fileNames[k] + ":" + std::to_string(s.line) + ": ";
      const ValueTable* t = s.value.table();
      // The emptying statement is accepted only as the very first one of the first text; anywhere
      // else it has no index and fails the next check.
      if (k == 0 && i == 0 && s.name == kLibrary && !s.index && t && t->empty()) continue;
      if (s.name != kLibrary || !s.index) {
        modules_.clear();
        return where + "expected " + std::string(kLibrary) + "[module id] = {...}";
      }
      MapModule module;
      if (auto error = fromValue(s.value, module)) {
        modules_.clear();
        return where + "module " + std::to_string(*s.index) + ": " + *error;
      }
      // If an id occurs twice, in one text or across them, the later entry wins.
      modules_.insert_or_assign(*s.index, std::move(module));
    }
  }
  return std::nullopt;
}

}  // namespace game
