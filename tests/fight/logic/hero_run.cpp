/*
 * Sets a real hero into a physics world that tests advance frame by frame. The constructor writes
 * the data tables, loads the art, hooks the world's contacts to the rules model and then
 * initialises that model. Tests lay ground, place a hero and call frames, reading the outcome from
 * the model, host and hero these share. The destructor takes the nodes down while caches and world
 * still exist.
 */
#include "hero_run.h"

#include <filesystem>

#include "fight/entities/actor_tables.h"
#include "fight/rules/collision_masks.h"
#include "fight/rules/physics_manager.h"

namespace game::test {

namespace {

std::filesystem::path shippedArmatures() {
  return std::filesystem::path(__FILE__).parent_path() / "../../../assets/armatures/";
}

}  // namespace

HeroRun::HeroRun(std::vector<std::pair<std::string, std::string>> tables) {
  for (const auto& [file, rows] : tables) writeTable(file, rows);
  const std::filesystem::path root = shippedArmatures();
  art_ = std::make_unique<eng::FileSystem>(root, folder_.root() / "save");
  art_->addSearchPath(root.string());
  textures_ = std::make_unique<eng::TextureCache>(&renderer_);
  spriteFrames_ = std::make_unique<eng::SpriteFrameCache>(textures_.get());
  armatures_ = std::make_unique<eng::ArmatureLibrary>();
  for (const char* name : {"pangzi", "xiaoQ", "xiaomao", "xiaoge", "nu"})
    armatures_->registerFile(std::string("Animation/Player/") + name);
  for (const char* name : {"chongwu1", "chongwu2", "chongwu3", "chongwu4"})
    armatures_->registerFile(std::string("Animation/Pet/") + name);

  auto world = std::make_shared<eng::PhysicsWorld>();
  // The scene takes over ownership below; this borrowed pointer stays valid only while the scene
  // keeps the component.
  physics_ = world.get();
  physics_->setGravity({0, -80});
  physics_->setContactBeginHandler([this](const eng::ContactBegin& c) { return logic().BeginCallBack(c); });
  scene_->addComponent(std::move(world));
  host_->world = PhysicsManager::getInstance();
  logic().InitData();
}

HeroRun::~HeroRun() {
  // The nodes go before the caches and the world their armatures and bodies refer to.
  if (hero_) hero_->removeFromParent();
  hero_.reset();
  // The host belongs to the base class and outlives this class's caches, so the layer's children
  // have to go here.
  if (eng::Node* run = host_->mapRunRes.get()) run->removeAllChildren();
  steps(1);
  PhysicsManager::purgeInstance();
}

// An earlier hero stays on the camera layer unless the caller removes it first; only the latest
// one is followed by frames.
PlayerRoles& HeroRun::hero(int index, eng::Vec2 pos, PlayerParams params) {
  params.RoleInd = index;
  hero_ = BasicRoles::create<PlayerRoles>(PlayerRoles_AmtInfo().at(index), params);
  hero_->PlayerRoleInd = index;
  EXPECT_NE(hero_->armature(), nullptr) << "the shipped armature of hero " << index;
  hero_->setPosition(pos);
  hero_->_delegate = host_.get();
  host_->mapMainRes->addChild(hero_, 10);
  host_->playerInfo = hero_;
  logic().playerInfo = hero_;
  return *hero_;
}

std::shared_ptr<eng::Node> HeroRun::ground(double top, CollisionType tag, double x, double width) {
  auto node = eng::Node::create();
  // The box is 110 high and centred on the node: a top of 180 puts the centre at 125 and the
  // underside at 70.
  node->setPosition(x, top - 55);
  auto b = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
  b->addShape({.geometry = eng::BoxShape{.size = {width, 110}, .offset = {}},
               .tag = tagOf(tag),
               .masks = profile(MaskKey::MapUnit)});
  node->addComponent(std::move(b));
  host_->mapRunRes->addChild(node);
  return node;
}

void HeroRun::frames(int n) {
  for (int i = 0; i < n; ++i) {
    director_.step();
    // Each pass advances physics by 0.1 s, so a hero falling at 300 drops about 30 px per frame.
    physics_->step(kStep);
    if (hero_ && hero_->physicsBody()) hero_->physicsBody()->placeNodeOnBody();
  }
}

}  // namespace game::test
