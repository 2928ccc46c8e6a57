#pragma once
// A running scene for the hero and its projectiles: the fight's physics world with gravity
// (0, -80) stepped at six times the frame, a host with the fight screen's layers, and a rules
// model that counts what it is asked. A frame runs as the fight screen runs it: the scene's
// callbacks and actions, the physics step, then the hero's node placed on its body.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/armature_fixture.h"
#include "engine/physics/physics_world.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/collision_masks.h"
#include "fight/rules/physics_manager.h"

namespace game::hero_test {

// Movements of the small figure: attack and landing steps of 0.1 s, looping runs and falls.
inline const char* kHeroArmature = R"({
  "atlas": "t/figure",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "parts": [{"slot": "body", "bone": "body", "frame": "t/body.png"}],
  "movements": {
    "idle": {"duration": 0.5, "loop": true, "tracks": {}},
    "run": {"duration": 0.5, "loop": true, "tracks": {}},
    "jump": {"duration": 0.5, "loop": true, "tracks": {}},
    "fly": {"duration": 0.5, "loop": true, "tracks": {}},
    "hang": {"duration": 0.5, "loop": true, "tracks": {}},
    "a1": {"duration": 0.1, "tracks": {}},
    "a2": {"duration": 0.1, "tracks": {}},
    "a3": {"duration": 0.1, "tracks": {}},
    "j1": {"duration": 0.1, "tracks": {}},
    "c1": {"duration": 0.1, "tracks": {}},
    "land": {"duration": 0.1, "tracks": {}},
    "die": {"duration": 0.3, "tracks": {}}
  }})";

inline ActorRow heroRow(std::string armature = "hero") {
  return ActorRow{
      .amtConfigName = std::move(armature),
      .waiteAmtName = "idle",
      .runAmtName = "run",
      .attackAmtName = std::vector<std::string>{"a1", "a2", "a3"},
      .jattackAmtName = std::vector<std::string>{"j1"},
      .chattackAmtName = std::vector<std::string>{"c1"},
      .jumpAmtName = "jump",
      .sjumpAmtName = "jump",
      .downAmtName = "jump",
      .sdownAmtName = "jump",
      .platAmtName = "land",
      .splatAmtName = "land",
      .flyAmtName = "fly",
      .catchAmtName = "hang",
      .deadAmtName = "die",
      .fightRange = eng::Vec2{150, 150},
      .fightId = std::vector<int>{1, 2, 4},
      .atkViewType = std::vector<int>{1, 2, 6},
  };
}

// The rules model as far as the hero asks it.
struct CountingRules : RunRules {
  int magnetAll = 0;
  void DropItems(eng::Vec2, std::optional<std::string>) override {}
  void MulFightLogic() override {}
  void ResetMulFightLogic() override {}
  bool CatchCoinCallBack(eng::Node*, eng::Node*, std::optional<bool>, std::optional<eng::Vec2>) override {
    return true;
  }
  void MagnetAllCoin() override { ++magnetAll; }
};

// The fight screen's layers and the calls the hero makes on it.
struct RecordingHost : EntityHost {
  std::shared_ptr<eng::Node> root = eng::Node::create();
  std::vector<int> cues;
  std::vector<double> speeds;
  int flyToPlant = 0, cancelFly = 0, gameOver = 0, resetSpeed = 0, shakes = 0;
  bool ordinarySpeed = true;
  std::vector<std::string> toasts;

  eng::Node& hostNode() override { return *root; }
  void PlayCartoonByType(int code, eng::Node*, std::optional<eng::Vec2>) override { cues.push_back(code); }
  void GameOver(std::optional<bool>) override { ++gameOver; }
  void toast(const std::string& text, double = 1.5) override { toasts.push_back(text); }
  void CarmerShake(int) override { ++shakes; }
  void setMapSpeed(double speed) override { speeds.push_back(speed); }
  void reSetMapSpeed() override { ++resetSpeed; }
  void FlyToPlant() override { ++flyToPlant; }
  void CancelFlyToPlant() override { ++cancelFly; }
  bool isOrdinaryMapSpeed() const override { return ordinarySpeed; }
};

struct HeroWorld : eng::test::ArmatureWorld {
  static constexpr double kStep = 6.0 / 60.0;

  eng::PhysicsWorld* physics = nullptr;
  CountingRules rules;
  RecordingHost host;
  std::shared_ptr<eng::Node> gameBg = eng::Node::create();
  std::shared_ptr<eng::Node> mainRes = eng::Node::create();
  std::shared_ptr<eng::Node> runRes = eng::Node::create();
  std::shared_ptr<eng::Node> mpView = eng::Node::create();
  std::shared_ptr<eng::Node> bzView = eng::Node::create();
  bool stepPhysics = true;

  HeroWorld() {
    res.write("t/hero.arm", kHeroArmature);
    library->registerFile("t/hero");
    auto w = std::make_shared<eng::PhysicsWorld>();
    physics = w.get();
    physics->setGravity({0, -80});
    physics->setContactBeginHandler([](const eng::ContactBegin&) { return true; });
    scene->addComponent(std::move(w));
    scene->addChild(host.root);
    scene->addChild(gameBg);
    gameBg->addChild(mainRes);
    mainRes->addChild(runRes);
    scene->addChild(mpView);
    scene->addChild(bzView);
    host.fightLogic = &rules;
    host.gameBg = gameBg;
    host.mapMainRes = mainRes;
    host.mapRunRes = runRes;
    host.MpView = mpView;
    host.BzView = bzView;
    host.world = PhysicsManager::getInstance();
  }
  ~HeroWorld() { PhysicsManager::purgeInstance(); }

  // A hero on the camera layer at `pos`, hosted.
  std::shared_ptr<PlayerRoles> hero(PlayerParams params = {}, ActorRow row = heroRow(), eng::Vec2 pos = {300, 230}) {
    auto h = BasicRoles::create<PlayerRoles>(std::move(row), std::move(params));
    h->setPosition(pos);
    mainRes->addChild(h, 10);
    h->_delegate = &host;
    host.playerInfo = h;
    rules.playerInfo = h;
    return h;
  }

  // A static ground box whose top is at `top`.
  void ground(double top, double x = 300, double width = 2000) {
    auto node = eng::Node::create();
    node->setPosition(x, top - 55);
    auto body = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
    body->addShape({.geometry = eng::BoxShape{.size = {width, 110}, .offset = {}},
                    .tag = tagOf(CollisionType::kCollisionTypeMapStaticUnit),
                    .masks = profile(MaskKey::MapUnit)});
    node->addComponent(std::move(body));
    runRes->addChild(node);
  }

  void frames(int n, PlayerRoles* placed = nullptr) {
    for (int i = 0; i < n; ++i) {
      director->step();
      if (stepPhysics) physics->step(kStep);
      if (placed && placed->physicsBody()) placed->physicsBody()->placeNodeOnBody();
    }
  }
  void seconds(double s, PlayerRoles* placed = nullptr) { frames(static_cast<int>(s * 60 + 0.5), placed); }

  // The real armatures of the game, read from the sources.
  void realArmatures() {
    files->addSearchPath((std::filesystem::path(__FILE__).parent_path() / "../../../assets/armatures/").string());
  }
};

// The nodes of type T under a parent.
template <class T>
std::vector<T*> childrenOf(eng::Node& parent) {
  std::vector<T*> out;
  for (auto& c : parent.children())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

}  // namespace game::hero_test
