/*
 * Turns JSON table files into typed rows the first time each table is asked for, and keeps the
 * result for later calls. On a miss, table() reads the file and parseTable walks its array,
 * handing each row's fields() a JsonRowReader that looks fields up by name and converts them by
 * the type of the member. What is wrong with the data goes as text into one list shared by all
 * tables and is logged, never thrown. A bad field therefore costs only that field, a bad key costs
 * its row, and a file that is not an array gives an empty table.
 */
#include "data/data_manager.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/table_text.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Accepts a JSON number or a text that is a number from end to end: "12.5" gives 12.5, while
// "12px", " 12" and the empty text give nothing. The isfinite test is needed because from_chars
// also reads "inf" and "nan".
std::optional<double> numberOf(const Json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    double n = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (!s.empty() && ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(n)) return n;
  }
  return std::nullopt;
}

std::optional<int64_t> wholeOf(const Json& j) {
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(u);
    return std::nullopt;
  }
  if (j.is_string()) return parseWhole(j.get_ref<const std::string&>());
  // A number with a point passes only if its fraction is zero: 3.0 gives 3, 3.5 gives nothing. The
  // bound of 9.0e18 lies below the int64_t limit of about 9.22e18, beyond which the cast would be
  // undefined.
  if (auto n = numberOf(j); n && std::floor(*n) == *n && std::fabs(*n) < 9.0e18) return static_cast<int64_t>(*n);
  return std::nullopt;
}

// A text field; a number given for it is taken as its text (whole numbers without a point).
std::optional<std::string> textOf(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_integer() || j.is_number_unsigned()) return j.dump();
  if (j.is_number_float()) return numberText(j.get<double>());
  return std::nullopt;
}

// Reads the fields of one JSON row into a typed row, collecting what is wrong.
class JsonRowReader {
 public:
  // Holds references to the row and the problem list, so a reader must not outlive either;
  // parseTable makes a new one for each row.
  JsonRowReader(const Json& object, int64_t key, std::string where, std::vector<std::string>& problems)
      : object_(object), key_(key), where_(std::move(where)), problems_(problems) {}

  // Hands over the key that parseTable settled on instead of reading the object again, since a row
  // without a key field takes its position as key.
  void key(int64_t& field) { field = key_; }

  // An optional field: when it is absent or null, the member keeps the value it already had and
  // nothing is reported.
  template <class T>
  void operator()(std::string_view name, T& field) {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return;
    read(name, *it, field);
  }

