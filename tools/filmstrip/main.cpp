// filmstrip <res-root> <armature-file> <movement> <out.png> [--frames N]
//
// Draws N evenly spaced poses of a movement side by side on a checker background: the first and
// last pose of a play-once movement, one loop's worth of a looping one. <res-root> is the folder
// that holds res/ (the build folder); the armature file is named as the game registers it
// ("Animation/Enemy/shibie1"). Runs without a display. Exits 1, saying why, when the file is bad
// or a picture is missing.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_file.h"
#include "engine/armature/armature_library.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace {

using namespace eng;

// Blank space on each side of the figure within its cell, and below it the side of one checker
// square.
constexpr double kMargin = 16;
constexpr double kSquare = 16;
// The error text in parse spells this limit out as 64, so the two have to change together.
constexpr int kMostFrames = 64;

struct Options {
  std::filesystem::path root;
  std::string armature;
  std::string movement;
  std::filesystem::path out;
  int frames = 8;
};

// Returns 2, which sets a wrong command line apart from the 1 of a failed run.
int usage(const char* why) {
  std::fprintf(stderr, "filmstrip: %s\nusage: filmstrip <res-root> <armature-file> <movement> <out.png> [--frames N]\n",
               why);
  return 2;
}

// "build/res/Animation/Enemy/x.arm" and "Animation/Enemy/x" both name "Animation/Enemy/x".
std::string registeredName(std::string path) {
  // Cuts only where "res/" begins a folder name: "build/res/Animation/x" becomes "Animation/x",
  // while "myres/x" stays whole.
  if (auto at = path.rfind("res/"); at != std::string::npos && (at == 0 || path[at - 1] == '/'))
    path = path.substr(at + 4);
  return path;
}

// Learns where the figure reaches, without drawing.
class MeasuringRenderer final : public Renderer {
 public:
  Rect bounds() const { return any_ ? Rect{{x0_, y0_}, {x1_ - x0_, y1_ - y0_}} : Rect{}; }
  void drawTriangles(const Texture*, std::span<const Vertex> v, std::span<const uint16_t>, BlendFunc) override {
    for (const Vertex& p : v) {
      // The first vertex is taken as it is. Comparing it with the initial 0 would stretch the box
      // to the origin, so a figure from 100 to 150 would seem to start at 0.
      x0_ = any_ ? std::min(x0_, double(p.x)) : p.x;
      y0_ = any_ ? std::min(y0_, double(p.y)) : p.y;
      x1_ = any_ ? std::max(x1_, double(p.x)) : p.x;
      y1_ = any_ ? std::max(y1_, double(p.y)) : p.y;
      any_ = true;
    }
  }
  // Clips are ignored, so the box also takes in vertices that a clip would cut away.
  void pushClip(const Rect&) override {}
  void popClip() override {}
  std::unique_ptr<RenderTarget> createTarget(Size) override { return nullptr; }
  void pushTarget(RenderTarget&, Color4B) override {}
  void popTarget() override {}
  void* createBackendTexture(const uint8_t*, int, int) override { return nullptr; }
  void destroyBackendTexture(void*) override {}
  void beginFrame(Color4B) override {}
  void endFrame() override {}
  RenderStats stats() const override { return {}; }

 private:
  bool any_ = false;
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

// Light and dark squares behind the poses, and a line between one frame and the next.
class StripBackground final : public Node {
 public:
  StripBackground(int frames, Size cell) : frames_(frames), cell_(cell) {}

  void draw(Renderer& r, const DrawState& state) override {
    const double width = frames_ * cell_.width;
    quad(r, state, {{0, 0}, {width, cell_.height}}, {236, 236, 236, 255});
    // Paints only the squares whose column and row add up to an odd number; the rest show the
    // light base beneath. Squares at the right and bottom edges are cut so that nothing passes the
    // strip.
    for (double y = 0; y < cell_.height; y += kSquare)
      for (double x = 0; x < width; x += kSquare)
        if ((static_cast<int>(x / kSquare) + static_cast<int>(y / kSquare)) % 2)
          quad(r, state, {{x, y}, {std::min(kSquare, width - x), std::min(kSquare, cell_.height - y)}},
               {204, 204, 204, 255});
    // Each line is 2 wide and centred on the border between two cells, so n frames get n - 1
    // lines.
    for (int i = 1; i < frames_; ++i) quad(r, state, {{i * cell_.width - 1, 0}, {2, cell_.height}}, {96, 96, 96, 255});
    flush(r);
  }

