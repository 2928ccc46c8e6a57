#include "engine/app/app.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/app/quit_signals.h"
#include "engine/app/sdl_input.h"
#include "engine/base/log.h"

namespace eng {
namespace {

constexpr int kLargeBlockBytes = 256 << 10;

}  // namespace

std::unique_ptr<App> App::create(AppSetup setup, std::string* error) {
  // Pictures, decoded or uploaded (software GL keeps its textures in ordinary memory), are large
  // blocks: given mappings of their own, they go back to the system as soon as they are freed,
  // rather than staying in the heap, or in a decoding thread's heap, after their screen has gone.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  auto app = std::make_unique<App>(Passkey{});
  app->options_ = std::move(setup.options);
  app->headless_ = setup.headless;
  app->clock_ = setup.clock ? std::move(setup.clock) : std::make_unique<SystemClock>();
  app->calendar_ = setup.calendar ? std::move(setup.calendar) : std::make_unique<SystemCalendar>();
  uint64_t seed = setup.seed ? *setup.seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
  app->random_ = std::make_unique<GameRandom>(seed);
  app->cosmetic_ = std::make_unique<CosmeticRandom>(seed ^ 0x9e3779b97f4a7c15ull);
  app->files_ = std::make_unique<FileSystem>(setup.resourceRoot, app->options_.dataDir);

  WindowOptions wo{
      .pixels = app->options_.windowSize.value_or(Size{1280, 720}), .hidden = setup.headless, .vsync = !setup.headless};
  app->window_ = Window::create(wo, error);
  if (!app->window_) return nullptr;
  app->textures_ = std::make_unique<TextureCache>(&app->window_->renderer());
  app->frames_ = std::make_unique<SpriteFrameCache>(app->textures_.get());
  app->fonts_ = std::make_unique<FontCache>();
  app->audio_ = std::make_unique<AudioEngine>();  // silent without a sound device
  app->armatures_ = std::make_unique<ArmatureLibrary>();
  app->animations_ = std::make_unique<AnimationCache>();
  app->particles_ = std::make_unique<ParticleLibrary>();
  app->director_ = std::make_unique<Director>();
  app->director_->setFit(app->window_->fit());
  app->textInput_ = std::make_unique<TextInput>();
  App* raw = app.get();
  app->textInput_->setPlatformHook([raw](bool on, Rect area) { raw->setTextInputActive(on, area); });
  app->sdlInput_ = std::make_unique<SdlInput>(app->options_.platform);
  return app;
}

App::App(Passkey) {}

App::~App() {
  // The game's scenes, timers and handles go first, while every service they use still stands.
  game_.reset();
  if (textInput_) textInput_->setPlatformHook(nullptr);
}

void App::startGame(const GameFactory& factory) {
  if (!factory) return;
  game_ = factory(*this);
  if (game_) game_->start(*this);
}

void App::quit(int exitCode) {
  quitting_ = true;
  exitCode_ = exitCode;
}

void App::requestClose() {
  if (quitting_) return;
  if (game_) game_->willClose();
  quit(exitCode_);
}

namespace {

void printEscapedError(std::string_view what) {
  const std::string dashes(40, '-');
  logError(dashes);
  logError("an error escaped the game's logic: " + std::string(what));
  logError("");
  logError(dashes);
}

}  // namespace

void App::step() {
  try {
    input_.drain(drained_);
    router_.dispatch(drained_);
    drained_.clear();
    director_->step();
    textures_->uploadDecoded();
  } catch (const std::exception& e) {
    drained_.clear();
    printEscapedError(e.what());
  } catch (...) {
    drained_.clear();
    printEscapedError("an error of no known kind");
  }
}

void App::drawFrame() {
  SdlRenderer& r = window_->renderer();
  r.beginFrame({0, 0, 0, 255});
  director_->render(r);
  r.endFrame();
}

Image App::captureFrame() {
  SdlRenderer& r = window_->renderer();
  r.beginFrame({0, 0, 0, 255});
  director_->render(r);
  r.flush();
  Image image = r.readPixels();
  r.endFrame();
  return image;
}

void App::resizeWindow(int width, int height) {
  window_->resize(width, height);
  applyFit();
}

void App::applyFit() {
  if (!window_->updateFit()) return;
  const Fit& fit = window_->fit();
  director_->setFit(fit);
  if (Scene* scene = director_->runningScene()) scene->setContentSize(fit.visible);
  if (game_) game_->fitChanged(fit);
}

void App::setTextInputActive(bool on, Rect area) {
  if (!on) {
    SDL_StopTextInput();
    return;
  }
  // The input method places its window by this rectangle, in window points, y down.
  const ScreenMapping& m = window_->mapping();
  double toPoints = m.drawablePixels.width > 0 ? m.windowPoints.width / m.drawablePixels.width : 1;
  Vec2 topLeft = m.sceneToPixel({area.minX(), area.maxY()});
  SDL_Rect rect{static_cast<int>(topLeft.x * toPoints), static_cast<int>(topLeft.y * toPoints),
                static_cast<int>(area.size.width * m.scale * toPoints),
                static_cast<int>(area.size.height * m.scale * toPoints)};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

bool App::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      requestClose();
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      input_.push(InterruptEvent{});
      sdlInput_->reset();
      if (game_) game_->didEnterBackground();
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      if (game_) game_->willEnterForeground();
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          applyFit();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The lift of a finger held now would never come: let go of it.
          input_.push(InterruptEvent{});
          sdlInput_->reset();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          if (game_) game_->didEnterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (minimized_) {
            minimized_ = false;
            if (game_) game_->willEnterForeground();
          }
          break;
        case SDL_WINDOWEVENT_CLOSE:
          requestClose();
          break;
        default:
          break;
      }
      return true;
    default:
      return sdlInput_->translate(e, window_->mapping(), input_);
  }
}

void App::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void App::waitForEvents(double seconds) {
  // Sleeps in the event queue, so a press wakes the loop at once and nothing spins.
  int ms = static_cast<int>(std::ceil(seconds * 1000));
  SDL_Event e;
  if (ms > 0 && SDL_WaitEventTimeout(&e, ms)) handle(e);
  pollEvents();
}

int App::run() {
  QuitSignals signals;
  stepper_.reset();
  int64_t last = clock_->steadyNs();
  double wait = 0;
  while (!quitting_) {
    waitForEvents(wait);
    if (QuitSignals::raised()) requestClose();
    if (quitting_) break;
    int64_t now = clock_->steadyNs();
    int steps = stepper_.advance(double(now - last) / 1e9);
    last = now;
    for (int i = 0; i < steps && !quitting_; ++i) step();
    if (steps > 0 && !minimized_ && !quitting_) {
      drawFrame();  // with vsync this waits for the display
      wait = 0;
    } else {
      wait = std::max(stepper_.untilNextStep(), 0.001);
    }
  }
  QuitSignals::clear();  // handled: a later loop in this process starts afresh
  return exitCode_;
}

}  // namespace eng
