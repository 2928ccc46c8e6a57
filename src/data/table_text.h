#pragma once
// Table text: the literal form in which saved records are written and read back.
//
//   {a=1,b={[1]=7},s="x\"y"}
//
// Number keys in brackets, name keys bare, texts quoted, numbers as "%.14g" writes them, keys in
// sorted order so that the same record always gives the same text. The reader also accepts texts
// in which one table stands at several places (written once, plus references such as "_.y=_.x")
// and copies the shared table into each place. The text is only ever parsed as data.

#include <optional>
#include <string>
#include <string_view>

#include "data/value.h"

namespace game {

// Deepest nesting of tables that the reader accepts; deeper texts are rejected whole.
inline constexpr int kMaxTableTextDepth = 64;

// A table as table text; any other value as its plain text (a text unquoted, nothing as "nil").
std::string tab2str(const Value& value);

// The value of a table text. "nil" gives nothing; the empty text and any text that is not table
// text (broken, too deep, with something left over, with a reference that leads nowhere) give an
// empty table. A lone number, boolean or quoted text gives that value.
Value str2tab(std::string_view text);

// The same, but nothing for a text that is not table text, so that a damaged record can be told
// from an empty one.
std::optional<Value> readTableText(std::string_view text);

// The number's text as "%.14g" gives it in the C locale; infinities as "math.huge" and "-math.huge".
std::string numberText(double n);

// Whether a text key can stand bare in table text.
bool isTableTextName(std::string_view key);

}  // namespace game
