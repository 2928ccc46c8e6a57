#pragma once
// Holds the input that arrives between two logic steps. The moves of one finger within a step
// merge into one, at its latest point, so a step sees one move per finger; downs, ups, keys and
// text are kept whole and in order, so a press and release inside one step both arrive.

#include <vector>

#include "engine/input/input_event.h"

namespace eng {

class InputQueue {
 public:
  void push(InputEvent event);
  void touchDown(int id, Vec2 p) { push(TouchEvent{TouchPhase::Down, id, p}); }
  void touchMove(int id, Vec2 p) { push(TouchEvent{TouchPhase::Move, id, p}); }
  void touchUp(int id, Vec2 p) { push(TouchEvent{TouchPhase::Up, id, p}); }
  void touchCancel(int id) { push(TouchEvent{TouchPhase::Cancel, id, {}}); }
  void keyDown(Key k) { push(KeyEvent{k, true}); }
  void keyUp(Key k) { push(KeyEvent{k, false}); }

  // Moves everything queued so far into `out` (cleared first) and empties the queue.
  void drain(std::vector<InputEvent>& out);
  bool empty() const { return events_.empty(); }
  size_t size() const { return events_.size(); }

 private:
  std::vector<InputEvent> events_;
};

}  // namespace eng
