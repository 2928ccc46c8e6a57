#pragma once
// The pairs of shapes that have met and not yet parted, with the answer their meeting was given.
// A pair is met once; it parts when its shapes are farther apart than the skin, when either shape
// goes, or when the world is told to forget one. Internal to the physics floor.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/physics/shape_record.h"

namespace eng::phys {

class ContactPairs {
 public:
  // Whether a met pair pushes, or nothing when the two have not met.
  std::optional<bool> find(const ShapeRecord& a, const ShapeRecord& b) const;
  void add(ShapeRecord& a, ShapeRecord& b, bool push);
  void forget(const ShapeRecord& shape);
  void clear() { pairs_.clear(); }
  // Forgets the pairs whose shapes are more than `skin` metres apart.
  void dropParted(float skin);
  size_t size() const { return pairs_.size(); }

 private:
  struct Pair {
    ShapeRecord* a;
    ShapeRecord* b;
    bool push;
  };
  using Key = std::pair<uint64_t, uint64_t>;
  static Key key(const ShapeRecord& a, const ShapeRecord& b) { return a.id < b.id ? Key{a.id, b.id} : Key{b.id, a.id}; }
  std::map<Key, Pair> pairs_;
};

}  // namespace eng::phys
