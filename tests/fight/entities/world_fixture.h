#pragma once
// A small run for the placed things of a fight: a running scene with the fight's physics world, a
// camera layer and a run layer, a host that counts what it is asked, a rules model that takes every
// coin it is handed, a few pictures of known size, and a hero on a small armature.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/armature_fixture.h"
#include "engine/physics/physics_world.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/physics_manager.h"

namespace game::test {

// Counts the host operations the placed things call.
struct CountingHost : EntityHost {
  std::shared_ptr<eng::Node> node = eng::Node::create();
  eng::Node& hostNode() override { return *node; }

  int shakes = 0, followCamera = 0, cameraBack = 0, nightmare = 0;
  std::vector<std::pair<int, int>> guides;
  void CarmerShake(int /*steps*/) override { ++shakes; }
  void StarPlayerCamera(std::optional<bool>) override { ++followCamera; }
  void StopPlayerCamera(std::optional<bool>, std::optional<bool>, std::optional<bool>) override { ++cameraBack; }
  void StartNMareMap() override { ++nightmare; }
  void showGuid(int kind, int step) override { guides.emplace_back(kind, step); }
};

// Takes every coin once, as the coin-catch handler does, and remembers how it came.
struct CoinRules : RunRules {
  struct Catch {
    eng::Node* coin;
    std::optional<bool> sparkle;
  };
  std::vector<Catch> caught;
  void DropItems(eng::Vec2, std::optional<std::string>) override {}
  void MulFightLogic() override {}
  void ResetMulFightLogic() override {}
  bool CatchCoinCallBack(eng::Node*, eng::Node* coin, std::optional<bool> sparkle, std::optional<eng::Vec2>) override {
    auto* object = dynamic_cast<FightObject*>(coin);
    if (!object || object->IsPhyCatch) return false;
    object->IsPhyCatch = true;
    caught.push_back({coin, sparkle});
    return true;
  }
  void MagnetAllCoin() override {}
};

// Pictures of known sizes under the names the ground uses.
// Pictures of known sizes under the names the ground uses; each edge picture has a place of its
// own in the texture, so a test can tell them apart by their rectangle's x.
inline const char* kWorldAtlas = R"({"image": "w.png", "width": 1280, "height": 128, "frames": {
  "bj1/ground1-1.png": {"x": 0, "y": 0, "w": 256, "h": 68, "trimX": 0, "trimY": 0, "sourceW": 256, "sourceH": 68},
  "bj1/ground1-2.png": {"x": 256, "y": 0, "w": 256, "h": 68, "trimX": 0, "trimY": 0, "sourceW": 256, "sourceH": 68},
  "bj1/ground1-3.png": {"x": 512, "y": 0, "w": 256, "h": 68, "trimX": 0, "trimY": 0, "sourceW": 256, "sourceH": 68},
  "bj1/ground1-4.png": {"x": 768, "y": 0, "w": 256, "h": 68, "trimX": 0, "trimY": 0, "sourceW": 256, "sourceH": 68},
  "ground-2.png": {"x": 1024, "y": 0, "w": 255, "h": 68, "trimX": 0, "trimY": 0, "sourceW": 255, "sourceH": 68},
  "bj1/lumianBJ1-1.png": {"x": 0, "y": 68, "w": 256, "h": 40, "trimX": 0, "trimY": 0, "sourceW": 256, "sourceH": 40},
  "bj1/cao1-1.png": {"x": 256, "y": 68, "w": 40, "h": 20, "trimX": 0, "trimY": 0, "sourceW": 40, "sourceH": 20},
  "band.png": {"x": 300, "y": 68, "w": 100, "h": 20, "trimX": 0, "trimY": 0, "sourceW": 100, "sourceH": 20}}})";

// A hero figure whose movements loop (idle, run, fall) or end at once (landing).
inline const char* kHeroFigure = R"({
  "atlas": "t/figure",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "parts": [{"slot": "body", "bone": "body", "frame": "t/body.png"}],
  "movements": {
    "idle": {"duration": 0.5, "loop": true, "tracks": {}},
    "run": {"duration": 0.5, "loop": true, "tracks": {}},
    "jump": {"duration": 0.5, "loop": true, "tracks": {}},
    "hang": {"duration": 0.5, "loop": true, "tracks": {}},
    "land": {"duration": 0.1, "tracks": {}}
  }})";

struct EntityWorld : eng::test::ArmatureWorld {
  static constexpr double kPhysicsStep = 6.0 / 60.0;

  eng::PhysicsWorld* physics = nullptr;
  CountingHost host;
  CoinRules rules;
  std::shared_ptr<eng::Node> camera = eng::Node::create();
  std::shared_ptr<eng::Node> runLayer = eng::Node::create();

  EntityWorld() {
    res.write("w/world.atlas", kWorldAtlas);
    res.writePng("w/w.png", 1280, 128);
    frames->addAtlas("w/world");
    frames->addAtlas("t/figure");
    res.write("t/hero.arm", kHeroFigure);
    library->registerFile("t/hero");
    auto w = std::make_shared<eng::PhysicsWorld>();
    physics = w.get();
    scene->addComponent(std::move(w));
    physics->setContactBeginHandler([](const eng::ContactBegin&) { return true; });
    scene->addChild(camera);
    scene->addChild(runLayer);
    host.mapMainRes = camera;
    host.mapRunRes = runLayer;
    host.fightLogic = &rules;
    host.world = PhysicsManager::getInstance();
  }
  ~EntityWorld() { PhysicsManager::purgeInstance(); }

  // One frame of a run: actions and timers, then the physics step.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      director->step();
      physics->step(kPhysicsStep);
    }
  }
  void seconds(double s) { frame(static_cast<int>(s * 60 + 0.5)); }

  // A hero in the camera layer at `at`, known to the host and the rules; it drives nothing itself.
  std::shared_ptr<PlayerRoles> hero(eng::Vec2 at = {300, 300}) {
    auto h = BasicRoles::create<PlayerRoles>(ActorRow{
        .amtConfigName = "hero",
        .waiteAmtName = "idle",
        .runAmtName = "run",
        .jumpAmtName = "jump",
        .sjumpAmtName = "jump",
        .downAmtName = "jump",
        .sdownAmtName = "jump",
        .platAmtName = "land",
        .splatAmtName = "land",
        .catchAmtName = "hang",
    });
    h->setPosition(at);
    h->physicsBody()->setGravityEnabled(false);
    camera->addChild(h, 10);
    host.playerInfo = h;
    rules.playerInfo = h;
    return h;
  }
};

}  // namespace game::test
