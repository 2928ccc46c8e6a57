// Measures the whole game as a player meets it: the real screens, stages and stage modules, played
// through the test driver with a simple bot that jumps and attacks. Each mode prints lines of
// "name: figure (goal)" for bench/run.sh to gather.
//
//   first-frame          from the process's start ($BENCH_START_NS) to the first frame drawn
//   stages S...          logic steps, draw calls, memory and file activity over stage runs
//   densest              logic steps over the densest shipped module, laid as a whole stage
//   fps SECONDS          frames a second with every frame drawn (run under Xvfb for the window)
//   title                the title from the start to the hub, frames paced as in a window: the
//                        longest frame
//   screens N            N screen changes, frames paced as in a window: the slowest one, and
//                        node and memory growth
//   endless MINUTES      an endless run kept alive: step time, nodes and memory early and late,
//                        and the speed of play without drawing
//   frames DIR           saves the same frames of the hub and of stage runs as PNGs, to compare
//                        what a change of the renderer or of the packing does to the look

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/render/fill_saving.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/text/font_cache.h"
#include "fight/entities/player_roles.h"
#include "io_watch.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "run/fight_layer.h"
#include "run/run.h"
#include "screens/hub/main_layer.h"
#include "shell/my_app.h"
#include "shell/title_loading_layer.h"
#include "stage/fight_themes.h"
#include "stage/stage_files.h"
#include "support/driver.h"
#include "whole_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// kB from /proc/self/status: "VmRSS" now, "VmHWM" the peak.
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field) + 1);
  return 0;
}
double mb(long kb) { return double(kb) / 1024; }

// Processor time of the whole process (every thread: the GL driver rasterises on its own).
double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

long countNodes(const eng::Node& n) {
  long c = 1;
  for (const auto& child : n.children()) c += countNodes(*child);
  return c;
}

// A file below res/ named from there; anything else as it is.
std::string shortPath(const std::string& path) {
  if (path.empty()) return "(flat colour)";
  const size_t at = path.rfind("/res/");
  return at == std::string::npos ? path : path.substr(at + 5);
}

// Resident memory now and the share of it that held textures take, four bytes a pixel.
std::string memoryNote(const char* where) {
  const eng::TextureCache* textures = eng::TextureCache::current();
  const double texMb = textures ? double(textures->bytes()) / (1 << 20) : 0;
  const size_t count = textures ? textures->count() : 0;
  eng::FontCache* fonts = eng::FontCache::current();
  char text[200];
  std::snprintf(text, sizeof text, "%s: %.1f MB resident, %zu textures holding %.1f MB of pixels, %zu glyphs", where,
                mb(statusKb("VmRSS")), count, texMb, fonts ? fonts->atlas().glyphCount() : size_t{0});
  return text;
}

void figure(const std::string& name, double value, const char* unit, const std::string& goal) {
  std::printf("%-44s %10.3f %-4s (goal %s)\n", (name + ":").c_str(), value, unit, goal.c_str());
  std::fflush(stdout);
}
void note(const std::string& text) {
  std::printf("  %s\n", text.c_str());
  std::fflush(stdout);
}

// Step times in ms.
struct Samples {
  std::vector<double> ms;
  void add(double seconds) { ms.push_back(seconds * 1e3); }
  double mean() const { return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size()); }
  double percentile(double p) const {
    if (ms.empty()) return 0;
    std::vector<double> s = ms;
    size_t k = std::min(s.size() - 1, size_t(p / 100 * double(s.size())));
    std::nth_element(s.begin(), s.begin() + long(k), s.end());
    return s[k];
  }
  double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// The real game in the driver, past the title screen, the tutorial marked done.
