#pragma once
// Lets SIGTERM and SIGINT end the main loop the way closing the window does, so that the game
// saves before it goes. While installed, the signals only raise a flag that the loop reads; the
// flag stays raised until the loop has acted on it. Instances may nest.

#include <csignal>

namespace eng {

class QuitSignals {
 public:
  QuitSignals();   // installs the handlers
  ~QuitSignals();  // puts the previous ones back
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  static bool raised();
  static void clear();

 private:
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

}  // namespace eng
