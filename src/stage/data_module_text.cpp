/*
 * Reads stage data text line by line into statements and writes single entries back in the same
 * form. Each line is trimmed, split at its first equals sign, and its two sides are checked
 * separately. The first bad line ends the parse, so a caller gets either all the statements or an
 * error and none.
 */
#include "stage/data_module_text.h"

#include <charconv>

#include "data/table_text.h"

namespace game {
namespace {

// A carriage return is dropped at the end only, which lets files with CRLF line ends parse.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// The left side of a statement: a name, with or without a whole-number index.
std::optional<std::string> parseTarget(std::string_view lhs, DataStatement& out) {
  size_t i = 0;
  if (lhs.empty() || !isNameStart(lhs[0])) return "not a statement";
  while (i < lhs.size() && isNameChar(lhs[i])) ++i;
  out.name = std::string(lhs.substr(0, i));
  std::string_view rest = lhs.substr(i);
  if (rest.empty()) return std::nullopt;
  if (rest.front() != '[' || rest.back() != ']') return "not a statement";
  // The checks above leave at least the two brackets here, as a lone "[" fails the test of the
  // last character, so size - 2 cannot wrap.
  std::string_view digits = rest.substr(1, rest.size() - 2);
  int64_t index = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // from_chars stops at the first character that is no digit, so "7x" is caught by the end check
  // and a number too big for int64_t by the error code. "[]" and "[ 7]" fail as well, while "[-7]"
  // passes.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    return "the index of " + out.name + " is not a whole number";
  out.index = index;
  return std::nullopt;
}

}  // namespace

DataStatements parseDataModule(std::string_view text, std::string_view file) {
  DataStatements out;
  int line = 0;
  size_t start = 0;
  // The last line needs no line break: its end is set to the text size, and start then moves one
  // past it, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = trim(text.substr(start, end - start));
    start = end + 1;
    ++line;
    if (raw.empty()) continue;
    auto fail = [&](const std::string& problem) {
      out.statements.clear();
      out.error = std::string(file) + ":" + std::to_string(line) + ": " + problem;
    };
    // Only the first equals sign splits the line; later ones, as in {x=0}, belong to the value.
    size_t eq = raw.find('=');
    if (eq == std::string_view::npos) {
      fail("not a statement");
      return out;
    }
    DataStatement s;
    s.line = line;
    if (auto problem = parseTarget(trim(raw.substr(0, eq)), s)) {
      fail(*problem);
      return out;
    }
    std::string_view rhs = trim(raw.substr(eq + 1));
    s.value = str2tab(rhs);
    // The reader gives an empty table for any text that is not table text.
    const ValueTable* t = s.value.table();
    // An empty table is accepted only when written exactly as "{}"; anything else that reads as
    // empty counts as unreadable, even "{ }".
    if (!t || (t->empty() && rhs != "{}")) {
      fail("the value of " + s.name + (s.index ? "[" + std::to_string(*s.index) + "]" : "") + " is not table text");
      return out;
    }
    out.statements.push_back(std::move(s));
  }
  return out;
}

std::string entryLine(std::string_view name, int64_t index, const Value& value) {
  return std::string(name) + "[" + std::to_string(index) + "] = " + tab2str(value) + "\n";
}

}  // namespace game