class Game {
 public:
  // `paced`: pictures asked for ahead are decoded on the threads as in the game rather than waited
  // for at each step, and frames are meant to be paced (pacedFrame).
  explicit Game(std::optional<game::StageFiles> stages = {}, bool paced = false) {
    test::DriverOptions o;
    o.waitForPictures = !paced;
    o.game = [this, stages](eng::App& engine) {
      auto g = game::makeGame(engine, stages);
      app_ = static_cast<game::MyApp*>(g.get());
      return g;
    };
    driver_ = std::make_unique<test::Driver>(std::move(o));
    // Counted here rather than failing, as the driver would in a test.
    eng::setLogSink({.message =
                         [this](eng::LogLevel level, std::string_view text) {
                           if (level != eng::LogLevel::Error) return;
                           if (errors_.size() < 5) errors_.emplace_back(text);
                           ++errorCount_;
                         },
                     .missingFile =
                         [this](std::string_view path) {
                           if (missing_.size() < 5) missing_.emplace_back(path);
                           ++missingCount_;
                         }});
    if (app_) app_->progress().player().setNewGuidStep(-1);
  }
  ~Game() {
    if (errorCount_ || missingCount_) {
      note("logged errors: " + std::to_string(errorCount_) + ", files not found: " + std::to_string(missingCount_));
      for (auto& e : errors_) note("  error: " + e);
      for (auto& m : missing_) note("  missing: " + m);
    }
  }

  test::Driver& d() { return *driver_; }
  game::MyApp& app() { return *app_; }
  bool ok() const { return app_ != nullptr; }

  template <class T>
  T* running() {
    return dynamic_cast<T*>(app_->getRunningLayer().get());
  }
  game::FightLayer* fight() { return running<game::FightLayer>(); }

  // One step and one frame drawn, then the rest of a 60th of a second waited out, as a window's
  // loop would; the time the step and the frame took.
  double pacedFrame() {
    auto t0 = Clock::now();
    d().step();
    d().app().drawFrame();
    const double took = secondsSince(t0);
    if (took < 1.0 / 60) usleep(useconds_t((1.0 / 60 - took) * 1e6));
    return took;
  }

  bool stepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      d().step();
    }
    return done();
  }
  bool reachHub() {
    // The title screen waits for a tap once it has loaded.
    for (int i = 0; i < 30 && !running<game::MainLayer>(); ++i) {
      if (running<game::TitleLoadingLayer>()) d().tap({640, 360});
      d().step(60);
    }
    if (running<game::MainLayer>()) return true;
    game::Screen* s = app().getRunningLayer().get();
    note(std::string("the hub did not open; running: ") + (s ? typeid(*s).name() : "nothing"));
    return false;
  }
  // Opens a run and steps until play has begun; false when it did not.
  bool startRun(int64_t stage, int64_t kind) {
    app().progress().player().addPower(50);
    app().gotoLayer("FightLayer", game::FightArgs{.selectPoint = stage, .GameType = kind});
    if (!stepUntil([this] { return fight() && fight()->runState(); }, 10)) {
      game::Screen* s = app().getRunningLayer().get();
      note(std::string("no run; running: ") + (s ? typeid(*s).name() : "nothing"));
      return false;
    }
    if (kind != 2) {
      if (!stepUntil([this] { return fight() && fight()->runState() && bool(fight()->runState()->TaskRes); }, 10)) {
        note("no task card");
        return false;
      }
      d().stepSeconds(0.6);
      d().tap({640, 360});
    }
    // A story before the run goes on by taps.
    for (int i = 0; i < 40; ++i) {
      if (fight() && fight()->runState() && fight()->runState()->GameStar) return true;
      d().step(30);
      if (fight() && fight()->runState() && !fight()->runState()->GameStar) d().tap({640, 360});
    }
    note("play did not begin");
    return false;
  }
  bool playing() {
    game::FightLayer* f = fight();
    return f && f->runState() && f->runState()->GameStar && !f->gameIsOver;
  }

  // One frame of play: the bot's keys, then the step, timed.
  double playStep(long frame) {
    eng::InputQueue& in = d().app().input();
    switch (frame % 48) {
      case 0:
        in.keyDown(eng::Key::K);
        break;
      case 3:
        in.keyUp(eng::Key::K);
        break;
      case 16:
        in.keyDown(eng::Key::K);
        break;  // the second jump, near the apex
      case 19:
        in.keyUp(eng::Key::K);
        break;
      case 30:
        in.keyDown(eng::Key::J);
        break;
      case 33:
        in.keyUp(eng::Key::J);
        break;
      default:
        break;
    }
    auto t = Clock::now();
    d().step();
    return secondsSince(t);
  }
  // Draws a frame and returns its draw calls; `textures`, when given, gets the texture of each.
  int drawCalls(std::vector<std::string>* textures = nullptr, std::vector<double>* pixels = nullptr) {
    eng::FillSaving& fill = eng::FillSaving::of(d().app().renderer());
    d().app().renderer().traceDrawCalls(textures);
    fill.traceDrawCalls(pixels);
    d().app().drawFrame();
    d().app().renderer().traceDrawCalls(nullptr);
    fill.traceDrawCalls(nullptr);
    return d().app().renderer().stats().drawCalls;
  }
  // The pixels the frame drawn last filled.
  double shadedPixels() { return eng::FillSaving::of(d().app().renderer()).shadedPixels(); }
  // The pixels the same frame fills when every picture is drawn whole and blended.
  double plainShadedPixels() {
    eng::FillSaving& fill = eng::FillSaving::of(d().app().renderer());
    fill.setOn(false);
    d().app().drawFrame();
    fill.setOn(true);
    return fill.shadedPixels();
  }
  // Screens' worth of pixels: shaded pixels over the frame's own.
  double screens(double pixels) {
    const eng::Size px = d().app().renderer().outputPixels();
    return pixels / (px.width * px.height);
  }
  long nodes() {
    eng::Scene* s = d().director().runningScene();
    return s ? countNodes(*s) : 0;
  }

 private:
  game::MyApp* app_ = nullptr;
  std::unique_ptr<test::Driver> driver_;
  std::vector<std::string> errors_, missing_;
  long errorCount_ = 0, missingCount_ = 0;
};

