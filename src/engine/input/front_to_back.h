#pragma once
// The order in which input reaches nodes: the reverse of drawing, so what is seen on top hears
// first. Hidden nodes and everything under them are left out.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace eng {

// Appends to `out`, front first, every node below and including `root` for which `wanted` holds.
// Children drawn over their parent (z >= 0) come before it, later-added and higher z first;
// children drawn behind it (z < 0) come after it. With `point`, a node whose
// passesTouchToChildren(point) is false keeps its children out of the list.
void collectFrontToBack(Node& root, const std::function<bool(const Node&)>& wanted,
                        std::vector<std::shared_ptr<Node>>& out, std::optional<Vec2> point = std::nullopt);

// Whether input may still reach a node taken from an earlier snapshot: it is in the running
// scene, not removed, and neither it nor an ancestor is hidden.
bool isLiveAndVisible(const Node& node);

}  // namespace eng
