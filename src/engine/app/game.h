#pragma once
// What a game built on the engine offers to the application: a start, and the moments it must
// hear about to keep the player's progress (closing, going to the background).

#include <functional>
#include <memory>

#include "engine/scene/director.h"

namespace eng {

class App;

class Game {
 public:
  virtual ~Game() = default;
  // Builds the first scene. Called once, after every service of the app is up.
  virtual void start(App& app) = 0;
  // The window is closing, or SIGTERM or SIGINT came: the last moment to write the save.
  virtual void willClose() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  // The display's size changed; the director's fit and the running scene's size already follow it.
  virtual void fitChanged(const Fit&) {}
};

using GameFactory = std::function<std::unique_ptr<Game>(App&)>;

}  // namespace eng