// What stage runs show.
struct RunFigures {
  Samples steps;
  std::vector<int> drawCalls;
  Samples shaded, plainShaded;            // screens filled a frame, saving fill and drawing plainly
  std::vector<std::string> busiestFrame;  // the texture of each draw call of the frame with most
  std::vector<double> busiestPixels;      // and the pixels each filled
  std::set<std::string> drawn;            // every texture drawn in the frames sampled
  long opens = 0, pictures = 0;
  std::vector<std::string> opened;
  long frames = 0;
};

// Plays a run until it ends or `seconds` of play have passed.
void playRun(Game& g, RunFigures& out, double seconds, bool keepAlive = false) {
  bench::startKeepingNames();
  for (long frame = 0; frame < long(seconds * 60) && g.playing(); ++frame) {
    if (keepAlive)
      if (game::PlayerRoles* h = g.fight()->hero()) h->HpVal = std::max(h->HpVal, 5.0);
    bench::IoCounts before = bench::ioCounts();
    out.steps.add(g.playStep(frame));
    bench::IoCounts after = bench::ioCounts();
    out.opens += after.opens - before.opens;
    out.pictures += after.pictures - before.pictures;
    if (frame % 30 == 29 && g.playing()) {
      std::vector<std::string> textures;
      std::vector<double> pixels;
      out.drawCalls.push_back(g.drawCalls(&textures, &pixels));
      // Samples keeps milliseconds from seconds: screens are kept as they are.
      out.shaded.ms.push_back(g.screens(g.shadedPixels()));
      out.plainShaded.ms.push_back(g.screens(g.plainShadedPixels()));
      out.drawn.insert(textures.begin(), textures.end());
      if (textures.size() > out.busiestFrame.size()) {
        out.busiestFrame = std::move(textures);
        out.busiestPixels = std::move(pixels);
      }
    }
    ++out.frames;
  }
  for (auto& n : bench::stopKeepingNames())
    if (out.opened.size() < 10) out.opened.push_back(n);
}

void printRunFigures(const std::string& what, const RunFigures& r) {
  figure(what + " logic step mean", r.steps.mean(), "ms", "0.5 ms");
  figure(what + " logic step p99", r.steps.percentile(99), "ms", "2 ms");
  figure(what + " logic step max", r.steps.max(), "ms", "-");
  note(std::to_string(r.frames) + " steps of play");
}

int firstFrame() {
  const char* start = std::getenv("BENCH_START_NS");
  auto inProcess = Clock::now();
  Game g;
  if (!g.ok()) return 1;
  eng::Image shot = g.d().app().captureFrame();  // read back: the frame is really drawn
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const double since = start ? (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - std::atof(start)) / 1e9 : 0;
  if (start) figure("launch to first frame", since, "s", "0.3 s");
  figure("  of which in the program (app, game, frame)", secondsSince(inProcess), "s", "-");
  note("first frame " + std::to_string(shot.width) + "x" + std::to_string(shot.height));
  return 0;
}

