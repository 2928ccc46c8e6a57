/*
 * Each test gets a complete app behind one Driver, which moves time on by hand. Input methods
 * convert design coordinates to scene coordinates, hand the event to the app's input and then run
 * a frame, so its effects can be checked as soon as they return. The queries walk the running
 * scene and filter its nodes by what is visible. Log messages and played sounds come back through
 * callbacks that capture the driver, so the app and the log sink must let go of it before its
 * members are destroyed.
 */
#include "support/driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <functional>

#include "engine/input/front_to_back.h"
#include "engine/render/sprite.h"
#include "engine/text/label.h"

namespace test {
namespace {

using namespace eng;

// A sixtieth of a second rounded up to whole nanoseconds: 60 frames add up to 1,000,000,020 ns.
constexpr std::chrono::nanoseconds kFrame{16'666'667};

// The process id keeps test programs running side by side apart, and the counter separates drivers
// within one process. A folder left under the same name by an earlier process is emptied first.
std::filesystem::path freshSaveDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("runner-driver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The resources the tests run on: RUNNER_ROOT (set by the build for every test), else here.
std::filesystem::path resourceRoot() {
  std::string root = systemEnv("RUNNER_ROOT");
  return root.empty() ? std::filesystem::current_path() : std::filesystem::path(root);
}

class BlankGame : public Game {
 public:
  void start(App& app) override { app.director().replaceScene(Node::create<Scene>()); }
};

}  // namespace

// The sink goes in before the app is created, so errors logged during startup already count
// against the test. If creation fails, app_ stays null: step(), texts(), pictures() and frame()
// check for that, while the input methods need a running app.
Driver::Driver(DriverOptions options)
    : saveDir_(options.saveDir ? *options.saveDir : freshSaveDir()), ownsSaveDir_(!options.saveDir) {
  std::error_code made;
  std::filesystem::create_directories(saveDir_, made);
  previousSink_ = setLogSink({.message = [this](LogLevel l, std::string_view t) { onMessage(l, t); },
                              .missingFile = [this](std::string_view p) { onMissing(p); }});
  resetMissingFiles();

  AppOptions o;
  o.platform = options.platform;
  o.dataDir = saveDir_;
  o.windowSize = options.windowPixels;
  o.settingsJson = options.settingsJson;
  auto clock = std::make_unique<FixedClock>(options.wallMs);
  // Taken before ownership moves into the app; the driver keeps only this plain pointer to advance
  // the time.
  clock_ = clock.get();
  std::string error;
  app_ = App::create({.options = std::move(o),
                      .resourceRoot = options.resourceRoot.value_or(resourceRoot()),
                      .headless = true,
                      .seed = options.seed,
                      .clock = std::move(clock),
                      .calendar = std::make_unique<FixedCalendar>(options.utcOffsetMinutes)},
                     &error);
  if (!app_) {
    ADD_FAILURE() << "the app did not start: " << error;
    return;
  }
  app_->textures().setWaitForDecoding(options.waitForPictures);
  app_->audio().setOnPlayed([this](SoundKind kind, std::string_view file) {
    sounds_.push_back({kind, std::string(file)});
  });
  if (options.game) {
    app_->startGame(options.game);
  } else {
    app_->startGame([](App&) { return std::make_unique<BlankGame>(); });
  }
  // This frame counts too: a new driver reports one step taken, and its clock stands one frame
  // past wallMs.
  step();  // the first scene enters
}

// The app goes first, while the sink still points at a live driver, so messages logged during
// shutdown are still checked. The old sink must be back before the members go. Removing the folder
// reports through an error code because a destructor must not throw.
Driver::~Driver() {
  app_.reset();
  setLogSink(previousSink_);
  std::error_code ec;
  if (ownsSaveDir_) std::filesystem::remove_all(saveDir_, ec);
}

// Expected errors are recorded in errors_ as well; expecting one only prevents the test failure.
// The match is by substring, and the expectation must be registered before the message arrives.
void Driver::onMessage(LogLevel level, std::string_view text) {
  if (level != LogLevel::Error) return;
  errors_.emplace_back(text);
  for (auto& e : expectedErrors_)
    if (text.find(e) != std::string_view::npos) return;
  ADD_FAILURE() << "error logged: " << text;
}

// Unlike errors, an expected path must match in full.
void Driver::onMissing(std::string_view path) {
  missing_.emplace_back(path);
  for (auto& e : expectedMissing_)
    if (path == e) return;
  ADD_FAILURE() << "file not found: " << path;
}

void Driver::step(int frames) {
  if (!app_) return;
  for (int i = 0; i < frames; ++i) {
    // The clock moves before the app steps, so the frame's logic sees the new time.
    clock_->advance(kFrame);
    // Thread time, so that other work on a shared machine does not count.
    timespec from{}, to{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &from);
    app_->step();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &to);
    // The nanosecond part may be negative and still sums correctly: from 1 s 900,000,000 ns to 2 s
    // 100,000,000 ns gives 1 s - 800,000,000 ns = 200 ms.
    stepCpu_ += std::chrono::seconds(to.tv_sec - from.tv_sec) + std::chrono::nanoseconds(to.tv_nsec - from.tv_nsec);
    ++steps_;
  }
}

// Rounds to the nearest frame: 0.5 s runs 30 frames, while 0.008 s (0.48 of a frame) runs none.
void Driver::stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

Vec2 Driver::toScene(Vec2 design) const { return design + app_->director().fit().frameOrigin(); }
Vec2 Driver::toDesign(Vec2 scene) const { return scene - app_->director().fit().frameOrigin(); }

void Driver::press(Vec2 design, int finger) {
  app_->input().touchDown(finger, toScene(design));
  step();
}

void Driver::moveTo(Vec2 design, int finger) {
  app_->input().touchMove(finger, toScene(design));
  step();
}

void Driver::release(Vec2 design, int finger) {
  app_->input().touchUp(finger, toScene(design));
  step();
}

void Driver::tap(Vec2 design, int finger) {
  press(design, finger);
  release(design, finger);
}

// Takes frames + 2 steps in total, 12 by default. With 4 frames from x 0 to x 100 the moves land
// on 25, 50, 75 and 100. A count below 1 is raised to 1, so there is at least one move and no
// division by zero.
void Driver::swipe(Vec2 from, Vec2 to, int frames, int finger) {
  press(from, finger);
  frames = std::max(frames, 1);
  for (int i = 1; i <= frames; ++i) moveTo(from + (to - from) * (double(i) / frames), finger);
  release(to, finger);
}

void Driver::keyDown(Key key) {
  app_->input().keyDown(key);
  step();
}

void Driver::keyUp(Key key) {
  app_->input().keyUp(key);
  step();
}

void Driver::type(std::string_view utf8) {
  app_->input().push(TextEvent{std::string(utf8)});
  step();
}

// Unlike the input methods, this runs no frame.
void Driver::resize(int width, int height) { app_->resizeWindow(width, height); }

// Partial overlap with the display is enough, and a node covered by others still counts.
bool Driver::isOnScreen(const Node& node) const {
  if (!isLiveAndVisible(node) || node.displayedOpacity() == 0) return false;
  const Size visible = app_->director().fit().visible;
  Rect box = node.nodeToWorldTransform().applyRect({{0, 0}, node.contentSize()});
  return box.intersects({{0, 0}, visible});
}

// An empty search text matches every label on screen that has text. The returned pointers own
// nothing: the shared handles end with this call, so use them only while the scene still holds the
// nodes.
std::vector<Label*> Driver::texts(std::string_view containing) {
  std::vector<Label*> found;
  Scene* scene = app_ ? app_->director().runningScene() : nullptr;
  if (!scene) return found;
  std::vector<std::shared_ptr<Node>> nodes;
  collectFrontToBack(
      *scene, [](const Node& n) { return dynamic_cast<const Label*>(&n) != nullptr; }, nodes);
  for (auto& n : nodes) {
    auto* label = static_cast<Label*>(n.get());
    if (!isOnScreen(*label) || label->text().empty()) continue;
    if (label->text().find(containing) != std::string::npos) found.push_back(label);
  }
  return found;
}

std::vector<Sprite*> Driver::pictures(std::string_view name) {
  std::vector<Sprite*> found;
  Scene* scene = app_ ? app_->director().runningScene() : nullptr;
  if (!scene || name.empty()) return found;
  // What the name stands for, looked up without loading anything or reporting it missing.
  std::optional<SpriteFrame> frame;
  std::optional<std::string> file;
  if (name.starts_with('#')) {
    frame = app_->spriteFrames().find(name.substr(1));
    if (!frame) return found;
  } else {
    auto full = app_->files().fullPath(name);
    if (!full) return found;
    file = full->string();
  }
  std::vector<std::shared_ptr<Node>> nodes;
  collectFrontToBack(
      *scene, [](const Node& n) { return dynamic_cast<const Sprite*>(&n) != nullptr; }, nodes);
  for (auto& n : nodes) {
    auto* sprite = static_cast<Sprite*>(n.get());
    const auto& shown = sprite->spriteFrame();
    if (!shown || !shown->texture || !isOnScreen(*sprite)) continue;
    // A file matches by texture key alone, whatever part of it the sprite shows. Atlas frames
    // share a texture, so the rectangle's origin has to tell them apart.
    bool same = file ? shown->texture->key() == *file
                     : shown->texture == frame->texture && shown->rect.origin == frame->rect.origin;
    if (same) found.push_back(sprite);
  }
  return found;
}

// Uses the middle of the transformed box rather than the node's position, so the anchor does not
// matter.
Vec2 Driver::designCenter(const Node& node) const {
  Rect box = node.nodeToWorldTransform().applyRect({{0, 0}, node.contentSize()});
  return toDesign({box.midX(), box.midY()});
}

bool Driver::played(std::string_view file) const {
  return std::any_of(sounds_.begin(), sounds_.end(), [&](const PlayedSound& s) { return s.file == file; });
}

// Draws the scene as it stands, without advancing the clock or the logic. Without an app the image
// is empty.
Image Driver::frame() {
  if (!app_) return {};
  // The hidden window's surface keeps the size it was opened with when the window is resized, so
  // a wider or taller frame would be read partly from outside it. An offscreen picture of the
  // display's size holds the whole frame at any size.
  SdlRenderer& r = app_->renderer();
  auto target = r.createTarget(app_->director().fit().visible);
  if (!target) return app_->captureFrame();
  r.beginFrame({0, 0, 0, 255});
  r.pushTarget(*target, {0, 0, 0, 255});
  app_->director().render(r);
  // Read before the target is popped, while it is still the one being drawn to.
  Image image = r.readPixels();
  r.popTarget();
  r.endFrame();
  return image;
}

bool Driver::savePng(const std::filesystem::path& path) { return frame().savePng(path); }

}  // namespace test
