#pragma once
// The hub run in the real application through the driver, on the shipped tables and placeholder
// pictures. Screens the hub opens are stood in for by screens that remember how they were opened.

#include "screens/hub/main_layer.h"
#include "screens/support/screen_fixture.h"

namespace game::test {

using screens_test::StandIn;

class HubTest : public screens_test::ScreenTest {
 protected:
  // Starts the game and opens the hub at this tutorial step.
  void startAtHub(int64_t guidStep = -1);
  void startGame();

  MainLayer* hub() { return screen<MainLayer>(); }
  std::string running() {
    if (auto* s = standIn()) return s->name;
    return hub() ? "MainLayer" : "";
  }
  bool stepUntil(const std::function<bool()>& done, double seconds = 30) {
    return ScreenTest::stepUntil(done, seconds);
  }
};

}  // namespace game::test
