/*
 * Converts between Value trees and the text form of the records, such as {a=1,[2]="x"}. Writing
 * walks the tree with writeTable and writeValue, which call each other. Reading takes two steps:
 * Parser builds a graph of shared nodes, because references behind the root table can put one
 * table in several places, and TreeBuilder copies that graph into a tree, cutting cycles and
 * limiting its size. readTableText reports text that does not read, while str2tab turns it into an
 * empty table.
 */
#include "data/table_text.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/log.h"

namespace game {
namespace {

// ---- writing ----

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Plain ASCII ranges, so the answer does not depend on the locale, and letters outside ASCII do
// not count as name characters.
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

// The length of the valid UTF-8 sequence starting at `i`, or 0 when the bytes there are not one.
size_t utf8SequenceLength(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) return 1;
  // 0xc0 and 0xc1 are left out because they could only begin overlong forms. The mask keeps the
  // payload bits: 0xc3 0xa9 gives 3, then 3 << 6 | 0x29 = 0xe9.
  if (b0 >= 0xc2 && b0 <= 0xdf) {
    n = 2;
    cp = b0 & 0x1f;
  } else if (b0 >= 0xe0 && b0 <= 0xef) {
    n = 3;
    cp = b0 & 0x0f;
  } else if (b0 >= 0xf0 && b0 <= 0xf4) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is invalid; without this test the loop would read
  // past the end.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3f);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff)) {
    return 0;
  }
  return n;
}

void appendByteEscape(std::string& out, unsigned char byte, bool digitFollows) {
  out += '\\';
  std::string code = std::to_string(byte);
  // The reader takes up to three digits after a backslash, so a short code in front of a digit is
  // filled up. Byte 1 before the character 5 becomes \0015; written as \15 it would read back as
  // byte 15.
  if (digitFollows) code.insert(0, 3 - code.size(), '0');
  out += code;
}

void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    const auto byte = static_cast<unsigned char>(c);
    const bool digitFollows = i + 1 < s.size() && isDigit(s[i + 1]);
    // A newline is written as a backslash and the newline itself, because quoted refuses a bare
    // one.
    if (c == '"' || c == '\\' || c == '\n') {
      out += '\\';
      out += c;
      ++i;
    } else if (byte < 32 || byte == 127) {
      appendByteEscape(out, byte, digitFollows);
      ++i;
    } else if (byte < 0x80) {
      out += c;
      ++i;
    } else if (size_t n = utf8SequenceLength(s, i)) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      // A byte that is not part of valid UTF-8 is escaped like a control byte, so that the record
      // text stays valid UTF-8 (the save file holds it as JSON) and still reads back byte for byte.
      appendByteEscape(out, byte, digitFollows);
      ++i;
    }
  }
  out += '"';
}

// Declared ahead because a nested table goes from writeTable through writeValue and back.
void writeTable(std::string& out, const ValueTable& table);

// False when the value cannot be written (NaN); the entry is then left out.
bool writeValue(std::string& out, const Value& v) {
  if (auto b = v.boolean()) {
    out += *b ? "true" : "false";
  } else if (auto n = v.number()) {
    if (std::isnan(*n)) return false;
    out += numberText(*n);
  } else if (const std::string* s = v.text()) {
    appendQuoted(out, *s);
  } else if (const ValueTable* t = v.table()) {
    writeTable(out, *t);
  } else {
    // A nil value ends up here, so a table entry that holds nil is not written.
    return false;
  }
  return true;
}

void writeTable(std::string& out, const ValueTable& table) {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : table.entries()) {
    // Built apart from out, so that an entry whose value cannot be written leaves neither a key
    // nor a comma behind: a=1, b=NaN, c=2 comes out as {a=1,c=2}.
    std::string entry;
    if (const double* n = std::get_if<double>(&key)) {
      entry = "[" + numberText(*n) + "]";
    } else {
      const std::string& name = std::get<std::string>(key);
      if (!isTableTextName(name)) {
        // Written bare it would make the whole record unreadable.
        eng::logError("table text: left out a key that is not a name: " + name);
        continue;
      }
      entry = name;
    }
    entry += '=';
    if (!writeValue(entry, value)) continue;
    if (!first) out += ',';
    out += entry;
    first = false;
  }
  out += '}';
}

