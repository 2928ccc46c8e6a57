#pragma once
// The start of a run: the stage's task card, whose tap leads through the opening story to play;
// the countdown of 3, 2, 1 (also the resume's, without the start); and the start of play with the
// hero's entry jump, the doubled map speed and the start-dash offer.

#include <functional>
#include <optional>

namespace game {

class FightLayer;

class StartSequence {
 public:
  explicit StartSequence(FightLayer& host);

  // The task card; its first touch after 0.5 s starts play (through the opening story unless
  // `skipPlot`).
  void InitTask(bool skipPlot);
  // Counts `digits` down (3 when absent, none for 0) and starts play.
  void startGame(std::optional<int> digits);
  // One step of the countdown; with a callback the countdown ends without starting play.
  void ReadyCartoon(std::function<void()> callback);
  // The run has ended before play began (a tutorial run skipped during its countdown): the
  // countdown stops and play never starts.
  void cancel();

 private:
  void startPlay();

  FightLayer& f_;
  bool cancelled_ = false;
};

}  // namespace game
