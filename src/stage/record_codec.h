#pragma once
// Map records, modules and coin patterns as values of table text, and back. Reading is strict,
// since these are authored files: the first field that is missing, of the wrong kind or unknown
// is named ("record 3: offset.x: not a number").

#include <optional>
#include <string>

#include "data/value.h"
#include "stage/coin_patterns.h"
#include "stage/map_records.h"

namespace game {

// What is wrong with a value, or nothing.
using ReadError = std::optional<std::string>;

Value toValue(const GroundRecord& record);
Value toValue(const ElementRecord& record);
// The editor's form: one list, the ground records first, then the elements.
Value toValue(const EditorModule& module);
// {mapData = {...}, mapToolsData = {...}}
Value toValue(const MapModule& module);
Value toValue(const CoinPattern& pattern);
Value toValue(eng::Vec2 point);

// Every element of the editor's form names its kind `tp`.
ReadError fromValue(const Value& value, EditorModule& out);
ReadError fromValue(const Value& value, MapModule& out);
ReadError fromValue(const Value& value, CoinPattern& out);
ReadError fromValue(const Value& value, eng::Vec2& out);

}  // namespace game
