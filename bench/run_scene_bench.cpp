// One frame of a busy run, as the game plays it: 4 full-screen layers, 400 moving sprites of one
// atlas (scrolling ground, pick-ups and scenery), 20 armatures of 4 kinds, 1,000 particles in 10
// systems, and 200 bodies (the ground, the pick-ups, the armatures and a hero whose landings raise
// begin events) stepped as the game steps them.
// Timed is our own CPU time: the logic step (actions, updates, armatures, particles, physics) and
// the drawing up to the batches handed to SDL. The GL driver's work when the frame is presented
// is not ours and is left out. Heap allocations are counted apart for the step and for drawing.
//
// Every resource is made here, in a temporary folder, so that the benchmark needs no game assets.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/armature/armature.h"
#include "engine/particle/particle_system.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "heap_count.h"

namespace eng {
namespace {

constexpr int kLayers = 4;
constexpr int kGround = 40;
constexpr int kPickups = 139;  // and the hero: 200 bodies
constexpr int kScenery = 220;  // with the ground, the pick-ups and the hero: 400 sprites
constexpr int kFigureKinds = 4;
constexpr int kFigures = 20;
constexpr int kParticleSystems = 10;  // 100 particles each
constexpr double kScroll = 12;        // px a frame
constexpr double kPieceStep = 255;    // ground pieces 251 wide with 4 px seams
constexpr double kGroundTop = 180;
constexpr double kPhysicsFrame = 6.0 / 60;  // the game steps physics six times the frame time

// The shape tags and collision profiles of the run: ground, pick-ups, enemies and the hero.
constexpr int kHeroTag = 1;
constexpr int kEnemyTag = 2;
constexpr int kGroundTag = 4;
constexpr int kPickupTag = 11;
constexpr CollisionMasks kGroundMasks{.category = 16, .contact = 526338, .collision = 525322};
constexpr CollisionMasks kPickupMasks{.category = 32, .contact = 4, .collision = 0};
constexpr CollisionMasks kActorMasks{.category = 8, .contact = 37010, .collision = 32786};
// The hero meets everything but is pushed by the ground alone, so that the enemies running at him
// raise begin events without shoving him off the screen.
constexpr CollisionMasks kHeroMasks{.category = 2, .contact = 16777215, .collision = 16};

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// ---- the resources, written to a temporary folder ----

class BenchResources {
 public:
  std::filesystem::path root;

  BenchResources() {
    root = std::filesystem::temp_directory_path() / ("runner-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    writeThingsAtlas();
    for (int i = 0; i < kLayers; ++i) picture("bench/layer" + std::to_string(i) + ".png", 320, 180, i * 50);
    for (int k = 0; k < kFigureKinds; ++k) writeFigure(k);
    text("bench/spark.particle", R"({"texture": "#things/spark.png", "maxParticles": 100, "emissionRate": 150,
      "life": [1.2, 0.2], "angle": [90, 30], "speed": [120, 40], "gravity": [0, -60],
      "startSize": [18, 6], "endSize": 4, "endSpin": [180, 90],
      "startColor": [1, 0.9, 0.5, 1], "endColor": [1, 0.4, 0.1, 0], "emitterBox": [0, 0, 20, 6]})");
  }
  ~BenchResources() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

