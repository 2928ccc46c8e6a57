#pragma once
// A running scene on a Director stepped by hand, 1/60 s (times the time scale) a step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/action/actions.h"
#include "engine/scene/director.h"

namespace eng::test {

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director.replaceScene(scene);
    director.step();
  }

  std::shared_ptr<Node> addNode(Vec2 at = {}) {
    auto n = Node::create();
    n->setPosition(at);
    scene->addChild(n);
    return n;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }

  // Steps until `done` holds and returns how many steps it took, or -1 after `limit`.
  int stepsUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      director.step();
      if (done()) return i;
    }
    return -1;
  }

  Director director;
  std::shared_ptr<Scene> scene = Node::create<Scene>();
};

}  // namespace eng::test
