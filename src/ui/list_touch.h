#pragma once
// How a scrolling list hands touches to the buttons registered in its cells: the cell keeps its
// buttons (`layerBtn`), and a tappable node keeps the handler the list calls (`onTouch_`). A push
// button needs no handler of its own: the list drives it through its synthetic touch phases.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace game {

// The phases a list hands on. "celled" (sic, as the game has always named it) tells a held button
// that the list took its touch over for a scroll: it must let go without acting.
enum class ListTouchPhase { Began, Celled, Ended };

struct ListTouchEvent {
  ListTouchPhase name = ListTouchPhase::Began;
  eng::Vec2 point;  // scene coordinates
};

// The handler a scrolling list calls on a tappable node (`onTouch_`).
class ListTouchHandler : public eng::Component {
 public:
  explicit ListTouchHandler(std::function<bool(const ListTouchEvent&)> fn) : onTouch_(std::move(fn)) {}
  std::function<bool(const ListTouchEvent&)> onTouch_;
};

// The buttons registered in one list cell, in the order of registration (`layerBtn`).
class ListCellButtons : public eng::Component {
 public:
  std::vector<eng::Handle<eng::Node>> layerBtn;
};

// Whether a scrolling list can hand touches to this node.
bool takesListTouches(const eng::Node& node);
// Hands one phase to a registered node; answers its handler's answer (false when it has none).
bool sendListTouch(eng::Node& node, const ListTouchEvent& event);

}  // namespace game
