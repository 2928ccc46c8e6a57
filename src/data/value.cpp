/*
 * Gives saved records value semantics: a copy of a value owns its whole tree, so changing one
 * leaves the other alone. Copying a table copies its map, whose entries come back through the same
 * copy constructor, level by level. `set` keeps nil out of a table, so a null from `get` means the
 * key is absent.
 */
#include "data/value.h"

#include <cmath>

namespace game {

Value::Value(ValueTable t) : v_(std::make_unique<ValueTable>(std::move(t))) {}

Value::Value(const Value& other) {
  if (const auto* boxed = std::get_if<Boxed>(&other.v_)) {
    v_ = std::make_unique<ValueTable>(**boxed);
  } else {
    std::visit(
        [this](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          // The box is a `unique_ptr` and cannot be copied, so this line must be discarded at
          // compile time for that type.
          if constexpr (!std::is_same_v<T, Boxed>) v_ = x;
        },
        other.v_);
  }
}

Value& Value::operator=(const Value& other) {
  // The copy is complete before the old tree is released, so a value can be assigned from inside
  // its own table.
  if (this != &other) *this = Value(other);
  return *this;
}

Value::~Value() = default;

std::optional<bool> Value::boolean() const {
  if (const bool* b = std::get_if<bool>(&v_)) return *b;
  return std::nullopt;
}

std::optional<double> Value::number() const {
  if (const double* n = std::get_if<double>(&v_)) return *n;
  return std::nullopt;
}

std::optional<int64_t> Value::integer() const {
  const double* n = std::get_if<double>(&v_);
  // 2^63 itself is out of range; every double below it converts exactly.
  if (!n || !std::isfinite(*n) || std::floor(*n) != *n || *n < -9.2233720368547758e18 || *n >= 9.2233720368547758e18) {
    return std::nullopt;
  }
  return static_cast<int64_t>(*n);
}

const ValueTable* Value::table() const {
  const auto* boxed = std::get_if<Boxed>(&v_);
  return boxed ? boxed->get() : nullptr;
}

ValueTable* Value::table() {
  auto* boxed = std::get_if<Boxed>(&v_);
  return boxed ? boxed->get() : nullptr;
}

bool Value::operator==(const Value& other) const {
  if (v_.index() != other.v_.index()) return false;
  // Comparing the variants directly would compare the boxes' addresses, not their contents.
  if (isTable()) return *table() == *other.table();
  return v_ == other.v_;
}

const Value* ValueTable::get(const ValueKey& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

void ValueTable::set(const ValueKey& key, Value value) {
  if (value.isNil()) {
    entries_.erase(key);
  } else {
    entries_.insert_or_assign(key, std::move(value));
  }
}

size_t ValueTable::listLength() const {
  // Stops at the first gap: keys 1, 2 and 4 give 2.
  size_t n = 0;
  while (get(ValueKey(static_cast<double>(n + 1)))) ++n;
  return n;
}

}  // namespace game
