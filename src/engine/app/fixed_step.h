#pragma once
// Turns the time that passed between two display frames into a whole number of fixed logic steps.
// What is left over carries to the next frame; after a stall (a dragged window, a breakpoint) at
// most a few steps catch up and the rest is dropped, so the game never jumps far ahead.

namespace eng {

class FixedStep {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxCatchUp = 5;

  // How many steps to run for `elapsedSeconds` of real time since the last call.
  int advance(double elapsedSeconds);
  // Seconds until the next step is due.
  double untilNextStep() const { return kStep - carried_; }
  void reset() { carried_ = 0; }

 private:
  double carried_ = 0;
};

}  // namespace eng
