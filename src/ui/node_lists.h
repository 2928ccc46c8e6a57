#pragma once
// Helpers for the lists of nodes and values that screens keep.

#include <memory>
#include <vector>

#include "engine/scene/handle.h"

namespace game {

// A new list with the elements in reverse order.
template <class T>
std::vector<T> reSeqencTable(const std::vector<T>& list) {
  return std::vector<T>(list.rbegin(), list.rend());
}

// The nodes in order, without those that no longer exist.
template <class T>
std::vector<std::shared_ptr<T>> getTable(const std::vector<eng::Handle<T>>& list) {
  std::vector<std::shared_ptr<T>> alive;
  for (const auto& h : list)
    if (auto p = h.lock()) alive.push_back(std::move(p));
  return alive;
}

// Appends the value to the list.
template <class T, class V>
void addTableObj(std::vector<T>& list, V&& value) {
  list.push_back(std::forward<V>(value));
}

}  // namespace game
