/*
 * Walks the scene tree in reverse drawing order and appends the nodes a predicate accepts. The
 * list is a snapshot holding shared pointers, so its nodes stay alive while handlers change the
 * tree, but callers must check each one again before using it.
 */
#include "engine/input/front_to_back.h"

namespace eng {
namespace {

void walk(Node& node, const std::function<bool(const Node&)>& wanted, std::vector<std::shared_ptr<Node>>& out,
          const std::optional<Vec2>& point) {
  if (!node.isVisible()) return;
  node.sortChildren();
  const auto& children = node.children();
  const bool childrenReachable = !point || node.passesTouchToChildren(*point);
  // Sorting puts negative z first. With children at z -1, 0 and 2, firstFront is 1 and the order
  // is 2, 0, this node, -1.
  size_t firstFront = 0;
  while (firstFront < children.size() && children[firstFront]->localZOrder() < 0) ++firstFront;
  if (childrenReachable)
    for (size_t i = children.size(); i > firstFront; --i) walk(*children[i - 1], wanted, out, point);
  if (wanted(node)) out.push_back(node.shared_from_this());
  if (childrenReachable)
    for (size_t i = firstFront; i > 0; --i) walk(*children[i - 1], wanted, out, point);
}

}  // namespace

void collectFrontToBack(Node& root, const std::function<bool(const Node&)>& wanted,
                        std::vector<std::shared_ptr<Node>>& out, std::optional<Vec2> point) {
  walk(root, wanted, out, point);
}

bool isLiveAndVisible(const Node& node) { return node.isRunning() && !node.isDisposed() && node.isVisibleInTree(); }

}  // namespace eng