int stages(const std::vector<int64_t>& list) {
  Game g;
  if (!g.ok() || !g.reachHub()) return 1;
  RunFigures all;
  for (int64_t s : list) {
    if (!g.startRun(s, 1)) {
      note("stage " + std::to_string(s) + ": the run did not start");
      continue;
    }
    RunFigures one;
    playRun(g, one, 90, true);
    note("stage " + std::to_string(s) + ": " + std::to_string(one.frames) + " steps, mean " +
         std::to_string(one.steps.mean()) + " ms, p99 " + std::to_string(one.steps.percentile(99)) +
         " ms, draw calls max " +
         std::to_string(one.drawCalls.empty() ? 0 : *std::max_element(one.drawCalls.begin(), one.drawCalls.end())));
    all.steps.ms.insert(all.steps.ms.end(), one.steps.ms.begin(), one.steps.ms.end());
    all.drawCalls.insert(all.drawCalls.end(), one.drawCalls.begin(), one.drawCalls.end());
    all.shaded.ms.insert(all.shaded.ms.end(), one.shaded.ms.begin(), one.shaded.ms.end());
    all.plainShaded.ms.insert(all.plainShaded.ms.end(), one.plainShaded.ms.begin(), one.plainShaded.ms.end());
    if (one.busiestFrame.size() > all.busiestFrame.size()) {
      all.busiestFrame = std::move(one.busiestFrame);
      all.busiestPixels = std::move(one.busiestPixels);
    }
    all.drawn.insert(one.drawn.begin(), one.drawn.end());
    all.opens += one.opens, all.pictures += one.pictures, all.frames += one.frames;
    for (auto& n : one.opened)
      if (all.opened.size() < 10) all.opened.push_back(n);
    note(memoryNote("  at its end") + ", peak " + std::to_string(long(mb(statusKb("VmHWM")))) + " MB");
    g.app().gotoLayer("MainLayer");
    g.reachHub();
    g.d().step(30);
    note(memoryNote("  back at the hub"));
  }
  printRunFigures("stage runs", all);
  if (!all.drawCalls.empty()) {
    figure("draw calls in a frame of a run (max)", *std::max_element(all.drawCalls.begin(), all.drawCalls.end()), "",
           "40");
    figure("draw calls in a frame of a run (mean)",
           std::accumulate(all.drawCalls.begin(), all.drawCalls.end(), 0.0) / double(all.drawCalls.size()), "", "40");
    figure("screens of pixels filled a frame of a run (mean)", all.shaded.mean(), "", "-");
    figure("  (max)", all.shaded.max(), "", "-");
    figure("  drawn plainly, the same frames (mean)", all.plainShaded.mean(), "", "-");
    figure("  saving against plain", all.shaded.mean() / all.plainShaded.mean(), "", "0.5");
    note("the busiest frame's draw calls, in order, by texture, with the screens of pixels each filled:");
    for (size_t i = 0; i < all.busiestFrame.size(); ++i) {
      char share[32];
      std::snprintf(share, sizeof share, "%.3f  ",
                    i < all.busiestPixels.size() ? g.screens(all.busiestPixels[i]) : 0.0);
      note("  " + std::string(share) + shortPath(all.busiestFrame[i]));
    }
    std::string drawn;
    for (const auto& t : all.drawn) drawn += " " + shortPath(t);
    note("textures drawn in the frames sampled:" + drawn);
  }
  figure("files opened while a stage scrolls", double(all.opens), "", "none");
  figure("pictures decoded while a stage scrolls", double(all.pictures), "", "none");
  for (auto& n : all.opened) note("opened: " + n);
  figure("peak memory (stage runs, offscreen GL)", mb(statusKb("VmHWM")), "MB", "250 MB");
  return 0;
}

