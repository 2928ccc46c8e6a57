/*
 * Translates records, modules and coin patterns to generic Values and back. Each toValue() builds
 * a table and leaves absent optional fields out. For reading, a Fields object takes the fields of
 * one table by name, and its finish() reports whatever was not asked for. A problem travels up as
 * a Check, gains a path step in at() on each level, and becomes text in message(). Reading stops
 * at the first problem and may leave the output partly filled, so use the output only when no
 * error comes back. A new field needs both its writer and its reader, or the strict reader refuses
 * it.
 */
#include "stage/record_codec.h"

#include <cmath>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

namespace game {
namespace {

// ---- writing ----

Value pointValue(eng::Vec2 p) {
  ValueTable t;
  t.setField("x", p.x);
  t.setField("y", p.y);
  return t;
}

// An absent optional writes no key at all, so maybe() later gives it back as absent; a present 0
// is written and stays distinct from that.
template <class T>
void setIf(ValueTable& t, std::string_view key, const std::optional<T>& v) {
  if (v) t.setField(key, Value(*v));
}

Value listValue(std::vector<Value> items) {
  ValueTable t;
  for (Value& v : items) t.append(std::move(v));
  return t;
}

// ---- reading ----

// A problem found inside a value: where below it, and what.
struct Problem {
  std::string path;
  std::string what;
};
using Check = std::optional<Problem>;

// Puts one step in front of the path found further in. Named steps are joined by a dot and index
// steps are not: at("offset", path "x") gives "offset.x", and at("BodyPoints", path "[2].y") gives
// "BodyPoints[2].y".
Problem at(std::string_view step, Problem inner) {
  std::string path(step);
  if (!inner.path.empty()) path += (inner.path.front() == '[' ? "" : ".") + inner.path;
  return {std::move(path), std::move(inner.what)};
}

std::string indexStep(size_t i) { return "[" + std::to_string(i) + "]"; }

Check read(const Value& v, double& out) {
  auto n = v.number();
  // Infinity and NaN are refused as well, so no record read here carries a coordinate that breaks
  // comparisons.
  if (!n || !std::isfinite(*n)) return Problem{{}, "not a number"};
  out = *n;
  return std::nullopt;
}

Check read(const Value& v, int64_t& out) {
  auto n = v.integer();
  if (!n) return Problem{{}, "not a whole number"};
  out = *n;
  return std::nullopt;
}

Check read(const Value& v, int& out) {
  auto n = v.integer();
  // The range is tested on the 64-bit value, since the cast below would silently change a number
  // that does not fit an int.
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
    return Problem{{}, "not a whole number"};
  out = static_cast<int>(*n);
  return std::nullopt;
}

Check read(const Value& v, ElementKind& out) {
  auto n = v.integer();
  // Tested before the cast, which would accept any number: 0 and 9 are refused here. A kind
  // numbered above 8 needs this bound raised.
  if (!n || *n < 1 || *n > 8) return Problem{{}, "not a record kind from 1 to 8"};
  out = static_cast<ElementKind>(*n);
  return std::nullopt;
}

// Points and lists of points read through Fields in turn.
Check read(const Value& v, eng::Vec2& out);
Check read(const Value& v, PartialPoint& out);
Check read(const Value& v, std::vector<eng::Vec2>& out);

// The items of a list: a table whose keys are exactly 1 to n.
const ValueTable* listOf(const Value& v) {
  // An empty table passes as a list of no items; a table with a gap or a named key does not.
  const ValueTable* t = v.table();
  if (!t || t->listLength() != t->size()) return nullptr;
  return t;
}

// The fields of one table, read by name; whatever is left unread at the end is unknown.
class Fields {
 public:
  explicit Fields(const ValueTable& table) : table_(table) {}

  // The read() overloads for these types must be declared above the class. They live in an unnamed
  // namespace, which the argument-dependent lookup at instantiation does not search.
  template <class T>
  void need(std::string_view key, T& out) {
    // The first problem is kept and later calls do nothing, so a reader can list all its fields
    // and check once, in finish().
    if (problem_) return;
    used_.insert(std::string(key));
    const Value* v = table_.field(key);
    if (!v) {
      problem_ = Problem{std::string(key), "missing"};
      return;
    }
    if (auto p = read(*v, out)) problem_ = at(key, std::move(*p));
  }

  // As need(), except that an absent key is no problem and leaves `out` untouched.
  template <class T>
  void maybe(std::string_view key, std::optional<T>& out) {
    if (problem_) return;
    used_.insert(std::string(key));
    const Value* v = table_.field(key);
    if (!v) return;
    // Read into a local first, so that `out` does not become present with a half-read value.
    T value{};
    if (auto p = read(*v, value)) {
      problem_ = at(key, std::move(*p));
      return;
    }
    out = std::move(value);
  }

