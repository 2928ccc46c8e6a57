#include "engine/input/input_queue.h"

namespace eng {

void InputQueue::push(InputEvent event) {
  if (auto* move = std::get_if<TouchEvent>(&event); move && move->phase == TouchPhase::Move) {
    // Merge with this finger's pending move, unless a down or up of it lies in between.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
      auto* earlier = std::get_if<TouchEvent>(&*it);
      if (!earlier || earlier->id != move->id) continue;
      if (earlier->phase == TouchPhase::Move) {
        earlier->location = move->location;
        return;
      }
      break;
    }
  }
  events_.push_back(std::move(event));
}

void InputQueue::drain(std::vector<InputEvent>& out) {
  out.clear();
  out.swap(events_);
}

}  // namespace eng