int densest() {
  const char* root = std::getenv("RUNNER_ROOT");
  if (!root) return 1;
  const std::filesystem::path stagesDir = std::filesystem::path(root) / "res" / "stages";
  std::ifstream in(stagesDir / "GuanKaUserDefineModel.txt");
  std::stringstream text;
  text << in.rdbuf();
  game::ModuleTable table;
  if (auto e = game::parseModuleTable(text.str(), "GuanKaUserDefineModel.txt", table)) {
    note("cannot read the module table: " + *e);
    return 1;
  }
  // Most elements per ground piece, among modules of at least 10 pieces.
  int64_t best = 0;
  double density = 0;
  for (const auto& [id, m] : table) {
    if (m.ground.size() < 10) continue;
    double d = double(m.elements.size()) / double(m.ground.size());
    if (d > density) best = id, density = d;
  }
  // Stage 2 lays module 3 alone: it becomes the densest module.
  constexpr int64_t kStage = 2, kModule = 3;
  note("densest module " + std::to_string(best) + ": " + std::to_string(table[best].elements.size()) + " elements on " +
       std::to_string(table[best].ground.size()) + " ground pieces, laid as stage 2");
  table[kModule] = table[best];
  const auto folder = std::filesystem::temp_directory_path() / ("runner-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "GuanKaUserDefineModel.txt") << game::writeModuleTable(table);
  RunFigures r;
  {
    Game g(game::StageFiles{.editorTable = folder / "GuanKaUserDefineModel.txt",
                            .coinPatterns = stagesDir / "CoinTypeDefine.txt",
                            .libraryDir = folder});
    if (g.ok() && g.reachHub())
      for (int i = 0; i < 4 && r.frames < 3600; ++i) {
        if (!g.startRun(kStage, 1)) break;
        playRun(g, r, 60 - double(r.frames) / 60, true);
        g.app().gotoLayer("MainLayer");
        g.reachHub();
      }
  }
  std::filesystem::remove_all(folder);
  printRunFigures("densest module", r);
  return 0;
}

int fps(double seconds) {
  Game g;
  if (!g.ok() || !g.reachHub()) return 1;
  g.d().step(30);
  const std::string atHub = memoryNote("at the hub");
  const double peakAtHub = mb(statusKb("VmHWM"));
  if (!g.startRun(1, 1)) return 1;
  long frames = 0;
  auto t = Clock::now();
  const double cpu = processCpuSeconds();
  Samples draw;
  while (secondsSince(t) < seconds && g.playing()) {
    g.playStep(frames);
    auto t0 = Clock::now();
    g.d().app().drawFrame();
    draw.add(secondsSince(t0));
    ++frames;
  }
  const double wall = secondsSince(t);
  figure("frame rate in a run, 1280x720, every frame drawn", double(frames) / wall, "fps", "60");
  figure("  draw and present a frame, mean", draw.mean(), "ms", "-");
  figure("  draw and present a frame, p99", draw.percentile(99), "ms", "-");
  figure("  CPU a frame, whole process", (processCpuSeconds() - cpu) * 1e3 / double(std::max(frames, 1L)), "ms", "-");
  // What the rasteriser costs beneath the game: a frame of the stage's far backdrop alone, and a
  // frame of nothing (the clear and the present).
  eng::SdlRenderer& r = g.d().app().renderer();
  const auto& pictures = game::fightTheme(1).Fight_BackView_Pic.bg1.tile.p;
  const auto* many = std::get_if<std::vector<std::string>>(&pictures);
  auto backdrop = eng::Sprite::create(many ? (many->empty() ? "" : many->front()) : std::get<std::string>(pictures));
  backdrop->setAnchorPoint({0, 0});
  const eng::Size frame = g.d().director().fit().visible;
  backdrop->setScaleX(frame.width / std::max(1.0, backdrop->contentSize().width));
  backdrop->setScaleY(frame.height / std::max(1.0, backdrop->contentSize().height));
  for (bool withBackdrop : {true, false}) {
    const double before = processCpuSeconds();
    const int kFrames = 300;
    for (int i = 0; i < kFrames; ++i) {
      r.beginFrame({0, 0, 0, 255});
      if (withBackdrop) backdrop->visit(r, {});
      r.endFrame();
    }
    figure(withBackdrop ? "  CPU a frame of the far backdrop alone" : "  CPU a frame of nothing (clear, present)",
           (processCpuSeconds() - before) * 1e3 / kFrames, "ms", "-");
  }
  figure("peak memory in a run (with this GL)", mb(statusKb("VmHWM")), "MB", "250 MB");
  note(atHub + ", peak before the run " + std::to_string(long(peakAtHub)) + " MB");
  note(memoryNote("in the run"));
  return 0;
}

struct Change {
  const char* name;
  game::ScreenArg arg;
};

int screens(int count) {
  Game g({}, true);
  if (!g.ok() || !g.reachHub()) return 1;
  const std::vector<Change> cycle = {{"TaskLayer", {}},       {"RankLayer", {}},
                                     {"PetLayer", {}},        {"RolesUpLvLayer", game::HeroUpArgs{}},
                                     {"CopyMapLayer", {}},    {"StartCopyLayer", int64_t{100001}},
                                     {"GameSetLayer", {}},    {"HelpLayer", {}},
                                     {"ActiveLayer", {}},     {"RechargeLayer", {}},
                                     {"SelectRolesLayer", {}}};
  struct Slowest {
    double ms = 0;
    std::string name;
  } slowest;
  long nodesEarly = 0, kbEarly = 0;
  std::string early;
  for (int i = 0; i < count; ++i) {
    // Every other change is back to the hub.
    const bool toHub = i % 2 == 1;
    const Change& c = toHub ? Change{"MainLayer", {}} : cycle[size_t(i / 2) % cycle.size()];
    const game::Screen* before = g.app().getRunningLayer().get();
    auto t = Clock::now();
    g.app().gotoLayer(c.name, c.arg);
    // The change itself belongs to the frame that follows it.
    double worst = secondsSince(t) + g.pacedFrame();
    for (int f = 1; f < 120; ++f) {
      worst = std::max(worst, g.pacedFrame());
      if (g.app().getRunningLayer().get() != before && f >= 1) break;
    }
    // A player looks at a screen for a while before the next change; a third of a second here.
    for (int f = 0; f < 20; ++f) worst = std::max(worst, g.pacedFrame());
    if (worst * 1e3 > slowest.ms) slowest = {worst * 1e3, c.name};
    if (toHub && i == 2 * int(cycle.size()) + 1) {
      nodesEarly = g.nodes(), kbEarly = statusKb("VmRSS");
      early = memoryNote("early");
    }
  }
  if (!g.running<game::MainLayer>()) g.reachHub();
  g.d().step(10);
  figure("slowest screen change (longest frame)", slowest.ms, "ms", "50 ms");
  note("into " + slowest.name);
  figure("node growth over the screen changes", double(g.nodes() - nodesEarly), "", "none");
  figure("memory growth over the screen changes", mb(statusKb("VmRSS") - kbEarly), "MB", "none");
  note("measured at the hub after " + std::to_string(2 * cycle.size() + 2) + " and after " + std::to_string(count) +
       " changes");
  note(early + "; " + memoryNote("late"));
  return 0;
}

// The title as a player meets it, in frames paced at 60 a second: the cover, the login, the nine
// loading steps, the logo, the tap and the change into the hub.
int title() {
  Game g({}, true);
  if (!g.ok()) return 1;
  double worst = 0;
  std::string worstAt;
  std::vector<std::pair<double, std::string>> slow;  // frames over 33 ms
  int frames = 0;
  for (; frames < 60 * 20 && !g.running<game::MainLayer>(); ++frames) {
    auto* t = g.running<game::TitleLoadingLayer>();
    if (t && t->takesTaps()) g.d().app().input().touchDown(0, g.d().toScene({640, 360}));
    const std::string at = !t                     ? "the change into the hub"
                           : t->StepAllNum() == 0 ? "the cover"
                           : t->loadNum() < 100   ? "loading step " + std::to_string(t->StepAllNum())
                                                  : "the logo";
    const double took = g.pacedFrame();
    if (t && t->takesTaps()) g.d().app().input().touchUp(0, g.d().toScene({640, 360}));
    // The first frames compile the GL driver's shaders: that is the launch's figure.
    if (frames >= 2 && took > worst) worst = took, worstAt = at;
    if (frames >= 2 && took > 0.033) slow.emplace_back(took * 1e3, at + " (frame " + std::to_string(frames) + ")");
  }
  for (int f = 0; f < 30; ++f) worst = std::max(worst, g.pacedFrame());
  if (!g.running<game::MainLayer>()) {
    note("the hub did not open");
    return 1;
  }
  figure("longest frame, title to the hub", worst * 1e3, "ms", "33 ms");
  note("in " + worstAt + ", over " + std::to_string(frames) + " frames; " + memoryNote("at the hub"));
  for (const auto& [ms, where] : slow) note(std::to_string(long(ms)) + " ms in " + where);
  return 0;
}

int endless(double minutes) {
  Game g;
  if (!g.ok() || !g.reachHub() || !g.startRun(100001, 2)) return 1;
  Samples steps;
  long nodes2 = 0, kb2 = 0, nodesEnd = 0, kbEnd = 0;
  long frame = 0, revives = 0;
  auto wall = Clock::now();
  double stepSeconds = 0;
  const long total = long(minutes * 3600);
  for (; frame < total; ++frame) {
    game::FightLayer* f = g.fight();
    if (!f || !f->runState()) break;
    // Revives never run out, so that the run goes on for as long as asked.
    if (f->state().chances.EndLessSaveNum) f->state().chances.EndLessSaveNum = 3;
    if (eng::Node* mask = f->state().reviveMask.get(); mask && mask->isVisible()) {
      game::PlayerInfoLogic::getInstance().addDiamonds(100);
      g.d().tap({640 + 140, 360 - 270 + 100});
      ++revives;
      continue;
    }
    if (game::PlayerRoles* h = f->hero()) h->HpVal = std::max(h->HpVal, 5.0);
    double s = g.playStep(frame);
    stepSeconds += s;
    steps.add(s);
    if (frame == 7200) nodes2 = g.nodes(), kb2 = statusKb("VmRSS");
    if (frame % 600 == 0) nodesEnd = g.nodes(), kbEnd = statusKb("VmRSS");
  }
  auto minuteMean = [&](size_t from) {
    Samples m;
    if (from < steps.ms.size())
      m.ms.assign(steps.ms.begin() + long(from), steps.ms.begin() + long(std::min(steps.ms.size(), from + 3600)));
    return m;
  };
  Samples early = minuteMean(3600), late = minuteMean(steps.ms.size() > 3600 ? steps.ms.size() - 3600 : 0);
  const double wallSeconds = secondsSince(wall);
  const double played = double(frame) / 60;
  note("played " + std::to_string(played / 60) + " min of " + std::to_string(minutes) + ", " + std::to_string(revives) +
       " revives, " + (g.fight() ? "still running" : "the run ended"));
  figure("endless step mean, minute 2", early.mean(), "ms", "-");
  figure("endless step mean, last minute", late.mean(), "ms", "within 10 % of minute 2");
  figure("endless step p99, last minute", late.percentile(99), "ms", "2 ms");
  figure("endless node count, minute 2", double(nodes2), "", "-");
  figure("endless node count, last sample", double(nodesEnd), "", "within 10 % of minute 2");
  figure("endless memory, minute 2", mb(kb2), "MB", "-");
  figure("endless memory, last sample", mb(kbEnd), "MB", "within 10 % of minute 2");
  figure("speed without a window (game time / wall time)", played / wallSeconds, "x", "100 x");
  note("steps alone: " + std::to_string(played / stepSeconds) + " x real time");
  return 0;
}

// The same seed and keys give the same frames, so two builds can be compared picture by picture.
int frames(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  Game g;
  if (!g.ok() || !g.reachHub()) return 1;
  g.d().step(30);
  auto shot = [&](const std::string& name) {
    const eng::Image image = g.d().app().captureFrame();
    if (!image.savePng(dir / (name + ".png"))) note("cannot write " + name);
  };
  shot("hub");
  for (int64_t stage : {1, 10, 50}) {
    if (!g.startRun(stage, 1)) continue;
    for (long frame = 0; frame <= 600 && g.playing(); ++frame) {
      if (game::PlayerRoles* h = g.fight()->hero()) h->HpVal = std::max(h->HpVal, 5.0);
      g.playStep(frame);
      if (frame % 150 == 0) shot("stage" + std::to_string(stage) + "-" + std::to_string(frame));
    }
    g.app().gotoLayer("MainLayer");
    g.reachHub();
  }
  note("frames in " + dir.string());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(
        stderr,
        "usage: %s first-frame | stages S... | densest | fps S | title | screens N | endless MIN | frames DIR\n",
        argv[0]);
    return 2;
  }
  const std::string& mode = args[0];
  auto number = [&](double fallback) { return args.size() > 1 ? std::atof(args[1].c_str()) : fallback; };
  if (mode == "first-frame") return firstFrame();
  if (mode == "stages") {
    std::vector<int64_t> list;
    for (size_t i = 1; i < args.size(); ++i) list.push_back(std::atoll(args[i].c_str()));
    if (list.empty()) list = {1, 10, 20, 30, 40, 50, 60};
    return stages(list);
  }
  if (mode == "densest") return densest();
  if (mode == "fps") return fps(number(20));
  if (mode == "screens") return screens(int(number(200)));
  if (mode == "title") return title();
  if (mode == "endless") return endless(number(30));
  if (mode == "frames" && args.size() > 1) return frames(args[1]);
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}
