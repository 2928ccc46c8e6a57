#pragma once
// Switches screens by name: makes the new screen from its argument, enters its scene when that
// differs from the running one, holds a screen that prepares itself behind the loading screen
// until it is ready, and adds dialog layers over the running scene. A new manager (one per start
// of the game) has entered no scene, so its first switch always enters a new one.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/platform_name.h"
#include "engine/scene/handle.h"
#include "engine/scene/scheduler.h"
#include "shell/game_scene.h"
#include "shell/layer_table.h"
#include "shell/screen.h"
#include "shell/screen_registry.h"

namespace game {

class LayerManager {
 public:
  static constexpr double kLoadingPoll = 0.1;
  static constexpr int kLoadingZ = 10000;

  LayerManager(const ScreenRegistry& screens, eng::PlatformName platform, std::function<void()> releaseMemory);
  ~LayerManager();
  LayerManager(const LayerManager&) = delete;
  LayerManager& operator=(const LayerManager&) = delete;

  void gotoLayer(std::string_view name, const ScreenArg& arg = {});
  // Over the running scene, laid out on the design frame; nothing without a layer or a scene.
  void addDialogLayer(std::shared_ptr<eng::Node> layer, int z = 0, int tag = -1);
  // The scene entered last, or nothing before the first switch.
  GameScene* getRunningScene() const { return runningScene_.get(); }
  // The screen attached last; gone (an empty handle) while a switch holds its successor back.
  eng::Handle<Screen> getRunningLayer() const { return runningScreen_; }
  // True while a screen waits behind the loading screen.
  bool isHandingOver() const { return waiting_ != nullptr; }
  // Keeps the frame on the display's centre after a resize.
  void fitChanged(const eng::Fit& fit);

 private:
  struct Entry {
    std::string_view name;
    SceneKind scene;
    int frame;
    eng::Handle<Screen> screen;  // the object last made for it
  };
  Entry* find(std::string_view name);
  // A new scene of that kind; a main scene starts on the frame of that bgInd.
  std::shared_ptr<GameScene> makeScene(SceneKind kind, int frame) const;
  void pollWaiting();

  const ScreenRegistry& screens_;
  eng::PlatformName platform_;
  std::function<void()> releaseMemory_;
  std::vector<Entry> LayerData;
  std::string_view RunLayerName;
  eng::Handle<GameScene> runningScene_;
  eng::Handle<Screen> runningScreen_;
  std::shared_ptr<Screen> waiting_;
  eng::Handle<Screen> loading_;
  eng::TimerHandle poll_;
};

}  // namespace game