 private:
  std::filesystem::path res(const std::string& path) const {
    auto p = root / "res" / path;
    std::filesystem::create_directories(p.parent_path());
    return p;
  }
  void text(const std::string& path, const std::string& content) const {
    std::ofstream(res(path), std::ios::binary) << content;
  }
  void picture(const std::string& path, int w, int h, int shade) const {
    Image img{.width = w, .height = h, .rgba = std::vector<uint8_t>(size_t(w) * h * 4)};
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      size_t p = i / 4;
      img.rgba[i] = uint8_t(p % size_t(w) * 255 / size_t(w));
      img.rgba[i + 1] = uint8_t(shade);
      img.rgba[i + 2] = uint8_t(p / size_t(w) * 255 / size_t(h));
      img.rgba[i + 3] = 255;
    }
    img.savePng(res(path));
  }
  static std::string frame(const std::string& name, int x, int y, int w, int h) {
    auto n = [](int v) { return std::to_string(v); };
    return "\"" + name + "\": {\"x\": " + n(x) + ", \"y\": " + n(y) + ", \"w\": " + n(w) + ", \"h\": " + n(h) +
           ", \"trimX\": 0, \"trimY\": 0, \"sourceW\": " + n(w) + ", \"sourceH\": " + n(h) + "}";
  }
  // 16 pictures of 64 x 64, a ground piece of 256 x 64 and a spark of 32 x 32, on one page.
  void writeThingsAtlas() const {
    picture("bench/things.png", 512, 256, 120);
    std::string frames;
    for (int i = 0; i < 16; ++i)
      frames += frame("things/s" + std::to_string(i) + ".png", i % 8 * 64, i / 8 * 64, 64, 64) + ",";
    frames += frame("things/ground.png", 0, 128, 256, 64) + "," + frame("things/spark.png", 256, 128, 32, 32);
    text("bench/things.atlas", R"({"image": "things.png", "width": 512, "height": 256, "frames": {)" + frames + "}}");
  }
  // A figure of 12 parts on 13 bones, with a looping run, on an atlas of its own.
  void writeFigure(int kind) const {
    const std::string name = "figure" + std::to_string(kind);
    picture("bench/" + name + ".png", 128, 128, 40 + kind * 50);
    std::string frames;
    for (int i = 0; i < 12; ++i)
      frames += (i ? "," : "") + frame(name + "/p" + std::to_string(i) + ".png", i % 4 * 32, i / 4 * 32, 32, 32);
    text("bench/" + name + ".atlas",
         R"({"image": ")" + name + R"(.png", "width": 128, "height": 128, "frames": {)" + frames + "}}");
    struct Bone {
      const char* name;
      const char* parent;
      int x, y;
    };
    const Bone bones[] = {{"body", "root", 0, 50},   {"head", "body", 0, 30},   {"tail", "body", -20, -5},
                          {"armL", "body", -14, 20}, {"foreL", "armL", 0, -22}, {"armR", "body", 14, 20},
                          {"foreR", "armR", 0, -22}, {"legL", "body", -8, -20}, {"shinL", "legL", 0, -20},
                          {"legR", "body", 8, -20},  {"shinR", "legR", 0, -20}, {"hat", "head", 0, 20}};
    std::string b = R"({"name": "root"})", parts, tracks;
    for (int i = 0; i < 12; ++i) {
      const Bone& bone = bones[i];
      b += std::string(R"(, {"name": ")") + bone.name + R"(", "parent": ")" + bone.parent + R"(", "x": )" +
           std::to_string(bone.x) + R"(, "y": )" + std::to_string(bone.y) + "}";
      parts += std::string(i ? ", " : "") + R"({"slot": ")" + bone.name + R"(", "bone": ")" + bone.name +
               R"(", "frame": ")" + name + "/p" + std::to_string(i) + R"(.png", "z": )" + std::to_string(i % 3) +
               R"(, "y": -10})";
      int swing = 10 + i * 3;
      tracks += std::string(i ? ", " : "") + "\"" + bone.name + R"(": [{"time": 0, "rotation": )" +
                std::to_string(-swing) + R"(, "ease": "inout"}, {"time": 0.25, "rotation": )" + std::to_string(swing) +
                R"(, "y": 3, "ease": "inout"}, {"time": 0.5, "rotation": )" + std::to_string(-swing) + "}]";
    }
    text("bench/" + name + ".arm",
         R"({"atlas": "bench/)" + name + R"(", "box": [-40, 0, 80, 110], "bones": [)" + b + R"(], "parts": [)" + parts +
             R"(], "movements": {"run": {"duration": 0.5, "loop": true, "tracks": {)" + tracks + "}}}}");
  }
};

// ---- the scene ----

struct BodySprite {
  std::shared_ptr<Node> node;
  PhysicsBody* body = nullptr;
};

class RunScene {
 public:
  std::unique_ptr<App> app;
  std::string error;
  PhysicsWorld* world = nullptr;
  std::vector<std::shared_ptr<Sprite>> layers;
  std::shared_ptr<Node> map;
  std::vector<BodySprite> ground, pickups, figures;
  BodySprite hero;
  long begins = 0;
  std::vector<std::shared_ptr<Sprite>> scenery;
  std::vector<Vec2> sceneryVelocity;
  std::vector<std::shared_ptr<ParticleSystem>> sparks;
  int frameNo = 0;
  double physicsSeconds = 0;  // of the physics world's steps

