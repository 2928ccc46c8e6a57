#include "engine/app/window.h"

#include <SDL.h>

#include <string_view>

namespace eng {

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string* error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return nullptr;
  };
  // The loop installs its own SIGTERM and SIGINT handlers; mouse and fingers stay apart.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  auto unset = [](const char* name) {
    const char* v = SDL_getenv(name);
    return !v || !*v;
  };
  // A Wayland client library prints its own complaint when it has no runtime folder: do not try
  // Wayland where it cannot be.
  if (!options.hidden && unset("SDL_VIDEODRIVER") && unset("WAYLAND_DISPLAY") && unset("XDG_RUNTIME_DIR"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, unset("DISPLAY") ? "KMSDRM" : "x11");
  // Hidden windows come and go many times in one test program: load the driver once.
  if (options.hidden) SdlRenderer::keepGraphicsLoaded();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display: ").append(SDL_GetError()));
  // Without a display SDL quietly falls back to drawing off screen; a visible window must not.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!options.hidden && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not usable)");
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* w =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(options.pixels.width), static_cast<int>(options.pixels.height), flags);
  if (!w) {
    std::string why = std::string("cannot open a window: ").append(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  std::string why;
  auto renderer = SdlRenderer::create(w, {.vsync = options.vsync}, &why);
  if (!renderer) {
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  // Text input is switched on only while a text field has focus.
  SDL_StopTextInput();
  auto window = std::make_unique<Window>(Passkey{}, w, std::move(renderer));
  window->updateFit();
  return window;
}

Window::Window(Passkey, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

Window::~Window() {
  renderer_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size Window::drawablePixels() const { return renderer_->outputPixels(); }

Size Window::windowPoints() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {double(w), double(h)};
}

bool Window::updateFit() {
  Size px = drawablePixels();
  Fit next = Fit::compute(fit_.design, px);
  ScreenMapping map{.windowPoints = windowPoints(), .drawablePixels = px, .scale = next.scale};
  bool changed = !(next.visible == fit_.visible) || next.scale != fit_.scale ||
                 !(map.windowPoints == mapping_.windowPoints) || !(px == mapping_.drawablePixels);
  fit_ = next;
  mapping_ = map;
  return changed;
}

void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

}  // namespace eng