// ---- reading ----

struct Node;
using NodePtr = std::shared_ptr<Node>;
using Item = std::variant<std::monostate, bool, double, std::string, NodePtr>;
// A table while reading: the references of the text make one node reachable from several places.
struct Node {
  // A key is either a number or a name, so [1] and a name can stand side by side without clashing.
  std::map<ValueKey, Item> entries;
};

using Step = ValueKey;

// Recursive descent over the text with one position, i_. An empty result means that the text does
// not fit, and i_ may have moved by then; record gives up at the first one, so nothing is ever put
// back. One parser serves one call of record.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}
  // References can make a table hold itself; emptying every table breaks such rings, which
  // shared pointers alone would never free.
  ~Parser() {
    for (const NodePtr& node : nodes_) node->entries.clear();
  }
  // A copy would share the nodes, and the first destructor to run would empty them for both.
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // The record, or nothing when the text is not table text.
  std::optional<Item> record() {
    // A record is a table with optional references behind it, or one plain value. In {a={}}_.b=_.a
    // the reference makes b the same table as a.
    if (peek() == '{') {
      auto root = table(1);
      if (!root) return std::nullopt;
      bool firstRef = true;
      while (!atEnd()) {
        // The first reference follows the closing brace directly; each later one needs a single
        // space before it.
        if (!firstRef && !take(' ')) return std::nullopt;
        auto lhs = path();
        if (!lhs || !take('=')) return std::nullopt;
        auto rhs = path();
        if (!rhs) return std::nullopt;
        if (!applyReference(*root, *lhs, *rhs)) return std::nullopt;
        firstRef = false;
      }
      return Item(*root);
    }
    auto v = plainValue();
    if (!v || !atEnd()) return std::nullopt;
    return v;
  }

 private:
  bool atEnd() const { return i_ >= s_.size(); }
  // Gives a zero character at the end, so callers can compare without testing the bounds
  // themselves.
  char peek() const { return atEnd() ? '\0' : s_[i_]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  bool takeWord(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    // A word must not run on into a longer name ("trueish").
    if (i_ + w.size() < s_.size() && isNameChar(s_[i_ + w.size()])) return false;
    i_ += w.size();
    return true;
  }

  std::optional<double> number() {
    // numberText writes infinities in these two forms, which are not digits, so they are matched
    // before the scan below.
    if (takeWord("math.huge")) return HUGE_VAL;
    if (s_.substr(i_, 10) == "-math.huge") {
      i_ += 10;
      return -HUGE_VAL;
    }
    const size_t start = i_;
    size_t end = i_;
    // Gathers whatever characters a number may contain and leaves their order to from_chars, which
    // has to use up the whole stretch: 1e5 passes, while 1-2 stops after the 1 and is refused.
    while (end < s_.size() && (isDigit(s_[end]) || s_[end] == '-' || s_[end] == '+' || s_[end] == '.' ||
                               s_[end] == 'e' || s_[end] == 'E')) {
      ++end;
    }
    if (end == start) return std::nullopt;
    const char c0 = s_[start];
    // Refuses a leading plus or e and a lone minus.
    if (!(isDigit(c0) || (c0 == '-' && end > start + 1 && (isDigit(s_[start + 1]) || s_[start + 1] == '.')) ||
          c0 == '.')) {
      return std::nullopt;
    }
    double n = 0;
    auto [ptr, ec] = std::from_chars(s_.data() + start, s_.data() + end, n, std::chars_format::general);
    // A number too large for a double, such as 1e999, is refused as well; infinity is read only
    // from its written name.
    if (ec != std::errc() || ptr != s_.data() + end) return std::nullopt;
    i_ = end;
    return n;
  }

  std::optional<std::string> quoted() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (!atEnd()) {
      char c = s_[i_++];
      if (c == '"') return out;
      if (c == '\n') return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (atEnd()) return std::nullopt;
      char e = s_[i_++];
      // Reads more escapes than appendQuoted writes, which are quote, backslash, newline and
      // decimal codes.
      switch (e) {
        case '"':
        case '\\':
        case '\'':
        case '\n':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default: {
          if (!isDigit(e)) return std::nullopt;
          int code = e - '0';
          // At most two more digits belong to the code, so \0015 is byte 1 and the character 5,
          // and \999 is refused as above 255.
          for (int k = 0; k < 2 && isDigit(peek()); ++k) code = code * 10 + (s_[i_++] - '0');
          if (code > 255) return std::nullopt;
          out += static_cast<char>(code);
        }
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> name() {
    if (!isNameStart(peek())) return std::nullopt;
    const size_t start = i_;
    while (isNameChar(peek())) ++i_;
    std::string n(s_.substr(start, i_ - start));
    // isTableTextName applies the same rule when writing, so the two have to change together.
    if (n == "true" || n == "false" || n == "nil") return std::nullopt;
    return n;
  }

  // nil is not accepted here: as a whole text it is handled by readTableText, and inside a table,
  // as in {a=nil}, it makes the record unreadable.
  std::optional<Item> plainValue() {
    if (takeWord("true")) return Item(true);
    if (takeWord("false")) return Item(false);
    if (peek() == '"') {
      auto s = quoted();
      if (!s) return std::nullopt;
      return Item(std::move(*s));
    }
    auto n = number();
    if (!n) return std::nullopt;
    return Item(*n);
  }

  std::optional<NodePtr> table(int depth) {
    // The root counts as depth 1. The limit bounds the recursion, which deeply nested text could
    // otherwise drive until the stack runs out.
    if (depth > kMaxTableTextDepth || !take('{')) return std::nullopt;
    auto node = std::make_shared<Node>();
    // Listed before it is filled, so the destructor also reaches a table whose parsing stops
    // halfway.
    nodes_.push_back(node);
    if (take('}')) return node;
    while (true) {
      std::optional<ValueKey> key;
      if (take('[')) {
        auto n = number();
        // A NaN key would break the ordering that the map relies on.
        if (!n || std::isnan(*n) || !take(']')) return std::nullopt;
        key = *n;
      } else {
        auto n = name();
        if (!n) return std::nullopt;
        key = std::move(*n);
      }
      if (!take('=')) return std::nullopt;
      Item value;
      if (peek() == '{') {
        auto sub = table(depth + 1);
        if (!sub) return std::nullopt;
        value = *sub;
      } else {
        auto v = plainValue();
        if (!v) return std::nullopt;
        value = std::move(*v);
      }
      // When a key is given twice the later value wins: {a=1,a=2} holds 2.
      node->entries.insert_or_assign(std::move(*key), std::move(value));
      if (take('}')) return node;
      // Another entry has to follow a comma, so {a=1,} is refused.
      if (!take(',')) return std::nullopt;
    }
  }

  // A lone _ gives no steps and stands for the root; _.a[2] gives the steps a and 2.
  std::optional<std::vector<Step>> path() {
    if (!take('_')) return std::nullopt;
    std::vector<Step> steps;
    while (true) {
      if (take('[')) {
        auto n = number();
        if (!n || std::isnan(*n) || !take(']')) return std::nullopt;
        steps.emplace_back(*n);
      } else if (peek() == '.' && i_ + 1 < s_.size() && isNameStart(s_[i_ + 1])) {
        ++i_;
        auto n = name();
        if (!n) return std::nullopt;
        steps.emplace_back(std::move(*n));
      } else {
        // Whatever does not continue the path is left unread, so record can take the equals sign
        // or the space after it.
        return steps;
      }
    }
  }

  // Walks the first count steps only, which lets applyReference stop at the table that holds the
  // last key. Null when a step is missing or does not lead to a table.
  static NodePtr follow(const NodePtr& root, const std::vector<Step>& steps, size_t count) {
    NodePtr at = root;
    for (size_t k = 0; k < count; ++k) {
      auto it = at->entries.find(steps[k]);
      if (it == at->entries.end()) return nullptr;
      const NodePtr* next = std::get_if<NodePtr>(&it->second);
      if (!next) return nullptr;
      at = *next;
    }
    return at;
  }

  static bool applyReference(const NodePtr& root, const std::vector<Step>& lhs, const std::vector<Step>& rhs) {
    // The left side has to name an entry, and the root alone has no holder to set it in.
    if (lhs.empty()) return false;
    // Both sides are looked up in the graph as it stands, so a reference can use what earlier ones
    // have added, but not what later ones will.
    NodePtr target = follow(root, rhs, rhs.size());
    NodePtr holder = follow(root, lhs, lhs.size() - 1);
    if (!target || !holder) return false;
    holder->entries.insert_or_assign(lhs.back(), target);
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
  std::vector<NodePtr> nodes_;
};

// Copies the shared graph into a tree. A table met again below itself closes a cycle, which a
// tree cannot hold, so that entry is left out; shared tables elsewhere are copied into each place.
class TreeBuilder {
 public:
  // Without references a text of n bytes holds fewer than n values; honest sharing adds a few
  // copies. The bound keeps a hostile text that doubles at every level from filling the memory.
  explicit TreeBuilder(size_t textSize) : maxNodes_(4 * textSize + 1024) {}
  std::optional<Value> build(const Item& item) { return convert(item, 0); }

 private:
  std::optional<Value> convert(const Item& item, int depth) {
    // Counts over the whole copy and not for each table: a text of 100 bytes may give 4 * 100 +
    // 1024 = 1424 values before the build is given up.
    if (++nodes_ > maxNodes_) return std::nullopt;
    return std::visit(
        [&](const auto& x) -> std::optional<Value> {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            return Value();
          } else if constexpr (std::is_same_v<T, NodePtr>) {
            return convertTable(x, depth);
          } else {
            return Value(x);
          }
        },
        item);
  }

  std::optional<Value> convertTable(const NodePtr& node, int depth) {
    // References can nest tables deeper than the text does, so the depth is checked again.
    // Counting starts at 0 here and at 1 in Parser, which allows the same number of levels.
    if (depth >= kMaxTableTextDepth) return std::nullopt;
    open_.insert(node.get());
    ValueTable table;
    for (const auto& [key, item] : node->entries) {
      // open_ holds the tables from the root down to this one. After _.a=_ the entry a leads back
      // to the open root and is dropped.
      if (const NodePtr* sub = std::get_if<NodePtr>(&item); sub && open_.count(sub->get())) continue;
      auto v = convert(item, depth + 1);
      if (!v) return std::nullopt;
      table.set(key, std::move(*v));
    }
    // Taken out again so that the same table can be copied once more under a sibling.
    open_.erase(node.get());
    return Value(std::move(table));
  }

  std::set<const Node*> open_;
  size_t maxNodes_;
  size_t nodes_ = 0;
};

}  // namespace

// Accepts exactly what Parser reads as a bare key, so callers can test a key before they store it
// in a record.
bool isTableTextName(std::string_view key) {
  if (key.empty() || !isNameStart(key[0])) return false;
  for (char c : key) {
    if (!isNameChar(c)) return false;
  }
  return key != "true" && key != "false" && key != "nil";
}

std::string numberText(double n) {
  if (std::isinf(n)) return n > 0 ? "math.huge" : "-math.huge";
  if (std::isnan(n)) return "nan";
  char buf[64];
  // Rounds to 14 significant digits: 0.1 + 0.2 is written as 0.3, and 1e15 as 1e+15. A number that
  // needs more digits does not read back exactly.
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::general, 14);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

std::string tab2str(const Value& value) {
  std::string out;
  if (auto b = value.boolean()) return *b ? "true" : "false";
  if (auto n = value.number()) return numberText(*n);
  // A text on its own comes back bare, while inside a table it is quoted. Bare text is not table
  // text in general: str2tab gives an empty table for hello.
  if (const std::string* s = value.text()) return *s;
  if (const ValueTable* t = value.table()) {
    writeTable(out, *t);
    return out;
  }
  return "nil";
}

std::optional<Value> readTableText(std::string_view text) {
  // These two texts are settled first because the parser accepts neither.
  if (text == "nil") return Value();
  if (text.empty()) return Value(ValueTable());
  Parser parser(text);
  auto item = parser.record();
  if (!item) return std::nullopt;
  // The copy has to be finished while the parser lives, since its destructor empties the nodes.
  return TreeBuilder(text.size()).build(*item);
}

Value str2tab(std::string_view text) {
  auto value = readTableText(text);
  // The result cannot be told from a table that really is empty; a caller that has to know, like
  // SaveFile::load, uses readTableText.
  if (!value) return Value(ValueTable());
  return std::move(*value);
}

}  // namespace game
