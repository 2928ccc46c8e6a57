#pragma once
// A stand-in fight screen for the run's cue and story pieces: the real application through the
// driver, a screen with the layers, HUD nodes and hero of a run, and the shipped tables.

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/log.h"
#include "fight/entities/entity_host.h"
#include "shell/my_app.h"
#include "support/driver.h"

namespace game::run_test {

// The fight screen's layers as the cues and plots find them; its "hero" is a plain node.
class HostScreen : public Screen, public EntityHost {
 public:
  explicit HostScreen(const ScreenArg& arg = {});
  eng::Node& hostNode() override { return *this; }

  eng::Handle<eng::Node> hero;
  eng::Handle<eng::Node> UIBg;
  eng::Handle<eng::Node> PlotBg;
  std::array<eng::Handle<eng::Node>, 3> keySlots;
};

class ResultsHostTest : public ::testing::Test {
 protected:
  void start();
  void TearDown() override;

  MyApp& app() { return *app_; }
  ::test::Driver& d() { return *driver_; }
  HostScreen& host() { return *dynamic_cast<HostScreen*>(app_->getRunningLayer().get()); }

 private:
  MyApp* app_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;
  eng::LogSink sink_;
};

}  // namespace game::run_test
