#pragma once
// The game's window and its renderer. The window is resizable and HiDPI-aware: the fit of the
// design frame is worked out from the drawable size in pixels, whenever that size changes.

#include <memory>
#include <string>

#include "engine/app/screen_mapping.h"
#include "engine/base/geometry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"

struct SDL_Window;

namespace eng {

struct WindowOptions {
  std::string title = "runner";
  Size pixels{1280, 720};  // the size asked for, in window points
  bool hidden = false;     // for tests: an unseen window under SDL_VIDEODRIVER=offscreen
  bool vsync = true;
};

class Window {
 public:
  // Starts SDL's video. nullptr when there is no display or no OpenGL renderer; `error` says why
  // in one line.
  static std::unique_ptr<Window> create(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  SDL_Window* sdl() const { return window_; }

  Size drawablePixels() const;
  Size windowPoints() const;
  // The fit for the current drawable size, and how window coordinates map onto the scene.
  const Fit& fit() const { return fit_; }
  const ScreenMapping& mapping() const { return mapping_; }
  // Works the fit out again from the drawable size; true when it changed.
  bool updateFit();
  // Asks for a new window size in points (the fit follows on the next updateFit).
  void resize(int width, int height);

 private:
  struct Passkey {};

 public:
  Window(Passkey, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);

 private:
  SDL_Window* window_;
  std::unique_ptr<SdlRenderer> renderer_;
  Fit fit_;
  ScreenMapping mapping_;
};

}  // namespace eng
