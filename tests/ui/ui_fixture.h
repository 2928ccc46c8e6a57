#pragma once
// A small game for the toolkit's tests: the real app in a hidden window, a resource folder with
// every picture, frame, particle file and sound the toolkit asks for, a screen root at the design
// frame's origin, and a host that puts dialogs over the running scene as the shell does.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/scene/node.h"
#include "support/driver.h"
#include "ui/animation_manager.h"
#include "ui/host.h"
#include "ui/sound_manager.h"

namespace game::testing {

// Made once per test program, under the temp folder.
const std::filesystem::path& toolkitResources();

class ToolkitGame : public eng::Game, public UiHost {
 public:
  void start(eng::App& app) override;
  void addDialogLayer(std::shared_ptr<eng::Node> layer, int z = 0, int tag = -1) override;

  eng::Scene* scene = nullptr;
  std::shared_ptr<eng::Node> screen;  // the running screen, at the frame's origin
  std::unique_ptr<SoundManager> sounds;
  std::unique_ptr<AnimationManager> effects;
};

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void start(eng::Size pixels = {1280, 720}, eng::PlatformName platform = eng::PlatformName::Android);

  ::test::Driver& d() { return *driver_; }
  eng::Node& screen() { return *game_->screen; }
  ToolkitGame& game() { return *game_; }
  SoundManager& sounds() { return *game_->sounds; }
  AnimationManager& effects() { return *game_->effects; }
  // Counts the effect plays of a sound file since the last clearSounds.
  int plays(std::string_view file) const;

 private:
  std::unique_ptr<::test::Driver> driver_;
  ToolkitGame* game_ = nullptr;
};

}  // namespace game::testing
