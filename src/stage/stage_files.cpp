/*
 * Turns the module table and the coin patterns into statement text and back, and keeps each in
 * step with its file. load() reads the file and parses it into content_; a save copies the
 * content, changes one entry and passes the copy to rewrite(), which writes the whole text and
 * loads it again. Call load() before the first save, because the content is empty until then and
 * the write replaces every entry in the file. The flag damaged_, set by load(), blocks saves.
 */
#include "stage/stage_files.h"

#include <fstream>
#include <sstream>

#include "data/table_text.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "stage/data_module_text.h"
#include "stage/record_codec.h"

namespace game {
namespace {

constexpr std::string_view kModuleTable = "FightMapUserDefine";
constexpr std::string_view kCoinTable = "CoinTypeDefine";
constexpr std::string_view kCoinPitch = "CoinTypeDefineOffset";

std::string where(std::string_view file, const DataStatement& s) {
  return std::string(file) + ":" + std::to_string(s.line) + ": ";
}

// The head that empties the table may only come first.
bool isHead(const DataStatement& s, std::string_view table) {
  // The table must be empty: a head that already holds entries is not skipped, and the parser then
  // refuses it for having no index.
  const ValueTable* t = s.value.table();
  return s.name == table && !s.index && t && t->empty();
}

// load() compares the result with the word "missing", so keep the two the same. That word leaves
// saves allowed, while any other text marks the file as damaged.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "missing";
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return "unreadable";
  out = text.str();
  return std::nullopt;
}

std::optional<std::string> parseText(std::string_view text, std::string_view file, ModuleTable& out) {
  return parseModuleTable(text, file, out);
}
std::optional<std::string> parseText(std::string_view text, std::string_view file, CoinPatterns& out) {
  return parseCoinPatterns(text, file, out);
}
std::string writeText(const ModuleTable& table) { return writeModuleTable(table); }
std::string writeText(const CoinPatterns& patterns) { return writeCoinPatterns(patterns); }

}  // namespace

std::string writeModuleTable(const ModuleTable& table) {
  std::string text = std::string(kModuleTable) + " = {}\n";
  for (const auto& [id, module] : table) text += entryLine(kModuleTable, id, toValue(module));
  return text;
}

// Gives the whole table or none: `out` is emptied at the start and again on each error, so entries
// read before a faulty one do not remain.
std::optional<std::string> parseModuleTable(std::string_view text, std::string_view file, ModuleTable& out) {
  out.clear();
  DataStatements parsed = parseDataModule(text, file);
  if (parsed.error) return parsed.error;
  for (size_t i = 0; i < parsed.statements.size(); ++i) {
    const DataStatement& s = parsed.statements[i];
    if (i == 0 && isHead(s, kModuleTable)) continue;
    if (s.name != kModuleTable || !s.index) {
      out.clear();
      return where(file, s) + "expected " + std::string(kModuleTable) + "[module id] = {...}";
    }
    const int64_t id = *s.index;
    // Refusing 0 matches saveModule(), which does not write it. A repeated id is an error, since
    // emplace() below would silently keep the first module.
    if (id == 0 || out.count(id)) {
      out.clear();
      return where(file, s) + "module " + std::to_string(id) + (id == 0 ? ": 0 is no module id" : ": given twice");
    }
    EditorModule module;
    if (auto error = fromValue(s.value, module)) {
      out.clear();
      return where(file, s) + "module " + std::to_string(id) + ": " + *error;
    }
    out.emplace(id, std::move(module));
  }
  return std::nullopt;
}

std::string writeCoinPatterns(const CoinPatterns& patterns) {
  std::string text = std::string(kCoinTable) + " = {}\n";
  text += std::string(kCoinPitch) + " = " + tab2str(toValue(patterns.CoinTypeDefineOffset)) + "\n";
  for (const auto& [number, pattern] : patterns.CoinTypeDefine) text += entryLine(kCoinTable, number, toValue(pattern));
  return text;
}

std::optional<std::string> parseCoinPatterns(std::string_view text, std::string_view file, CoinPatterns& out) {
  out = {};
  DataStatements parsed = parseDataModule(text, file);
  if (parsed.error) return parsed.error;
  // Empties `out` on the way out, including a pitch that was read before the faulty statement.
  auto fail = [&](const DataStatement& s, const std::string& problem) {
    out = {};
    return where(file, s) + problem;
  };
  for (size_t i = 0; i < parsed.statements.size(); ++i) {
    const DataStatement& s = parsed.statements[i];
    if (i == 0 && isHead(s, kCoinTable)) continue;
    // The pitch may stand at any position, also between patterns. Without this statement it keeps
    // the default of CoinPatterns.
    if (s.name == kCoinPitch && !s.index) {
      if (auto error = fromValue(s.value, out.CoinTypeDefineOffset))
        return fail(s, std::string(kCoinPitch) + ": " + *error);
      continue;
    }
    if (s.name != kCoinTable || !s.index) return fail(s, "expected " + std::string(kCoinTable) + "[number] = {...}");
    if (out.CoinTypeDefine.count(*s.index)) return fail(s, "pattern " + std::to_string(*s.index) + ": given twice");
    CoinPattern pattern;
    if (auto error = fromValue(s.value, pattern)) return fail(s, "pattern " + std::to_string(*s.index) + ": " + *error);
    out.CoinTypeDefine.emplace(*s.index, std::move(pattern));
  }
  return std::nullopt;
}

template <class Content>
bool StageFile<Content>::load() {
  // Both are reset before reading, so nothing from an earlier load survives a failure, and a file
  // that has since been repaired can be saved again.
  content_ = {};
  damaged_ = false;
  std::string text;
  if (auto problem = readFile(path_, text)) {
    if (*problem == "missing") {
      eng::logMissingFile(path_.string());
    } else {
      eng::logError(path_.string() + ": " + *problem);
      damaged_ = true;
    }
    return false;
  }
  if (auto error = parseText(text, path_.string(), content_)) {
    eng::logError(*error);
    damaged_ = true;
    return false;
  }
  return true;
}

template <class Content>
bool StageFile<Content>::rewrite(const Content& next) {
  // The flag is cleared by load() alone, so after repairing the file load it again before saving.
  if (damaged_) {
    eng::logError(path_.string() + ": not saved, since the file could not be read and would lose its content");
    return false;
  }
  if (!eng::writeFileAtomic(path_, writeText(next))) {
    eng::logError(path_.string() + ": could not be written");
    return false;
  }
  // Replaces content_, so references into content() taken before a successful save are no longer
  // valid.
  load();
  return true;
}

bool ModuleTableFile::saveModule(int64_t id, const EditorModule& module) {
  if (id == 0 || module.ground.empty()) return false;
  // Works on a copy, so a refused or failed write leaves the content in memory unchanged.
  ModuleTable next = content();
  next[id] = module;
  return rewrite(next);
}

bool CoinPatternFile::savePattern(int64_t number, const CoinPattern& pattern) {
  CoinPatterns next = content();
  next.CoinTypeDefine[number] = pattern;
  return rewrite(next);
}

// The member templates are defined in this file, and the header declares these instantiations
// extern, so other files link against these two. Another content type needs its own line here and
// in the header, and its own parseText() and writeText().
template class StageFile<ModuleTable>;
template class StageFile<CoinPatterns>;

}  // namespace game
