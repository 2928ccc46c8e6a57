#pragma once
// The task dialogs and the task screen run in the real application through the driver, on the
// shipped tables with a task table of our own and placeholder pictures. The screens they lead to
// are stood in for by screens that remember how they were opened.

#include "screens/support/screen_fixture.h"

namespace game::tasks_test {

using Destination = screens_test::StandIn;

class TasksTest : public screens_test::ScreenTest {
 protected:
  // Starts the game on the hub stand-in.
  void startAtHub();

  // The running screen's name ("TaskLayer" for ours).
  std::string running();
  // Opens the main-task dialog over the hub, as the hub's button does.
  void openMainTaskDialog();

  std::vector<std::string> toasts;
};

}  // namespace game::tasks_test