  explicit RunScene(const BenchResources& res) {
    AppOptions options;
    options.dataDir = res.root / "save";
    app = App::create({.options = options, .resourceRoot = res.root, .headless = true, .seed = 7}, &error);
    if (!app) return;
    app->files().addSearchPath("res/");
    app->spriteFrames().addAtlas("bench/things");
    for (int k = 0; k < kFigureKinds; ++k) app->armatures().registerFile("bench/figure" + std::to_string(k));

    auto scene = Node::create<Scene>();
    auto physics = std::make_shared<PhysicsWorld>();
    world = physics.get();
    scene->addComponent(std::move(physics));
    for (int i = 0; i < kLayers; ++i) {
      auto layer = Sprite::create("bench/layer" + std::to_string(i) + ".png");
      layer->setScale(4);
      layer->setPosition(640, 360);
      layer->setOpacity(i == 0 ? 255 : 120);
      scene->addChild(layer);
      layers.push_back(layer);
    }
    map = Node::create();
    scene->addChild(map);
    for (int i = 0; i < kGround; ++i) {
      auto s = Sprite::create("#things/ground.png");
      s->setPosition(i * kPieceStep, kGroundTop - 27.5);
      ground.push_back(withBody(s, BodyType::Kinematic, {251, 55}, kGroundTag, kGroundMasks));
    }
    for (int i = 0; i < kPickups; ++i) {
      auto s = Sprite::create("#things/s" + std::to_string(i % 4) + ".png");
      s->setScale(0.6);
      s->setPosition(i * 20.0, 260 + (i * 37) % 300);
      pickups.push_back(withBody(s, BodyType::Dynamic, {40, 40}, kPickupTag, kPickupMasks));
      pickups.back().body->setGravityEnabled(false);
    }
    // Armatures of one kind side by side in the tree, so that each kind is one batch.
    for (int i = 0; i < kFigures; ++i) {
      int kind = i * kFigureKinds / kFigures;
      auto a = Armature::create("figure" + std::to_string(kind));
      a->play("run");
      a->setSpeedScale(0.8 + 0.05 * i);
      a->setPosition(200 + i * 140.0, kGroundTop + 52);
      figures.push_back(withBody(a, BodyType::Dynamic, {100, 100}, kEnemyTag, kActorMasks));
      figures.back().body->setMass(1.1);
    }
    // The hero stays where he is while the map runs under him; each landing is a begin event.
    auto h = Sprite::create("#things/s15.png");
    h->setPosition(300, kGroundTop + 52);
    hero = withBody(h, BodyType::Dynamic, {100, 100}, kHeroTag, kHeroMasks, scene.get());
    hero.body->setMass(1.1);
    world->setContactBeginHandler([this](const ContactBegin& c) {
      ++begins;
      const ContactSide& other = c.a.tag == kHeroTag ? c.b : c.a;
      if (other.tag == kGroundTag) {  // a landing: forces cleared and a small upward speed
        hero.body->resetForces();
        hero.body->setVelocity({hero.body->velocity().x, 5});
      }
      return true;
    });
    for (int i = 0; i < kScenery; ++i) {
      auto s = Sprite::create("#things/s" + std::to_string(4 + i % 12) + ".png");
      s->setPosition(i * 37 % 1280, 200 + i * 53 % 520);
      s->setRotation(i % 7 == 0 ? 15 : 0);
      scene->addChild(s);
      scenery.push_back(s);
      sceneryVelocity.push_back({double(i % 5) - 2, double(i % 3) - 1});
    }
    for (int i = 0; i < kParticleSystems; ++i) {
      auto p = ParticleSystem::create("bench/spark");
      p->setPosition(100 + i * 120.0, 300);
      scene->addChild(p);
      sparks.push_back(p);
    }
    scene->scheduleUpdate([this](double) { update(); });
    app->director().replaceScene(scene);
  }

