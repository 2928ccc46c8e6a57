/*
 * Keeps the met pairs in a map ordered by their two shape ids, which the lookups, the forgetting
 * of a shape and the dropping of parted pairs share.
 */
#include "engine/physics/contact_pairs.h"

#include "engine/physics/shape_distance.h"

namespace eng::phys {

std::optional<bool> ContactPairs::find(const ShapeRecord& a, const ShapeRecord& b) const {
  auto it = pairs_.find(key(a, b));
  if (it == pairs_.end()) return std::nullopt;
  return it->second.push;
}

void ContactPairs::add(ShapeRecord& a, ShapeRecord& b, bool push) {
  pairs_.insert_or_assign(key(a, b), Pair{.a = &a, .b = &b, .push = push});
}

void ContactPairs::forget(const ShapeRecord& shape) {
  std::erase_if(pairs_, [&](const auto& kv) { return kv.first.first == shape.id || kv.first.second == shape.id; });
}

// Reads both records through stored pointers, so a shape must be forgotten before its record is
// freed.
void ContactPairs::dropParted(float skin) {
  std::erase_if(pairs_, [skin](const auto& kv) { return shapeDistance(*kv.second.a, *kv.second.b) > skin; });
}

}  // namespace eng::phys
