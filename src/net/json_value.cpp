/*
 * Two recursive converters, one for each direction, stand between the JSON library's tree and the
 * Value tree; the public functions add parsing and writing around them. A round trip is not exact:
 * numbers come in as double, so integers beyond 2^53 can lose digits, and an empty array goes back
 * out as {}.
 */
#include "net/json_value.h"

#include <nlohmann/json.hpp>

#include "data/table_text.h"

namespace game {
namespace {

using nlohmann::json;

Value toValue(const json& j) {
  switch (j.type()) {
    case json::value_t::boolean:
      return Value(j.get<bool>());
    case json::value_t::number_integer:
      return Value(static_cast<double>(j.get<int64_t>()));
    case json::value_t::number_unsigned:
      return Value(static_cast<double>(j.get<uint64_t>()));
    case json::value_t::number_float:
      return Value(j.get<double>());
    case json::value_t::string:
      return Value(j.get<std::string>());
    case json::value_t::array: {
      ValueTable t;
      int64_t i = 1;
      for (const auto& e : j) t.setAt(i++, toValue(e));
      return Value(std::move(t));
    }
    case json::value_t::object: {
      ValueTable t;
      for (const auto& [k, e] : j.items()) t.set(k, toValue(e));
      return Value(std::move(t));
    }
    default:
      return Value();
  }
}

json toJson(const Value& v) {
  if (auto b = v.boolean()) return *b;
  // Asked before number(), because the library writes the double 3 as 3.0 and the integer as 3.
  if (auto i = v.integer()) return *i;
  if (auto n = v.number()) return *n;
  if (const std::string* s = v.text()) return *s;
  if (const ValueTable* t = v.table()) {
    // Keys 1, 2, 3 give an array; 1, 2, 5 leave a gap and give an object with the names "1", "2"
    // and "5".
    if (!t->empty() && t->listLength() == t->size()) {
      json a = json::array();
      for (size_t i = 1; i <= t->size(); ++i) a.push_back(toJson(*t->at(static_cast<int64_t>(i))));
      return a;
    }
    json o = json::object();
    for (const auto& [key, e] : t->entries()) {
      std::string name =
          std::holds_alternative<std::string>(key) ? std::get<std::string>(key) : numberText(std::get<double>(key));
      o[name] = toJson(e);
    }
    return o;
  }
  return nullptr;
}

}  // namespace

std::optional<Value> valueFromJson(std::string_view text) {
  // Deep parts are dropped while parsing, so no deep tree is ever built; the text is then refused.
  bool tooDeep = false;
  auto withinDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
    if (depth <= kMaxJsonDepth) return true;
    // The flag is needed because a dropped inner part can leave the outer value valid, which
    // is_discarded() would not show.
    tooDeep = true;
    return false;
  };
  json j = json::parse(text.begin(), text.end(), withinDepth, /*allow_exceptions=*/false);
  if (j.is_discarded() || tooDeep) return std::nullopt;
  return toValue(j);
}

std::string jsonFromValue(const Value& value) {
  // -1 keeps the text on one line; the library's default handler would throw on broken UTF-8.
  return toJson(value).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace game