 private:
  void quad(Renderer& r, const DrawState& state, const Rect& rect, Color4B color) {
    // Indices are 16 bits wide, so a batch has to stay below 65536 vertices. The flush must come
    // before base is read, since it starts the numbering again at 0.
    if (vertices_.size() + 4 > 60000) flush(r);
    const auto base = static_cast<uint16_t>(vertices_.size());
    const Vec2 corners[4] = {
        {rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.minX(), rect.maxY()}, {rect.maxX(), rect.maxY()}};
    for (Vec2 c : corners) {
      // Vertices go to the renderer in world coordinates, so the node's transform is applied here.
      Vec2 p = state.world.apply(c);
      vertices_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 0, 0, color});
    }
    for (uint16_t i : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<uint16_t>(base + i));
  }
  void flush(Renderer& r) {
    if (!vertices_.empty()) r.drawTriangles(nullptr, vertices_, indices_, BlendFunc::alpha());
    vertices_.clear();
    indices_.clear();
  }

  int frames_;
  Size cell_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

// Gives no options on a bad command line, with status already set to the exit code; on success
// status is left alone.
std::optional<Options> parse(int argc, char** argv, int& status) {
  Options o;
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames") {
      if (i + 1 >= argc) return status = usage("--frames needs a number"), std::nullopt;
      std::string n = argv[++i];
      // The whole text must be used up, so "8x" is refused as well as "x" and numbers too large
      // for an int.
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), o.frames);
      if (ec != std::errc{} || end != n.data() + n.size() || o.frames < 1 || o.frames > kMostFrames)
        return status = usage("--frames takes a whole number from 1 to 64"), std::nullopt;
    } else {
      plain.push_back(a);
    }
  }
  // An unknown option is counted as a plain argument, so a mistyped "--frame 5" ends here with six
  // instead of four.
  if (plain.size() != 4) return status = usage("four arguments are needed"), std::nullopt;
  o.root = plain[0];
  o.armature = registeredName(plain[1]);
  o.movement = plain[2];
  o.out = plain[3];
  return o;
}

