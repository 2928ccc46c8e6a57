#pragma once
// JSON text to and from the game's Value tree, so that replies reach their handlers as values and
// payloads are written from them. Only the network layer speaks JSON on the wire.

#include <optional>
#include <string>
#include <string_view>

#include "data/value.h"

namespace game {

// Deepest nesting of arrays and objects accepted in a reply; deeper texts are refused whole.
inline constexpr int kMaxJsonDepth = 64;

// The value of a JSON text: objects become tables with text keys, arrays tables with the keys
// 1 to n, null nothing. Nothing when the text is not JSON or nests too deep.
std::optional<Value> valueFromJson(std::string_view text);

// The JSON text of a value. A table whose keys run 1 to n (n > 0) becomes an array, any other
// table an object (number keys written as their text). Broken UTF-8 in texts is replaced.
std::string jsonFromValue(const Value& value);

}  // namespace game
