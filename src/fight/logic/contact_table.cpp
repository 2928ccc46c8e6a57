/*
 * Keeps handlers in a map keyed by the ordered tag pair and lets dispatch run the first match,
 * exact pairs before AnyBody ones.
 */
#include "fight/logic/contact_table.h"

namespace game {

void ContactTable::add(CollisionType a, CollisionType b, ContactHandler handler) {
  entries_.insert_or_assign({tagOf(a), tagOf(b)}, std::move(handler));
}

const ContactHandler* ContactTable::find(int tagA, int tagB) const {
  auto it = entries_.find({tagA, tagB});
  return it == entries_.end() ? nullptr : &it->second;
}

bool ContactTable::dispatch(int tagA, eng::Node* a, int tagB, eng::Node* b, std::optional<eng::Vec2> point) const {
  if (!a || !b) return false;
  constexpr int any = tagOf(CollisionType::kCollisionTypeAnyBody);
  if (const ContactHandler* h = find(tagA, tagB)) return (*h)(*a, *b, {.point = point});
  // The nodes turn round with the tags: an entry for (1, 2) met as tagA 2, tagB 1 gets b first,
  // then a.
  if (const ContactHandler* h = find(tagB, tagA)) return (*h)(*b, *a, {.point = point, .swapped = true});
  if (const ContactHandler* h = find(tagA, any)) return (*h)(*a, *b, {.point = point});
  if (const ContactHandler* h = find(tagB, any)) return (*h)(*b, *a, {.point = point, .swapped = true});
  return false;
}

}  // namespace game