// Checks the file, poses the armature once per frame, measures all poses together, and only then
// sizes the cells and draws the strip.
int run(const Options& o) {
  if (!std::filesystem::is_directory(o.root / "res")) {
    std::fprintf(stderr, "filmstrip: %s holds no res/ folder\n", o.root.string().c_str());
    return 1;
  }
  int problems = 0;
  // Set before anything is loaded so that load errors are counted too. Warnings are printed but
  // not counted; errors are both.
  setLogSink({[&](LogLevel level, std::string_view text) {
                if (level == LogLevel::Info) return;
                if (level == LogLevel::Error) ++problems;
                std::fprintf(stderr, "filmstrip: %.*s\n", static_cast<int>(text.size()), text.data());
              },
              [&](std::string_view) { ++problems; }});

  FileSystem files(o.root, std::filesystem::temp_directory_path());
  files.addSearchPath("res/");
  files.addSearchPath("res/pic");
  if (auto bad = validateArmatureFile(files, o.armature)) {
    std::fprintf(stderr, "filmstrip: %s\n", bad->message().c_str());
    return 1;
  }

  std::string why;
  // The 64 x 64 size does not limit the strip, which is drawn into a target of its own size
  // further down.
  auto renderer = SdlRenderer::createHidden(64, 64, &why);
  if (!renderer) {
    std::fprintf(stderr, "filmstrip: %s\n", why.c_str());
    return 1;
  }
  // The caches are given raw pointers, frames to textures and textures to the renderer. Declared
  // in this order they are destroyed in reverse, each before the thing it points to.
  TextureCache textures(renderer.get());
  SpriteFrameCache frames(&textures);
  ArmatureLibrary library;
  Director director;
  if (!library.registerFile(o.armature)) return 1;
  auto data = library.find(armatureNameOf(o.armature));
  const MovementData* movement = data ? data->findMovement(o.movement) : nullptr;
  if (!movement) {
    std::string names;
    for (auto& [name, m] : data->movements) names += " " + name;
    std::fprintf(stderr, "filmstrip: %s has no movement '%s'; it has:%s\n", data->file.c_str(), o.movement.c_str(),
                 names.c_str());
    return 1;
  }

  // Each pose is its own armature, sent to its moment by one step at its own speed.
  auto scene = Node::create<Scene>();
  std::vector<std::shared_ptr<Armature>> poses;
  // A play-once movement needs its last pose at the very end, so 8 poses have 7 spans between
  // them. In a loop the end is the start again, so 8 poses use 8 spans. The minimum of 1 avoids
  // dividing by zero for a single pose.
  const int spans = movement->loop ? o.frames : std::max(1, o.frames - 1);
  for (int i = 0; i < o.frames; ++i) {
    auto a = Armature::create(data->name);
    a->play(o.movement);
    // One step at this speed moves the pose by duration * i / spans: for 1.4 s played once in 8
    // poses, pose 3 lands at 1.4 * 3 / 7 = 0.6 s.
    a->setSpeedScale(movement->duration * i / spans / Director::kStep);
    scene->addChild(a);
    poses.push_back(a);
  }
  director.replaceScene(scene);
  // Exactly one step; a second would carry each pose on to twice its moment.
  director.step();

  // No pose has been moved yet, so they lie on top of each other and the box covers the reach of
  // all of them. The background is added later because it would be measured as well.
  MeasuringRenderer measure;
  director.render(measure);
  const Rect reach = measure.bounds();
  if (reach.empty()) {
    std::fprintf(stderr, "filmstrip: %s draws nothing\n", data->file.c_str());
    return 1;
  }
  // Rounded up to whole units: a reach of 100.3 x 80 gives cells of 133 x 112.
  const Size cell{std::ceil(reach.size.width) + 2 * kMargin, std::ceil(reach.size.height) + 2 * kMargin};
  // Subtracting the box's corner puts the shared reach at the margin of each cell. With minX = -40
  // and cells 133 wide, pose 2 is set at 2 * 133 + 16 + 40 = 322, and its reach begins at 282.
  for (int i = 0; i < o.frames; ++i)
    poses[static_cast<size_t>(i)]->setPosition(i * cell.width + kMargin - reach.minX(), kMargin - reach.minY());
  scene->addChild(Node::create<StripBackground>(o.frames, cell), -1);

  const Size strip{cell.width * o.frames, cell.height};
  director.setFit(Fit::compute(strip, strip));
  renderer->beginFrame({0, 0, 0, 255});
  auto target = renderer->createTarget(strip);
  if (!target) return 1;
  renderer->pushTarget(*target, {0, 0, 0, 0});
  director.render(*renderer);
  // Read while the target is still pushed, since the strip was drawn there.
  Image image = renderer->readPixels();
  renderer->popTarget();
  renderer->endFrame();
  if (image.rgba.empty() || !image.savePng(o.out)) return 1;
  // The picture has been written by now; the exit code of 1 still tells the caller that it may be
  // incomplete.
  if (problems) {
    std::fprintf(stderr, "filmstrip: %d problem(s) above; the strip shows what could be drawn\n", problems);
    return 1;
  }
  std::printf("%s: %d poses of '%s' (%.2f s%s), %d x %d\n", o.out.string().c_str(), o.frames, o.movement.c_str(),
              movement->duration, movement->loop ? ", looping" : "", image.width, image.height);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a driver already set in the environment. This has to run before the renderer
  // is created, as SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  int status = 0;
  auto options = parse(argc, argv, status);
  if (!options) return status;
  return run(*options);
}
