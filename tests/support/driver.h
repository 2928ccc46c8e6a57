#pragma once
// Runs the real app in-process, in a hidden window, for tests: a fixed seed, date and platform, a
// fresh or given save folder, and input sent at design coordinates (the 1280 x 720 frame) through the same
// queue and touch dispatch as a player's. Every logged error and every file not found fails the
// running test, unless the test said it expects it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/render/image.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace test {

struct DriverOptions {
  uint64_t seed = 1;
  // The wall clock at start: 2024-06-01 10:00 in UTC+8 unless a test sets another.
  int64_t wallMs = 1717207200000;
  int utcOffsetMinutes = 8 * 60;
  eng::PlatformName platform = eng::PlatformName::Android;
  eng::Size windowPixels{1280, 720};
  std::string settingsJson = "{}";
  // The folder holding res/; absent: $RUNNER_ROOT, which the build sets for every test.
  std::optional<std::filesystem::path> resourceRoot;
  // The player's data folder, made if missing and kept afterwards, so that a test can start from a
  // save of its own or play a second game on the first one's; absent: a fresh folder, removed
  // afterwards.
  std::optional<std::filesystem::path> saveDir;
  // The game to run; without one the driver holds a bare app with an empty scene.
  eng::GameFactory game;
  // Every step ends with the pictures asked for ahead decoded and uploaded, so that what the
  // texture cache holds does not depend on the decoding threads; benchmarks that time frames
  // turn it off to decode as the game does.
  bool waitForPictures = true;
};

struct PlayedSound {
  eng::SoundKind kind;
  std::string file;
};

class Driver {
 public:
  explicit Driver(DriverOptions options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  eng::App& app() { return *app_; }
  eng::Director& director() { return app_->director(); }
  eng::FixedClock& clock() { return *clock_; }
  const std::filesystem::path& saveDir() const { return saveDir_; }

  // ---- time: each frame is one logic step of 1/60 s, and the clock moves with it ----
  void step(int frames = 1);
  void stepSeconds(double seconds);
  // The processor time this thread has spent in the app's own steps so far (input and logic, not
  // what the test does between them), and how many steps that was.
  std::chrono::nanoseconds stepCpuTime() const { return stepCpu_; }
  long stepsTaken() const { return steps_; }

  // ---- input, at design coordinates ----
  eng::Vec2 toScene(eng::Vec2 design) const;
  eng::Vec2 toDesign(eng::Vec2 scene) const;
  // Down in one frame, up in the next.
  void tap(eng::Vec2 design, int finger = 0);
  void press(eng::Vec2 design, int finger = 0);    // down, then one frame
  void moveTo(eng::Vec2 design, int finger = 0);   // a move, then one frame
  void release(eng::Vec2 design, int finger = 0);  // up, then one frame
  // Down at `from`, `frames` evenly spaced moves (one a frame) ending at `to`, then up.
  void swipe(eng::Vec2 from, eng::Vec2 to, int frames = 10, int finger = 0);
  void keyDown(eng::Key key);  // then one frame
  void keyUp(eng::Key key);    // then one frame
  void pressKey(eng::Key key) { keyDown(key), keyUp(key); }
  void type(std::string_view utf8);  // committed text, then one frame
  // Resizes the window (in pixels); the fit follows.
  void resize(int width, int height);

  // ---- what is on screen: running, visible in the tree, not fully transparent, inside the display ----
  std::vector<eng::Label*> texts(std::string_view containing = {});
  bool seesText(std::string_view containing) { return !texts(containing).empty(); }
  // Sprites showing a picture by its name as the game asks for it: a file ("Ui/x.png") or an
  // atlas frame ("#Thing/Thing0001.png").
  std::vector<eng::Sprite*> pictures(std::string_view name);
  bool seesPicture(std::string_view name) { return !pictures(name).empty(); }
  // The centre of a node's box in design coordinates, to tap what was found.
  eng::Vec2 designCenter(const eng::Node& node) const;

  // ---- what happened ----
  const std::vector<PlayedSound>& sounds() const { return sounds_; }
  bool played(std::string_view file) const;
  void clearSounds() { sounds_.clear(); }
  const std::vector<std::string>& missingFiles() const { return missing_; }
  const std::vector<std::string>& errors() const { return errors_; }
  // From now on, a missing file of this name, or an error containing this text, is no failure.
  void expectMissingFile(std::string path) { expectedMissing_.push_back(std::move(path)); }
  void expectError(std::string containing) { expectedErrors_.push_back(std::move(containing)); }

  // ---- pictures of the frame ----
  eng::Image frame();
  // Draws the frame and writes it as a PNG; false when that failed.
  bool savePng(const std::filesystem::path& path);

 private:
  void onMessage(eng::LogLevel level, std::string_view text);
  void onMissing(std::string_view path);
  bool isOnScreen(const eng::Node& node) const;

  std::filesystem::path saveDir_;
  bool ownsSaveDir_ = true;
  eng::FixedClock* clock_ = nullptr;
  std::chrono::nanoseconds stepCpu_{0};
  long steps_ = 0;
  std::unique_ptr<eng::App> app_;
  eng::LogSink previousSink_;
  std::vector<PlayedSound> sounds_;
  std::vector<std::string> missing_;
  std::vector<std::string> errors_;
  std::vector<std::string> expectedMissing_;
  std::vector<std::string> expectedErrors_;
};

}  // namespace test
