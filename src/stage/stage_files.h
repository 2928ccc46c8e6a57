#pragma once
// The two files that the desktop editors write and the game reads: the editor's module table
// (`FightMapUserDefine`) and the coin patterns (`CoinTypeDefine`), each one text of statements
// (data_module_text.h). A save rewrites the whole file through a temporary file and a rename, and
// the content in memory is then what the file holds.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "stage/coin_patterns.h"
#include "stage/map_records.h"

namespace game {

// ---- the texts ----

// "FightMapUserDefine = {}", then one line per module in ascending id.
std::string writeModuleTable(const ModuleTable& table);
// The table of a text, or what is wrong with it as "file:line: module 7: record 3: field: problem".
std::optional<std::string> parseModuleTable(std::string_view text, std::string_view file, ModuleTable& out);

// "CoinTypeDefine = {}", "CoinTypeDefineOffset = {x=50,y=50}", then one line per pattern.
std::string writeCoinPatterns(const CoinPatterns& patterns);
std::optional<std::string> parseCoinPatterns(std::string_view text, std::string_view file, CoinPatterns& out);

// ---- the files ----

// One stage data file and the content it holds.
template <class Content>
class StageFile {
 public:
  explicit StageFile(std::filesystem::path path) : path_(std::move(path)) {}

  // Reads the file. A missing file is logged once and gives empty content, which a save may
  // write. A damaged one is logged with file and field and gives empty content too, but saves are
  // refused: they would replace the file's other entries with nothing.
  bool load();
  const Content& content() const { return content_; }
  bool isDamaged() const { return damaged_; }
  const std::filesystem::path& path() const { return path_; }

 protected:
  // Writes `next` whole and reads the file back. False, with file and content as they were, when
  // the file is damaged or the write fails.
  bool rewrite(const Content& next);

 private:
  std::filesystem::path path_;
  Content content_{};
  bool damaged_ = false;
};

// The editor's module table.
class ModuleTableFile : public StageFile<ModuleTable> {
 public:
  using StageFile::StageFile;
  // Stores the module under `id` (any id but 0); nothing is written for a module without a
  // ground piece.
  bool saveModule(int64_t id, const EditorModule& module);
};

// The coin patterns.
class CoinPatternFile : public StageFile<CoinPatterns> {
 public:
  using StageFile::StageFile;
  bool savePattern(int64_t number, const CoinPattern& pattern);
};

extern template class StageFile<ModuleTable>;
extern template class StageFile<CoinPatterns>;

}  // namespace game
