#pragma once
// Typed records over a Value tree. A record lists its saved fields once:
//
//   struct GameSetRecord {
//     bool IsMusic = true;
//     int64_t ControlType = 1;
//     template <class IO> void fields(IO& io) { io("IsMusic", IsMusic); io("ControlType", ControlType); }
//   };
//
// Loading keeps a member's default only when its field is absent or holds the wrong kind of value;
// a stored false or 0 is kept as stored. A record may add `void check()` to put out-of-range
// values back to their defaults after loading.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/value.h"

namespace game {

// Whole numbers are read within this range, which the table text writes exactly (14 significant
// digits) and in which a few additions cannot overflow; a number beyond it is held at its end.
inline constexpr int64_t kMaxSavedInteger = 99'999'999'999'999;

// A saved field that holds the number 0 until it is first set to a text.
struct TextOrZero {
  std::optional<std::string> text;
  bool operator==(const TextOrZero&) const = default;
};

// Reads a record's fields out of a table, keeping defaults where a field is absent or wrong.
class RecordReader;
// Writes a record's fields into a table.
class RecordWriter;

template <class T>
concept Record = requires(T t, RecordReader& r, RecordWriter& w) {
  t.fields(r);
  t.fields(w);
};

template <class T>
concept Checked = requires(T t) {
  t.check();
};

// Reads a record's fields out of a table, keeping defaults where a field is absent or wrong.
class RecordReader {
 public:
  explicit RecordReader(const ValueTable& table) : table_(table) {}

  template <class T>
  void operator()(std::string_view name, T& field) {
    if (const Value* v = table_.field(name)) read(*v, field);
  }

  static void read(const Value& v, bool& out);
  static void read(const Value& v, int64_t& out);
  static void read(const Value& v, double& out);
  static void read(const Value& v, std::string& out);
  static void read(const Value& v, TextOrZero& out);
  static void read(const Value& v, Value& out) { out = v; }

  // A list: the entries 1 to n; an entry of the wrong kind takes the element's default.
  template <class T>
  static void read(const Value& v, std::vector<T>& out) {
    const ValueTable* t = v.table();
    if (!t) return;
    std::vector<T> list(t->listLength());
    for (size_t i = 0; i < list.size(); ++i) read(*t->at(static_cast<int64_t>(i + 1)), list[i]);
    out = std::move(list);
  }

  // A table by whole-number keys; other keys are ignored.
  template <class T>
  static void read(const Value& v, std::map<int64_t, T>& out) {
    const ValueTable* t = v.table();
    if (!t) return;
    std::map<int64_t, T> map;
    for (const auto& [key, item] : t->entries()) {
      const double* n = std::get_if<double>(&key);
      if (!n) continue;
      auto whole = Value(*n).integer();
      if (!whole) continue;
      read(item, map[*whole]);
    }
    out = std::move(map);
  }

  template <Record T>
  static void read(const Value& v, T& out) {
    if (const ValueTable* t = v.table()) {
      RecordReader reader(*t);
      out.fields(reader);
    }
    if constexpr (Checked<T>) out.check();
  }

 private:
  const ValueTable& table_;
};

// Writes a record's fields into a table.
class RecordWriter {
 public:
  template <class T>
  void operator()(std::string_view name, const T& field) {
    table_.setField(name, write(field));
  }

  static Value write(bool b) { return Value(b); }
  static Value write(int64_t n) { return Value(n); }
  static Value write(double n) { return Value(n); }
  static Value write(const std::string& s) { return Value(s); }
  static Value write(const TextOrZero& t) { return t.text ? Value(*t.text) : Value(0); }
  static Value write(const Value& v) { return v; }

  template <class T>
  static Value write(const std::vector<T>& list) {
    ValueTable t;
    for (size_t i = 0; i < list.size(); ++i) t.setAt(static_cast<int64_t>(i + 1), write(list[i]));
    return Value(std::move(t));
  }

  template <class T>
  static Value write(const std::map<int64_t, T>& map) {
    ValueTable t;
    for (const auto& [key, item] : map) t.setAt(key, write(item));
    return Value(std::move(t));
  }

  template <Record T>
  static Value write(const T& record) {
    RecordWriter writer;
    // `fields` only reads the members when it is given a writer.
    const_cast<T&>(record).fields(writer);
    return Value(std::move(writer.table_));
  }

 private:
  ValueTable table_;
};

// The record stored in a value; defaults for whatever is absent, wrong or out of range.
template <Record T>
T loadRecord(const Value& v) {
  T record;
  RecordReader::read(v, record);
  return record;
}

template <Record T>
Value storeRecord(const T& record) {
  return RecordWriter::write(record);
}

}  // namespace game
