/*
 * Points SIGTERM and SIGINT at a handler that just sets a process-wide flag; the destructor puts
 * back the actions saved on construction, so nested instances must end in reverse order.
 */
#include "engine/app/quit_signals.h"

namespace eng {
namespace {

volatile std::sig_atomic_t g_raised = 0;

void onSignal(int) { g_raised = 1; }

}  // namespace

QuitSignals::QuitSignals() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &previousTerm_);
  sigaction(SIGINT, &action, &previousInt_);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGTERM, &previousTerm_, nullptr);
  sigaction(SIGINT, &previousInt_, nullptr);
}

bool QuitSignals::raised() { return g_raised != 0; }
void QuitSignals::clear() { g_raised = 0; }

}  // namespace eng