  // One frame of the run's own logic, as a game update: scroll and stream, then physics.
  void update() {
    ++frameNo;
    for (size_t i = 0; i < layers.size(); ++i) layers[i]->setPositionX(640 + std::fmod(frameNo * double(i), 40.0) - 20);
    for (size_t i = 0; i < scenery.size(); ++i) {
      Vec2 p = scenery[i]->position() + sceneryVelocity[i];
      if (p.x < 0 || p.x > 1280) p.x = 640;
      if (p.y < 200 || p.y > 720) p.y = 460;
      scenery[i]->setPosition(p);
    }
    for (size_t i = 0; i < sparks.size(); ++i)
      sparks[i]->setPosition(100 + i * 120.0 + 30 * std::sin(frameNo * 0.05 + double(i)), 300);
    map->setPositionX(map->position().x - kScroll);
    // What has scrolled out on the left comes back on the right, as the map streams.
    auto recycle = [&](std::vector<BodySprite>& items, double leftOf, double by) {
      for (auto& it : items)
        if (it.node->convertToWorldSpace({}).x < leftOf) it.node->setPositionX(it.node->position().x + by);
    };
    recycle(ground, -300, kGround * kPieceStep);
    recycle(pickups, -100, kPickups * 20.0);
    for (auto& f : figures) {
      if (f.node->convertToWorldSpace({}).x >= -150) continue;
      f.node->setPosition(f.node->position().x + kFigures * 140.0, kGroundTop + 200);
      f.body->setVelocity({0, 0});
    }
    double t = threadCpuSeconds();
    world->step(kPhysicsFrame);
    physicsSeconds += threadCpuSeconds() - t;
    for (auto& f : figures) f.body->placeNodeOnBody();
    hero.body->placeNodeOnBody();
    // A hop every second, as a player would.
    if (frameNo % 60 == 0) {
      hero.body->resetForces();
      hero.body->applyForce({0, -60});
      hero.body->setVelocity({0, 210});
    }
  }

  size_t particles() const {
    size_t n = 0;
    for (auto& p : sparks) n += p->particleCount();
    return n;
  }

 private:
  // On the map unless another parent is given.
  BodySprite withBody(std::shared_ptr<Node> node, BodyType type, Size box, int tag, CollisionMasks masks,
                      Node* parent = nullptr) {
    auto body = std::make_shared<PhysicsBody>(type);
    body->addShape({.geometry = BoxShape{.size = box}, .tag = tag, .masks = masks});
    BodySprite out{node, body.get()};
    node->addComponent(std::move(body));
    (parent ? *parent : *map).addChild(node);
    return out;
  }
};

// What the measured frames cost, summed.
struct FrameCost {
  double stepSeconds = 0, drawSeconds = 0;
  long stepAllocations = 0, drawAllocations = 0;
};

void BM_RunFrame(benchmark::State& state) {
  BenchResources res;
  RunScene s(res);
  if (!s.app) {
    state.SkipWithError(("no OpenGL window (run with SDL_VIDEODRIVER=offscreen): " + s.error).c_str());
    return;
  }
  SdlRenderer& r = s.app->renderer();
  // One frame as the window loop plays it; returns our own CPU time in it.
  auto frame = [&](FrameCost& total) {
    double t0 = threadCpuSeconds();
    long a0 = bench::heapAllocations();
    s.app->step();
    double step = threadCpuSeconds() - t0;
    total.stepAllocations += bench::heapAllocations() - a0;
    r.beginFrame({0, 0, 0, 255});
    t0 = threadCpuSeconds();
    a0 = bench::heapAllocations();
    s.app->director().render(r);
    r.flush();
    double draw = threadCpuSeconds() - t0;
    total.drawAllocations += bench::heapAllocations() - a0;
    r.endFrame();  // the driver draws and presents: not our time
    total.stepSeconds += step;
    total.drawSeconds += draw;
    return step + draw;
  };
  // Warm: every particle system full, every batch buffer grown, the armatures well into their loops.
  FrameCost warm;
  for (int i = 0; i < 240; ++i) frame(warm);

  FrameCost total;
  s.physicsSeconds = 0;
  s.begins = 0;
  for (auto _ : state) state.SetIterationTime(frame(total));

  using benchmark::Counter;
  const double n = double(state.iterations());
  state.counters["step_us"] = Counter(total.stepSeconds * 1e6 / n);
  state.counters["physics_us"] = Counter(s.physicsSeconds * 1e6 / n);
  state.counters["draw_us"] = Counter(total.drawSeconds * 1e6 / n);
  state.counters["draw_calls"] = Counter(r.stats().drawCalls);
  state.counters["draw_allocs"] = Counter(double(total.drawAllocations) / n);
  state.counters["step_allocs"] = Counter(double(total.stepAllocations) / n);
  state.counters["sprites"] = Counter(double(kGround + kPickups + 1 + kScenery));
  state.counters["armatures"] = Counter(double(s.figures.size()));
  state.counters["particles"] = Counter(double(s.particles()));
  state.counters["bodies"] = Counter(double(s.world->bodyCount()));
  state.counters["begins_per_frame"] = Counter(double(s.begins) / n);
}
BENCHMARK(BM_RunFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng
