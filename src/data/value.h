#pragma once
// One value of a saved record: nothing, a boolean, a number, a text or a table. A table here is a
// plain tree; tables shared between places exist only inside the table-text reader.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace game {

class ValueTable;

// A table key: a number or a text. Number keys sort before text keys, each in ascending order.
using ValueKey = std::variant<double, std::string>;

// A value of the data tree.
class Value {
 public:
  Value() = default;
  Value(bool b) : v_(b) {}
  Value(double n) : v_(n) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(int64_t n) : v_(static_cast<double>(n)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(ValueTable t);
  Value(const Value& other);
  Value(Value&&) noexcept = default;
  Value& operator=(const Value& other);
  Value& operator=(Value&&) noexcept = default;
  ~Value();

  bool isNil() const { return std::holds_alternative<std::monostate>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isTable() const { return std::holds_alternative<Boxed>(v_); }

  std::optional<bool> boolean() const;
  std::optional<double> number() const;
  // A number that is a whole number within int64 range.
  std::optional<int64_t> integer() const;
  const std::string* text() const { return std::get_if<std::string>(&v_); }
  const ValueTable* table() const;
  ValueTable* table();

  bool operator==(const Value& other) const;

 private:
  // The table lives on the heap so that a table can hold values; copying a value copies the tree.
  using Boxed = std::unique_ptr<ValueTable>;
  std::variant<std::monostate, bool, double, std::string, Boxed> v_;
};

// A table of values by key. A list is a table with the keys 1 to n.
class ValueTable {
 public:
  using Map = std::map<ValueKey, Value>;

  const Value* get(const ValueKey& key) const;
  const Value* field(std::string_view name) const { return get(ValueKey(std::string(name))); }
  const Value* at(int64_t index) const { return get(ValueKey(static_cast<double>(index))); }
  // Storing nothing removes the key, as a key that maps to nothing is not present.
  void set(const ValueKey& key, Value value);
  void setField(std::string_view name, Value value) { set(ValueKey(std::string(name)), std::move(value)); }
  void setAt(int64_t index, Value value) { set(ValueKey(static_cast<double>(index)), std::move(value)); }
  void erase(const ValueKey& key) { entries_.erase(key); }
  // Appends at the list's length + 1.
  void append(Value value) { setAt(static_cast<int64_t>(listLength()) + 1, std::move(value)); }

  // n when the keys 1 to n are all present (and n + 1 is not).
  size_t listLength() const;
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Map& entries() const { return entries_; }
  Map& entries() { return entries_; }

  bool operator==(const ValueTable& other) const { return entries_ == other.entries_; }

 private:
  Map entries_;
};

}  // namespace game
