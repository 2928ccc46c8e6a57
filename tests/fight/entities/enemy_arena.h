#pragma once
// A small run for enemies and bosses: a scene with the fight's physics world and the layers of the
// fight screen, a host that records what the entities ask of it, rules that record drops and
// combo steps, a hero body to aim at and to trigger sensors, and the armatures the actor rows name
// (every movement a short play-once or a looping idle).

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "engine/armature/armature_fixture.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/random.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/collision_masks.h"
#include "ui/animation_manager.h"

namespace game::test {

// The rules model as the entities see it: counts what they ask.
class RecordingRules : public RunRules {
 public:
  struct Drop {
    eng::Vec2 point;
    std::optional<std::string> text;
  };
  std::vector<Drop> drops;
  int combos = 0;
  int comboResets = 0;

  void DropItems(eng::Vec2 point, std::optional<std::string> text) override { drops.push_back({point, text}); }
  void MulFightLogic() override { ++combos; }
  void ResetMulFightLogic() override { ++comboResets; }
  bool CatchCoinCallBack(eng::Node*, eng::Node*, std::optional<bool>, std::optional<eng::Vec2>) override {
    return false;
  }
  void MagnetAllCoin() override {}
};

// The fight screen as the entities see it: its layers and the hand-over calls.
class RecordingHost : public EntityHost {
 public:
  std::shared_ptr<eng::Node> node = eng::Node::create();
  int killBoss = 0, forgetBoss = 0, stopAllMap = 0, resetMapSpeed = 0;

  eng::Node& hostNode() override { return *node; }
  void KillBoss() override {
    ++killBoss;
    BossRoles.reset();
  }
  void ForgetBoss() override { ++forgetBoss; }
  void StopAllMap() override { ++stopAllMap; }
  void reSetMapSpeed() override { ++resetMapSpeed; }
};

// Movements by name: the idles loop, everything else plays once in `kMove` s.
inline constexpr double kMove = 0.3;

inline std::string armatureJson() {
  std::string moves;
  for (const char* loop : {"ghk", "dj"})
    moves += std::string("\"") + loop + "\": {\"duration\": 0.5, \"loop\": true, \"tracks\": {}},";
  for (const char* once : {"gj", "sj", "cj", "gj1", "gj2", "gj3", "gjf", "hgh"})
    moves += std::string("\"") + once + "\": {\"duration\": " + std::to_string(kMove) + ", \"tracks\": {}},";
  moves += "\"sw\": {\"duration\": 0.2, \"tracks\": {}}";
  return R"({"atlas": "t/figure", "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
    "parts": [{"slot": "body", "bone": "body", "frame": "t/body.png"}], "movements": {)" +
         moves + "}}";
}

struct EnemyArena : eng::test::ArmatureWorld {
  static constexpr double kPhysicsStep = 6.0 / 60.0;

  RecordingHost host;
  RecordingRules rules;
  eng::PhysicsWorld* world = nullptr;
  std::shared_ptr<eng::Node> gameBg = eng::Node::create();
  std::shared_ptr<eng::Node> camera = eng::Node::create();
  std::shared_ptr<eng::Node> runLayer = eng::Node::create();
  std::shared_ptr<eng::Node> bossLayer = eng::Node::create();
  std::shared_ptr<PlayerRoles> hero;
  eng::GameRandom random{7};
  AnimationManager effects;
  std::unique_ptr<DataManager> data;
  // Which pairs of tags met, and the hero's sensor triggers, as the contact dispatch would call them.
  std::vector<std::pair<int, int>> begins;

  explicit EnemyArena(std::string aiTable = R"([{"out_ai": 10001, "atttime_ai": 3, "Time_ai": "1-3"}])") {
    const std::string json = armatureJson();
    for (const char* name :
         {"hero",      "shibie1",  "shibie2",   "bianfu",    "chigu",   "kouzhonghou", "luotietou", "zhuqy",
          "quyan",     "dazongzi", "rouzongzi", "haihou",    "zongzi",  "gguancaii",   "deshibie3", "laozongzi",
          "xuezongzi", "jinpo",    "wannuwang", "jiguanshe", "feishou", "guimuyanzhu"}) {
      res.write(std::string("t/") + name + ".arm", json);
      library->registerFile(std::string("t/") + name);
    }
    res.write("fileData/Ai.data", aiTable);
    data = std::make_unique<DataManager>(*files);

    auto physics = std::make_shared<eng::PhysicsWorld>();
    world = physics.get();
    scene->addComponent(std::move(physics));
    world->setContactBeginHandler([this](const eng::ContactBegin& c) { return onContact(c); });

    scene->addChild(host.node);
    scene->addChild(gameBg);
    gameBg->addChild(bossLayer, 7);
    gameBg->addChild(runLayer, 9);
    gameBg->addChild(camera, 10);
    host.gameBg = gameBg;
    host.mapMainRes = camera;
    host.mapRunRes = runLayer;
    host.BossRes = bossLayer;
    host.fightLogic = &rules;
    steps(1);
  }

  // A hero body of 100 x 100 at `at` on the camera layer, floating.
  PlayerRoles& addHero(eng::Vec2 at) {
    hero = BasicRoles::create<PlayerRoles>(ActorRow{.amtConfigName = "hero", .waiteAmtName = "ghk"});
    hero->setPosition(at);
    hero->physicsBody()->setGravityEnabled(false);
    camera->addChild(hero, 10);
    host.playerInfo = hero;
    rules.playerInfo = hero;
    return *hero;
  }

  // Frames of 1/60 s, the physics world stepped as a run steps it.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      director->step();
      world->step(kPhysicsStep * director->timeScale());
    }
  }
  void seconds(double s) { steps(static_cast<int>(s * 60 + 0.5)); }

  bool met(CollisionType a, CollisionType b) const {
    const std::pair<int, int> pair{std::min(tagOf(a), tagOf(b)), std::max(tagOf(a), tagOf(b))};
    return std::ranges::count(begins, pair) > 0;
  }

  // A child of `parent` named `name`.
  static bool hasChild(const eng::Node& parent, const std::string& name) {
    return std::ranges::any_of(parent.children(), [&](const auto& c) { return c->name() == name; });
  }

 private:
  bool onContact(const eng::ContactBegin& c) {
    begins.emplace_back(std::min(c.a.tag, c.b.tag), std::max(c.a.tag, c.b.tag));
    const int sensor = tagOf(CollisionType::kCollisionTypeCatchPlayer);
    for (auto [self, other] : {std::pair{&c.a, &c.b}, std::pair{&c.b, &c.a}}) {
      if (self->tag != sensor || other->tag != tagOf(CollisionType::kCollisionTypePlayerBody)) continue;
      eng::Node* node = self->body.node();
      auto* object = dynamic_cast<FightObject*>(node);
      if (!object || !as<PlayerTrigger>(node) || object->IsCatchPlayer || !hero) continue;
      object->IsCatchPlayer = true;
      host.performWithDelay(
          [target = node->handle(), h = eng::Handle<PlayerRoles>(hero)] {
            auto* trigger = as<PlayerTrigger>(target.get());
            if (auto* p = h.get(); p && trigger) trigger->catchPlayer(*p);
          },
          0);
    }
    return false;
  }
};

}  // namespace game::test