  const Check& problem() const { return problem_; }

  // Must be the last call on a table: a field not yet asked for counts as unknown. It is also
  // where a problem from need() or maybe() comes out.
  Check finish() {
    if (problem_) return problem_;
    for (const auto& [key, value] : table_.entries()) {
      // Records have named fields only, so a number key is refused whatever its value.
      if (const auto* n = std::get_if<double>(&key)) return Problem{"[" + numberKey(*n) + "]", "unexpected entry"};
      const std::string& name = std::get<std::string>(key);
      if (!used_.count(name)) return Problem{name, "unknown field"};
    }
    return std::nullopt;
  }

 private:
  // Whole keys print without decimals: 3 gives "3", while 2.5 gives "2.500000".
  static std::string numberKey(double n) {
    auto whole = Value(n).integer();
    return whole ? std::to_string(*whole) : std::to_string(n);
  }

  // Held by reference, so the table must outlive this object.
  const ValueTable& table_;
  std::set<std::string> used_;
  Check problem_;
};

Check read(const Value& v, eng::Vec2& out) {
  const ValueTable* t = v.table();
  if (!t) return Problem{{}, "not a point {x, y}"};
  Fields f(*t);
  f.need("x", out.x);
  f.need("y", out.y);
  return f.finish();
}

// Unlike a full point, either coordinate may be missing: {x=5} leaves y absent, and an empty table
// leaves both absent.
Check read(const Value& v, PartialPoint& out) {
  const ValueTable* t = v.table();
  if (!t) return Problem{{}, "not a point {x, y}"};
  Fields f(*t);
  f.maybe("x", out.x);
  f.maybe("y", out.y);
  return f.finish();
}

Check read(const Value& v, std::vector<eng::Vec2>& out) {
  const ValueTable* list = listOf(v);
  if (!list) return Problem{{}, "not a list of points"};
  // The size is set first, so each item can be read in place; list keys start at 1, hence i + 1
  // for both the lookup and the reported step.
  out.assign(list->size(), {});
  for (size_t i = 0; i < out.size(); ++i)
    if (auto p = read(*list->at(static_cast<int64_t>(i + 1)), out[i])) return at(indexStep(i + 1), std::move(*p));
  return std::nullopt;
}

// The caller has already read uTp through the same `f`; with a fresh Fields, finish() would report
// uTp as unknown. Names are matched by case, so bodyType and BodyType are two separate fields.
Check readGround(Fields& f, GroundRecord& r) {
  f.need("tp", r.tp);
  f.need("offset", r.offset);
  f.maybe("mapIdx", r.mapIdx);
  f.maybe("mapPara", r.mapPara);
  f.maybe("ind", r.ind);
  f.maybe("picInd", r.picInd);
  f.maybe("mapOffset", r.mapOffset);
  f.maybe("bodyType", r.bodyType);
  f.maybe("BodyType", r.BodyType);
  f.maybe("BodyPoints", r.BodyPoints);
  f.maybe("mapWidth", r.mapWidth);
  f.maybe("mapHeight", r.mapHeight);
  f.maybe("mapOffsetY", r.mapOffsetY);
  return f.finish();
}

Check readElement(Fields& f, ElementRecord& r, bool needsTp) {
  if (needsTp) {
    // If tp is missing or bad, r.tp is set to 0 all the same, but finish() then returns the
    // problem and the record is dropped.
    int tp = 0;
    f.need("tp", tp);
    r.tp = tp;
  } else {
    f.maybe("tp", r.tp);
  }
  f.need("offset", r.offset);
  f.maybe("LineWidth", r.LineWidth);
  f.maybe("LineHeight", r.LineHeight);
  f.maybe("SpringImpulse", r.SpringImpulse);
  f.maybe("RotateInfo", r.RotateInfo);
  f.maybe("GuidInd", r.GuidInd);
  f.maybe("para", r.para);
  return f.finish();
}

// One record of either kind, told apart by `uTp`.
Check readRecord(const Value& v, std::variant<GroundRecord, ElementRecord>& out, bool needsTp) {
  const ValueTable* t = v.table();
  if (!t) return Problem{{}, "not a record"};
  Fields f(*t);
  ElementKind kind{};
  f.need("uTp", kind);
  // Must be checked before the branch: after a failed read `kind` is still zero, which would send
  // the value on as an element.
  if (f.problem()) return f.problem();
  if (kind == ElementKind::Ground) {
    GroundRecord g;
    if (auto p = readGround(f, g)) return p;
    out = std::move(g);
  } else {
    ElementRecord e;
    // Set by hand, because readElement() does not read the kind.
    e.uTp = kind;
    if (auto p = readElement(f, e, needsTp)) return p;
    out = std::move(e);
  }
  return std::nullopt;
}

// Joins the parts that are not empty with ": ". Prefix "record 3", path "offset.x" and "not a
// number" give "record 3: offset.x: not a number"; with no prefix and no path only the last part
// remains.
ReadError message(const std::string& prefix, Check problem) {
  if (!problem) return std::nullopt;
  std::string text = prefix;
  if (!problem->path.empty()) text += (text.empty() ? "" : ": ") + problem->path;
  return text + (text.empty() ? "" : ": ") + problem->what;
}

// Reads a list of records into the ground and element lists; `expect` limits the kinds.
enum class Expect { Any, Ground, Elements };
// Appends to both lists without clearing them, so the caller empties them first. The order within
// each list is the order in the text, even where the two kinds are mixed.
ReadError readRecords(const Value& v, std::vector<GroundRecord>& ground, std::vector<ElementRecord>& elements,
                      bool needsTp, Expect expect) {
  const ValueTable* list = listOf(v);
  if (!list) return "not a list of records";
  for (size_t i = 1; i <= list->size(); ++i) {
    std::variant<GroundRecord, ElementRecord> record;
    const std::string where = "record " + std::to_string(i);
    if (auto p = readRecord(*list->at(static_cast<int64_t>(i)), record, needsTp)) return message(where, std::move(p));
    if (auto* g = std::get_if<GroundRecord>(&record)) {
      // The kind is compared after the whole record was read, so a fault inside a misplaced record
      // is reported before its misplacement.
      if (expect == Expect::Elements) return where + ": uTp: a ground record among the elements";
      ground.push_back(std::move(*g));
    } else {
      if (expect == Expect::Ground) return where + ": uTp: not a ground record";
      elements.push_back(std::move(std::get<ElementRecord>(record)));
    }
  }
  return std::nullopt;
}

Check readPoint(const ValueTable& t, CoinPoint& out) {
  Fields f(t);
  f.maybe("tp", out.tp);
  f.need("x", out.x);
  f.need("y", out.y);
  return f.finish();
}

// Keeps the cells in order, and an empty table gives a row of no cells. Any number but 0 and 1 is
// refused, with its place counted from 1.
Check read(const Value& v, CoinRow& out) {
  const ValueTable* list = listOf(v);
  if (!list) return Problem{{}, "neither a point {tp, x, y} nor a row of cells"};
  out.cells.assign(list->size(), 0);
  for (size_t i = 0; i < out.cells.size(); ++i) {
    auto cell = list->at(static_cast<int64_t>(i + 1))->integer();
    if (!cell || (*cell != 0 && *cell != 1)) return Problem{indexStep(i + 1), "a cell is 0 or 1"};
    out.cells[i] = static_cast<int>(*cell);
  }
  return std::nullopt;
}

}  // namespace

Value toValue(eng::Vec2 point) { return pointValue(point); }

Value toValue(const GroundRecord& r) {
  ValueTable t;
  // The kind is a constant here, since the reader chooses GroundRecord by exactly this value.
  t.setField("uTp", static_cast<int>(ElementKind::Ground));
  t.setField("tp", r.tp);
  t.setField("offset", pointValue(r.offset));
  setIf(t, "mapIdx", r.mapIdx);
  setIf(t, "mapPara", r.mapPara);
  setIf(t, "ind", r.ind);
  setIf(t, "picInd", r.picInd);
  // Built by hand since each coordinate is optional. A present offset with neither coordinate
  // writes an empty table and so reads back as present.
  if (r.mapOffset) {
    ValueTable o;
    setIf(o, "x", r.mapOffset->x);
    setIf(o, "y", r.mapOffset->y);
    t.setField("mapOffset", std::move(o));
  }
  setIf(t, "bodyType", r.bodyType);
  setIf(t, "BodyType", r.BodyType);
  if (r.BodyPoints) {
    std::vector<Value> points;
    for (eng::Vec2 p : *r.BodyPoints) points.push_back(pointValue(p));
    t.setField("BodyPoints", listValue(std::move(points)));
  }
  setIf(t, "mapWidth", r.mapWidth);
  setIf(t, "mapHeight", r.mapHeight);
  setIf(t, "mapOffsetY", r.mapOffsetY);
  return t;
}

Value toValue(const ElementRecord& r) {
  ValueTable t;
  t.setField("uTp", static_cast<int>(r.uTp));
  setIf(t, "tp", r.tp);
  t.setField("offset", pointValue(r.offset));
  setIf(t, "LineWidth", r.LineWidth);
  setIf(t, "LineHeight", r.LineHeight);
  if (r.SpringImpulse) t.setField("SpringImpulse", pointValue(*r.SpringImpulse));
  setIf(t, "RotateInfo", r.RotateInfo);
  setIf(t, "GuidInd", r.GuidInd);
  setIf(t, "para", r.para);
  return t;
}

// Reading this list back splits it by uTp, so both lists return in their own order.
Value toValue(const EditorModule& module) {
  std::vector<Value> records;
  for (const GroundRecord& g : module.ground) records.push_back(toValue(g));
  for (const ElementRecord& e : module.elements) records.push_back(toValue(e));
  return listValue(std::move(records));
}

Value toValue(const MapModule& module) {
  std::vector<Value> ground, elements;
  for (const GroundRecord& g : module.mapData) ground.push_back(toValue(g));
  for (const ElementRecord& e : module.mapToolsData) elements.push_back(toValue(e));
  ValueTable t;
  t.setField("mapData", listValue(std::move(ground)));
  t.setField("mapToolsData", listValue(std::move(elements)));
  return t;
}

// A point becomes a table with named keys and a row a plain list of cells; fromValue() tells the
// two apart by those names.
Value toValue(const CoinPattern& pattern) {
  std::vector<Value> items;
  for (const auto& item : pattern) {
    if (const auto* point = std::get_if<CoinPoint>(&item)) {
      ValueTable t;
      setIf(t, "tp", point->tp);
      t.setField("x", point->x);
      t.setField("y", point->y);
      items.emplace_back(std::move(t));
    } else {
      std::vector<Value> cells;
      for (int c : std::get<CoinRow>(item).cells) cells.emplace_back(c);
      items.push_back(listValue(std::move(cells)));
    }
  }
  return listValue(std::move(items));
}

// Here `tp` is required for elements and both kinds may be mixed; the two lists of a MapModule
// leave `tp` optional and hold one kind each.
ReadError fromValue(const Value& value, EditorModule& out) {
  out = {};
  return readRecords(value, out.ground, out.elements, true, Expect::Any);
}

ReadError fromValue(const Value& value, MapModule& out) {
  out = {};
  const ValueTable* t = value.table();
  if (!t) return "not a module {mapData, mapToolsData}";
  // Names are checked before presence, so a misspelt list is reported under the name it was given
  // and not as a missing one.
  for (const auto& [key, item] : t->entries()) {
    const auto* name = std::get_if<std::string>(&key);
    if (!name || (*name != "mapData" && *name != "mapToolsData"))
      return message({}, Problem{name ? *name : "[]", "unknown field"});
  }
  const Value* ground = t->field("mapData");
  const Value* elements = t->field("mapToolsData");
  if (!ground) return "mapData: missing";
  if (!elements) return "mapToolsData: missing";
  // Stays empty: with Expect::Ground an element returns an error before it would be stored.
  // `noGround` works the same way for the other list.
  std::vector<ElementRecord> none;
  if (auto e = readRecords(*ground, out.mapData, none, false, Expect::Ground)) return "mapData: " + *e;
  std::vector<GroundRecord> noGround;
  if (auto e = readRecords(*elements, noGround, out.mapToolsData, false, Expect::Elements))
    return "mapToolsData: " + *e;
  return std::nullopt;
}

ReadError fromValue(const Value& value, CoinPattern& out) {
  out = {};
  const ValueTable* list = listOf(value);
  if (!list) return "not a list of points or rows";
  for (size_t i = 1; i <= list->size(); ++i) {
    const Value& item = *list->at(static_cast<int64_t>(i));
    const ValueTable* t = item.table();
    // One of the three names is enough, so an incomplete point is reported as a point: {x=5} as
    // first item gives "[1].y: missing". An item without them is read as a row, and a 7 as third
    // cell of item 2 gives "[2][3]: a cell is 0 or 1".
    const bool isPoint = t && (t->field("x") || t->field("y") || t->field("tp"));
    Check problem;
    if (isPoint) {
      CoinPoint point;
      problem = readPoint(*t, point);
      out.emplace_back(point);
    } else {
      CoinRow row;
      problem = read(item, row);
      out.emplace_back(std::move(row));
    }
    // The faulty item is already in `out` at this point, so a caller has to discard the pattern
    // when an error is returned.
    if (problem) return message({}, at(indexStep(i), std::move(*problem)));
  }
  return std::nullopt;
}

ReadError fromValue(const Value& value, eng::Vec2& out) { return message({}, read(value, out)); }

}  // namespace game
