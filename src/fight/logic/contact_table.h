#pragma once
// The run's table of contact rules: for an ordered pair of shape tags, the handler that decides
// what the meeting does and whether the two bodies push each other. A second tag of 0 (AnyBody)
// stands for any second shape. Finding a handler costs the same however many entities live.

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "engine/base/geometry.h"
#include "fight/rules/collision_type.h"

namespace eng {
class Node;
}

namespace game {

// What a handler learns of the meeting besides the two nodes: the first contact point in scene
// coordinates (none when a caller other than the physics world hands a pick-up over), and whether
// the table found the entry with the pair reversed.
struct ContactInfo {
  std::optional<eng::Vec2> point;
  bool swapped = false;
};

// A handler gets the node of the shape that carries the entry's first tag first. Its answer is
// whether the bodies push each other.
using ContactHandler = std::function<bool(eng::Node& first, eng::Node& second, const ContactInfo& info)>;

class ContactTable {
 public:
  // Sets the handler of the ordered pair; a second registration of the same pair replaces the first.
  void add(CollisionType a, CollisionType b, ContactHandler handler);
  // The handler of exactly this ordered pair, or nullptr.
  const ContactHandler* find(int tagA, int tagB) const;
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

  // Runs the handler for a meeting of a shape tagged `tagA` on node `a` with one tagged `tagB` on
  // `b`, looking up [A][B], then [B][A] (swapped), then [A][any], then [B][any] (swapped). False
  // when a node is missing or no entry matches: the pair then does not push.
  bool dispatch(int tagA, eng::Node* a, int tagB, eng::Node* b, std::optional<eng::Vec2> point) const;

 private:
  std::map<std::pair<int, int>, ContactHandler> entries_;
};

}  // namespace game