  // Absence is reported here, but the member still keeps its earlier value and the row is still
  // loaded.
  template <class T>
  void required(std::string_view name, T& field) {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) {
      problem(name, "missing");
      return;
    }
    read(name, *it, field);
  }

 private:
  void problem(std::string_view field, std::string_view what) {
    problems_.push_back(where_ + ": field " + std::string(field) + ": " + std::string(what));
  }

  // The read overloads return nothing; a failure shows only as a new entry in problems_. In this
  // one and the next two, a failed conversion leaves `out` untouched.
  void read(std::string_view name, const Json& j, int64_t& out) {
    if (auto n = wholeOf(j)) {
      out = *n;
    } else {
      problem(name, "not a whole number");
    }
  }
  void read(std::string_view name, const Json& j, double& out) {
    if (auto n = numberOf(j)) {
      out = *n;
    } else {
      problem(name, "not a number");
    }
  }
  void read(std::string_view name, const Json& j, std::string& out) {
    if (auto s = textOf(j)) {
      out = *s;
    } else {
      problem(name, "not a text");
    }
  }
  // Reads into a fresh value and compares the length of the problem list before and after, the
  // only sign of failure there is. Any reported problem leaves the optional as it was, even where
  // the inner read filled part of the value.
  template <class T>
  void read(std::string_view name, const Json& j, std::optional<T>& out) {
    T value{};
    const size_t before = problems_.size();
    read(name, j, value);
    if (problems_.size() == before) out = std::move(value);
  }
  // The strict parse decides whether a problem is reported; after a failure the items still come
  // from parseRewards, so a faulty string can yield rewards. The text is kept in both cases.
  void read(std::string_view name, const Json& j, RewardList& out) {
    auto text = textOf(j);
    if (!text) return problem(name, "not a reward string");
    out.text = *text;
    if (auto items = parseRewardsStrictly(*text)) {
      out.items = std::move(*items);
    } else {
      problem(name, "not a reward string: \"" + *text + "\"");
      out.items = parseRewards(*text);
    }
  }
  // A list that does not parse keeps its text, but its draws stay as they were.
  void read(std::string_view name, const Json& j, DropList& out) {
    auto text = textOf(j);
    if (!text) return problem(name, "not a drop list");
    out.text = *text;
    if (auto draws = parseDropList(*text)) {
      out.draws = std::move(*draws);
    } else {
      problem(name, "not a drop list: \"" + *text + "\"");
    }
  }
  void read(std::string_view name, const Json& j, TaskCondition& out) {
    auto text = textOf(j);
    if (!text) return problem(name, "not a condition");
    out.text = *text;
    auto parts = splitKeepingEmpty(*text, '-');
    std::vector<int64_t> n;
    for (auto part : parts) {
      if (auto v = parseWhole(part)) n.push_back(*v);
    }
    // Both counts are needed, because parts that are not numbers are left out of n: five parts
    // with one unreadable would still give four numbers. As '-' is the separator, a negative
    // number cannot be written: "1-2--3-4" splits into five parts and is refused. On refusal
    // `valid` is not set.
    if (parts.size() != 4 || n.size() != 4) return problem(name, "not four whole numbers: \"" + *text + "\"");
    out = {.text = *text, .kind = n[0], .sub = n[1], .value = n[2], .target = n[3], .valid = true};
  }
  void read(std::string_view name, const Json& j, IdList& out) {
    auto text = textOf(j);
    if (!text) return problem(name, "not a list of ids");
    out.text = *text;
    // Cleared first so that the ids replace any already there. If a later part is bad, the ids
    // read before it remain.
    out.ids.clear();
    for (auto part : splitKeepingEmpty(*text, '|')) {
      auto id = parseWhole(part);
      if (!id) return problem(name, "not a list of ids: \"" + *text + "\"");
      out.ids.push_back(*id);
    }
  }
  void read(std::string_view name, const Json& j, IntRange& out) {
    auto text = textOf(j);
    if (!text) return problem(name, "not a range");
    auto parts = splitKeepingEmpty(*text, '|');
    auto low = parts.size() == 2 ? parseWhole(parts[0]) : std::nullopt;
    auto high = parts.size() == 2 ? parseWhole(parts[1]) : std::nullopt;
    // Equal ends are allowed, so "5|5" passes and "5|3" is refused. Nothing is assigned before
    // this check, so a refused range leaves even `text` unchanged.
    if (!low || !high || *low > *high) return problem(name, "not \"low|high\": \"" + *text + "\"");
    out = {.text = *text, .low = *low, .high = *high};
  }

  const Json& object_;
  int64_t key_;
  std::string where_;
  std::vector<std::string>& problems_;
};

template <class Row>
DataTable<Row> parseTable(std::string_view text, std::vector<std::string>& problems) {
  constexpr TableInfo info = Row::kTable;
  const std::string file(info.fileName);
  DataTable<Row> table;
  // The false turns off exceptions: malformed JSON comes back as a discarded value, tested next.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    problems.push_back(file + ": not a JSON array");
    return table;
  }
  int64_t position = 0;
  for (const Json& element : doc) {
    // Counted from 1 and before any row is skipped, so a bad row does not shift the keys of later
    // rows that go by position. If row 2 is refused, a third row without a key field still gets
    // key 3.
    ++position;
    const std::string row = file + ": row " + std::to_string(position);
    if (!element.is_object()) {
      problems.push_back(row + ": not an object");
      continue;
    }
    int64_t key = position;
    if (auto it = element.find(info.keyField); it != element.end()) {
      // Stricter than for other fields: a key given as text, such as "7", is refused, and so is
      // null. A row without the field is accepted.
      if (!it->is_number()) {
        problems.push_back(row + ": field " + std::string(info.keyField) + ": the key is not a JSON number");
        continue;
      }
      auto whole = wholeOf(*it);
      if (!whole) {
        problems.push_back(row + ": field " + std::string(info.keyField) + ": not a whole number");
        continue;
      }
      key = *whole;
    }
    Row r;
    JsonRowReader reader(element, key, row + " (" + std::string(info.keyField) + " " + std::to_string(key) + ")",
                         problems);
    r.fields(reader);
    // Stored even if fields() reported problems; the key is already known to be good.
    table.put(key, std::move(r));
  }
  return table;
}

