#include "run/side_maps.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/random.h"
#include "engine/render/color_layer.h"
#include "engine/render/texture.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "run/camera_node.h"
#include "run/controls.h"
#include "run/death_chain.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/parallax.h"
#include "run/run.h"
#include "stage/fight_themes.h"
#include "stage/tuning.h"
#include "ui/animation_manager.h"

namespace game {

namespace {

constexpr int kTimerTag = 0x51DE;  // the camera layer's 20 s timer
constexpr int kVortexZ = 9;
constexpr int kFlashZ = 11;
constexpr double kRetry = 0.1;  // the 20 s timer waits this long for a hero at a time

// The cave a side map's module stands for, by its place in the map's list.
std::string caveName(int index) {
  switch (index) {
    case 1:
      return "南陵王洞穴";
    case 2:
      return "西凉陀密境";
    case 3:
      return "古战国群洞";
    default:
      return "宝藏洞穴";
  }
}

void holdBody(PlayerRoles& hero, bool held) {
  eng::PhysicsBody* body = hero.physicsBody();
  if (!body) return;
  body->setGravityEnabled(!held);
  body->resetForces();
  body->setVelocity({0, 0});
  body->setEnabled(!held);
}

}  // namespace

SideMaps::SideMaps(FightLayer& host, eng::Random& random) : f_(host), random_(random) {}

SideMaps::~SideMaps() {
  if (eng::Node* n = SkipPreMapLayer.get()) n->removeFromParent();
  if (eng::Node* n = vortex_.get()) n->removeFromParent();
}

bool SideMaps::StartPreMap() { return enter(MapPlay::Treasure); }
bool SideMaps::StartNMareMap() { return enter(MapPlay::Nightmare); }
bool SideMaps::StopPreMap() { return leave(MapPlay::Treasure); }
bool SideMaps::StopNMareMap() { return leave(MapPlay::Nightmare); }

void SideMaps::setPhase(SidePhase p) {
  phase_ = p;
  if (f_.run_) f_.run_->sideSwitch = p == SidePhase::Entering || p == SidePhase::Leaving;
}

bool SideMaps::playGoesOn() const { return f_.run_ && f_.hero() && !f_.gameIsOver && !f_.run_->chances.isSelectSave; }

void SideMaps::showPause(bool on) {
  if (!f_.run_ || !f_.run_->controls || f_.run_->GameType == RunKind::Tutorial) return;
  if (eng::Button* b = f_.run_->controls->FightPause.get()) b->setVisible(on);
}

bool SideMaps::enter(MapPlay kind) {
  Run* r = f_.run_.get();
  PlayerRoles* h = f_.hero();
  CameraNode* cam = f_.camera();
  if (phase_ != SidePhase::Main || !r || r->IsPause || f_.gameIsOver || !h || !cam) return false;
  if (kind == MapPlay::Nightmare && f_.BossRoles) return false;
  setPhase(SidePhase::Entering);
  showPause(false);
  // A dash ends at once, without its landing flight over the map that is about to go.
  if (h->IsParkour) h->StopParkour(true);
  r->death->cameraHomeNow();
  f_.stopMapSpeed(f_.mapRunRes.get());
  heroY_ = h->position().y;
  cameraY_ = cam->position().y;
  createSkipEf(heroY_);
  h->doEvent(RoleEvent::stop);

  auto timer = eng::Sequence::create({eng::DelayTime::create(kLength), eng::CallFunc::create([this] { timeUp(); })});
  timer->setTag(kTimerTag);
  cam->runAction(timer);
  f_.later(kSwitchAt, [this, kind] { entered(kind); });
  f_.later(kRunAt, [this] { enteredRuns(); });
  return true;
}

void SideMaps::entered(MapPlay kind) {
  Run* r = f_.run_.get();
  eng::Node* main = f_.mapRunRes.get();
  CameraNode* cam = f_.camera();
  if (!r || !main || !cam || !f_.logic()) return;
  f_.MapPlayType = kind;
  r->parallax->removeAllView();

  mainY_ = main->position().y;
  main->setVisible(false);
  main->setPositionY(kHidden);
  auto side = eng::Node::create();
  side->setAnchorPoint({0, 0});
  if (kind == MapPlay::Treasure) {
    RunMapPosY = mainY_;
    side->setPosition(0, 0);
  } else {
    // The nightmare ground stands where the screen expects it, whatever the camera's height.
    RunMapPosY = cam->position().y;
    if (PlayerRoles* h = f_.hero()) f_.PlayerSaveHp = h->HpVal;
    side->setPosition(0, -RunMapPosY);
  }
  cam->addChild(side, kSideZ);
  f_.preciousMap = side;
  ground_ = side;
  streamer_ = std::make_unique<MapStreamer>(f_, *side, r->GameType, random_,
                                            std::vector<int64_t>(std::begin(kFillers), std::end(kFillers)));

  // One module in each map's list: the draw always gives the first.
  const std::vector<int64_t> modules{kind == MapPlay::Treasure ? kTreasureModule : kNightmareModule};
  const int index = static_cast<int>(random_.range(1, static_cast<int64_t>(modules.size())));
  f_.toast("进入" + caveName(index));
  streamer_->readSideModule(modules[static_cast<size_t>(index - 1)]);
  for (int i = 0; i < kPieceCount; ++i) streamer_->createMap();
}

void SideMaps::enteredRuns() {
  Run* r = f_.run_.get();
  if (!r) return;
  setPhase(SidePhase::Side);
  // After a death the side map waits, stopped, for the next hero and the map speed it brings.
  if (!playGoesOn() || !streamer_) return;
  showPause(true);
  f_.hero()->doEvent(RoleEvent::beRun);
  streamer_->layer.start(GuanKaBaseSet::FightPlayerPreVelocity * GuanKaBaseSet::FightRunViewSpeed.x * r->SpeedMulNum,
                         ScrollKind::Runner);
}

void SideMaps::timeUp() {
  if (!f_.run_ || f_.gameIsOver || phase_ == SidePhase::Main || phase_ == SidePhase::Leaving) return;
  if (phase_ == SidePhase::Side && f_.hero()) {
    leave(f_.MapPlayType);
    return;
  }
  // No hero for a moment (a death dash, a revive offer): the way back waits for the next one.
  if (CameraNode* cam = f_.camera()) {
    auto again = eng::Sequence::create({eng::DelayTime::create(kRetry), eng::CallFunc::create([this] { timeUp(); })});
    again->setTag(kTimerTag);
    cam->runAction(again);
  }
}

bool SideMaps::leave(MapPlay kind) {
  Run* r = f_.run_.get();
  CameraNode* cam = f_.camera();
  if (phase_ != SidePhase::Side || f_.MapPlayType != kind || !r || !cam) return false;
  setPhase(SidePhase::Leaving);
  cam->stopAllActions();
  if (streamer_) streamer_->layer.stop();
  createSkipEf(heroY_);
  if (PlayerRoles* h = f_.hero()) h->doEvent(RoleEvent::stop);
  showPause(false);
  if (r->GameType == RunKind::Endless) {
    f_.MapViewInfo = fightTheme(static_cast<int>(random_.range(1, 6)));
    f_.ReFlushMapView();
  }
  f_.later(kSwitchAt, [this, kind] { left(); });
  f_.later(kRunAt, [this] { leftRuns(); });
  return true;
}

void SideMaps::left() {
  Run* r = f_.run_.get();
  if (!r) return;
  const MapPlay kind = f_.MapPlayType;
  f_.MapPlayType = MapPlay::Main;
  r->parallax->removeAllView();
  streamer_.reset();
  if (eng::Node* side = ground_.get()) side->removeFromParent();
  ground_.reset();
  f_.preciousMap.reset();
  // The pictures of the theme that went, the side map's among them, are let go once their nodes
  // are freed: an endless run draws a new theme at every way back, and would otherwise come to
  // hold every theme there is.
  if (auto* textures = eng::TextureCache::current()) textures->removeUnused();
  if (eng::Node* main = f_.mapRunRes.get()) {
    main->setVisible(true);
    main->setPositionY(kind == MapPlay::Treasure ? RunMapPosY : 0);
  }
  // Back at the heights of the way in, so that the hero comes out over the main ground even when
  // he left the side map falling down a pit.
  if (CameraNode* cam = f_.camera()) cam->setPositionY(cameraY_);
  if (PlayerRoles* h = f_.hero()) {
    h->setPosition(kVortexX.x, heroY_ + kVortexX.y);
    if (!h->IsParkour) h->BeginShield(kShield);
  }
}

void SideMaps::leftRuns() {
  Run* r = f_.run_.get();
  if (!r) return;
  setPhase(SidePhase::Main);
  if (!playGoesOn()) return;
  showPause(true);
  f_.hero()->doEvent(RoleEvent::beRun);
  // The main map goes on from where it stopped; the next change of map speed takes it back.
  r->streamer->layer.start(GuanKaBaseSet::FightPlayerVelocity * GuanKaBaseSet::FightRunViewSpeed.x * r->SpeedMulNum,
                           ScrollKind::TimedMove);
}

void SideMaps::createSkipEf(double heroY) {
  PlayerRoles* h = f_.hero();
  CameraNode* cam = f_.camera();
  if (!h || !cam) return;
  const double y0 = h->position().y;
  const eng::Vec2 back{kVortexX.x, heroY + kVortexX.y};

  if (eng::Node* old = vortex_.get()) old->removeFromParent();
  std::shared_ptr<eng::Node> vortex =
      AnimationManager::current() ? AnimationManager::current()->playAnimationForever("xuanwoEf") : eng::Node::create();
  vortex->setScale(2);
  vortex->setPosition(kVortexX.x, y0 + kVortexX.y);
  vortex->setCascadeOpacityEnabled(true);
  cam->addChild(vortex, kVortexZ);
  vortex_ = vortex;
  vortex->runAction(eng::Sequence::create({
      eng::DelayTime::create(1.0),
      eng::Spawn::create({eng::ScaleTo::create(0.5, 0), eng::FadeOut::create(0.5)}),
      eng::DelayTime::create(1.0),
      eng::Place::create(back),
      eng::Spawn::create({eng::ScaleTo::create(0.5, 2), eng::FadeIn::create(0.5)}),
      eng::DelayTime::create(1.6),
      eng::Spawn::create({eng::ScaleTo::create(0.5, 0), eng::FadeOut::create(0.5)}),
      eng::RemoveSelf::create(),
  }));

  h->doEvent(RoleEvent::stop);
  holdBody(*h, true);
  eng::Handle<PlayerRoles> who = f_.playerInfo;
  h->runAction(eng::Sequence::create({
      eng::MoveBy::create(0.5, {0, 50}),
      eng::Spawn::create({eng::MoveBy::create(0.5, {0, 150}), eng::ScaleTo::create(0.5, 0.01)}),
      eng::Hide::create(),
      eng::DelayTime::create(1.5),
      eng::Show::create(),
      eng::Place::create(back),
      eng::DelayTime::create(0.8),
      eng::ScaleTo::create(0.5, 1),
      eng::CallFunc::create([who] {
        if (PlayerRoles* p = who.get()) holdBody(*p, false);
      }),
  }));
  f_.later(0.5, [this] { flash(); });
}

void SideMaps::flash() {
  if (eng::Node* old = SkipPreMapLayer.get()) old->removeFromParent();
  auto white = eng::Node::create<eng::ColorLayer>(eng::Color4B{255, 255, 255, 255}, eng::Size{1280, 1080});
  white->setOpacity(0);
  white->setPosition(640 - 640, 360 - 540);
  f_.addChild(white, kFlashZ);
  SkipPreMapLayer = white;
  white->runAction(eng::Sequence::create(
      {eng::FadeIn::create(0.3), eng::DelayTime::create(1), eng::FadeOut::create(0.3), eng::RemoveSelf::create()}));
}

// ---- the fight screen's side of it ----

void FightLayer::StartPreMap() {
  if (run_ && run_->side) run_->side->StartPreMap();
}

void FightLayer::StartNMareMap() {
  if (run_ && run_->side) run_->side->StartNMareMap();
}

void FightLayer::StopPreMap() {
  if (run_ && run_->side) run_->side->StopPreMap();
}

void FightLayer::StopNMareMap() {
  if (run_ && run_->side) run_->side->StopNMareMap();
}

MapStreamer& FightLayer::activeMap() const {
  if (run_->side && MapPlayType != MapPlay::Main)
    if (MapStreamer* s = run_->side->streamer()) return *s;
  return *run_->streamer;
}

}  // namespace game
