#pragma once
// The running application: the window, the services every floor finds through current(), the
// game, and the loop that feeds input into fixed 1/60 s logic steps and draws once per display
// frame. One process may build and drop many Apps one after another (tests do).
//
// Services, in the order they are made (and dropped in reverse): clock, calendar, the game's and
// the cosmetic random sources, files, the window and its renderer, textures, sprite frames, fonts,
// audio, armatures, frame animations, particle files, the director, text input.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/action/animation_cache.h"
#include "engine/app/app_options.h"
#include "engine/app/fixed_step.h"
#include "engine/app/game.h"
#include "engine/app/window.h"
#include "engine/armature/armature_library.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_router.h"
#include "engine/input/text_input.h"
#include "engine/particle/particle_library.h"
#include "engine/platform/calendar.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/random.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/text/font_cache.h"

union SDL_Event;

namespace eng {

class SdlInput;

struct AppSetup {
  AppOptions options;
  std::filesystem::path resourceRoot;
  // A hidden window; the caller steps and draws (tests, tools). Needs SDL_VIDEODRIVER=offscreen
  // where there is no display.
  bool headless = false;
  std::optional<uint64_t> seed;        // the game's random source; absent: a fresh seed
  std::unique_ptr<Clock> clock;        // absent: the device's
  std::unique_ptr<Calendar> calendar;  // absent: the device's
};

class App {
 public:
  // nullptr when the window cannot be opened; `error` says why in one line.
  static std::unique_ptr<App> create(AppSetup setup, std::string* error);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Makes the game and calls its start().
  void startGame(const GameFactory& factory);
  // The window loop, until the window is closed, a quit signal comes or the game quits.
  // Returns the exit code.
  int run();
  // Ends the loop after the current frame. The game calls it to end itself (logging out).
  void quit(int exitCode = 0);
  // As closing the window: the game hears willClose(), then the loop ends.
  void requestClose();
  bool isQuitting() const { return quitting_; }

  // One logic step: the input queued since the last step, then the director's step. An error that
  // escapes the game's logic ends that step only: it is printed as one block of log lines (a dashed
  // line, the error, an empty line, a dashed line), the player is shown nothing, and the next step
  // runs as usual.
  void step();
  // Handles the window's pending events (resizing, focus, closing) and queues input events,
  // without stepping. run() does this itself.
  void pollEvents();
  // Draws the running scene and presents it.
  void drawFrame();
  // Draws the running scene and reads it back, for screenshots.
  Image captureFrame();
  // Asks the window for a new size; the fit follows at once.
  void resizeWindow(int width, int height);

  const AppOptions& options() const { return options_; }
  PlatformName platform() const { return options_.platform; }
  const std::string& settingsJson() const { return options_.settingsJson; }
  Director& director() { return *director_; }
  Window& window() { return *window_; }
  SdlRenderer& renderer() { return window_->renderer(); }
  FileSystem& files() { return *files_; }
  TextureCache& textures() { return *textures_; }
  SpriteFrameCache& spriteFrames() { return *frames_; }
  FontCache& fonts() { return *fonts_; }
  AudioEngine& audio() { return *audio_; }
  ArmatureLibrary& armatures() { return *armatures_; }
  AnimationCache& animations() { return *animations_; }
  ParticleLibrary& particles() { return *particles_; }
  TextInput& textInput() { return *textInput_; }
  InputQueue& input() { return input_; }
  InputRouter& inputRouter() { return router_; }
  Clock& clock() { return *clock_; }
  Calendar& calendar() { return *calendar_; }
  GameRandom& random() { return *random_; }
  CosmeticRandom& cosmeticRandom() { return *cosmetic_; }
  Game* game() const { return game_.get(); }

 private:
  struct Passkey {};

 public:
  explicit App(Passkey);

 private:
  bool handle(const SDL_Event& event);
  void applyFit();
  void setTextInputActive(bool on, Rect area);
  void waitForEvents(double seconds);

  AppOptions options_;
  bool headless_ = false;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Calendar> calendar_;
  std::unique_ptr<GameRandom> random_;
  std::unique_ptr<CosmeticRandom> cosmetic_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SpriteFrameCache> frames_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<ArmatureLibrary> armatures_;
  std::unique_ptr<AnimationCache> animations_;
  std::unique_ptr<ParticleLibrary> particles_;
  std::unique_ptr<Director> director_;
  std::unique_ptr<TextInput> textInput_;
  InputQueue input_;
  InputRouter router_;
  std::vector<InputEvent> drained_;
  std::unique_ptr<SdlInput> sdlInput_;
  FixedStep stepper_;
  bool minimized_ = false;
  bool quitting_ = false;
  int exitCode_ = 0;
  // Made last, dropped first: its scenes and timers go before the services they use.
  std::unique_ptr<Game> game_;
};

}  // namespace eng