// The second parameter serves only to deduce the list of row types. The fold calls table() for
// each in turn and drops the result, wanting only the loading.
template <class... Rows>
void loadEach(const DataManager& manager, RowTypes<Rows...>) {
  (manager.table<Rows>(), ...);
}

}  // namespace

DataManager::DataManager(const eng::FileSystem& files) : files_(files) {}

template <class Row>
const DataTable<Row>& DataManager::table() const {
  constexpr TableInfo info = Row::kTable;
  auto it = tables_.find(info.name);
  if (it == tables_.end()) {
    DataTable<Row> loaded;
    // A file that cannot be read gives an empty table with no entry in problems_. That table is
    // kept like any other, so later calls do not try the file again.
    if (auto text = files_.readFile("fileData/" + std::string(info.fileName))) {
      // problems_ grows across tables, so only the entries added by this parse are logged: with 5
      // there before and 2 new, entries 5 and 6.
      const size_t before = problems_.size();
      loaded = parseTable<Row>(*text, problems_);
      for (size_t i = before; i < problems_.size(); ++i) eng::logError(problems_[i]);
    }
    it = tables_.emplace(info.name, std::move(loaded)).first;
  }
  // The pointer form of any_cast gives null for another type, so no two row types may share a
  // kTable name.
  return *std::any_cast<DataTable<Row>>(&it->second);
}

// Goes through table(), so tables already loaded are not read or logged a second time.
void DataManager::loadAll() const { loadEach(*this, AllTableRows{}); }

// Every table's loader is made here, where the JSON reader is known.
template const DataTable<TaskRow>& DataManager::table<TaskRow>() const;
template const DataTable<PropRow>& DataManager::table<PropRow>() const;
template const DataTable<RoleRow>& DataManager::table<RoleRow>() const;
template const DataTable<CopyPointRow>& DataManager::table<CopyPointRow>() const;
template const DataTable<MoneyRow>& DataManager::table<MoneyRow>() const;
template const DataTable<PlotRow>& DataManager::table<PlotRow>() const;
template const DataTable<TipsRow>& DataManager::table<TipsRow>() const;
template const DataTable<Xing1Row>& DataManager::table<Xing1Row>() const;
template const DataTable<Ming1Row>& DataManager::table<Ming1Row>() const;
template const DataTable<DayRewardRow>& DataManager::table<DayRewardRow>() const;
template const DataTable<StarGiftRow>& DataManager::table<StarGiftRow>() const;
template const DataTable<Expression1Row>& DataManager::table<Expression1Row>() const;
template const DataTable<Expression2Row>& DataManager::table<Expression2Row>() const;
template const DataTable<EnemyAiRow>& DataManager::table<EnemyAiRow>() const;
template const DataTable<EnemyRow>& DataManager::table<EnemyRow>() const;
template const DataTable<TrapRow>& DataManager::table<TrapRow>() const;
template const DataTable<MallRow>& DataManager::table<MallRow>() const;
template const DataTable<SettlementRow>& DataManager::table<SettlementRow>() const;
template const DataTable<DropRow>& DataManager::table<DropRow>() const;
template const DataTable<Rank1Row>& DataManager::table<Rank1Row>() const;
template const DataTable<Rank2Row>& DataManager::table<Rank2Row>() const;
template const DataTable<ItemOddsRow>& DataManager::table<ItemOddsRow>() const;
template const DataTable<ScoreRow>& DataManager::table<ScoreRow>() const;
template const DataTable<BoxRow>& DataManager::table<BoxRow>() const;
template const DataTable<PetRow>& DataManager::table<PetRow>() const;
template const DataTable<PetUpRow>& DataManager::table<PetUpRow>() const;
template const DataTable<PetSkillRow>& DataManager::table<PetSkillRow>() const;
template const DataTable<SkillRow>& DataManager::table<SkillRow>() const;
template const DataTable<FunPropRow>& DataManager::table<FunPropRow>() const;
template const DataTable<ActivityRow>& DataManager::table<ActivityRow>() const;
// A further row type needs such a line too: the template's body is in this source file, so a
// caller elsewhere may otherwise fail to link.
template const DataTable<OnLineRow>& DataManager::table<OnLineRow>() const;

}  // namespace game
