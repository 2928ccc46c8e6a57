/*
 * Builds the tutorial trigger, the spring and the rope, each a static physics body with a picture
 * and a sensor for the hero. The base constructor makes a plain box and the picture from the
 * parameters; each kind adjusts those parameters first, then swaps the box for its own sensors. A
 * touch arrives through catchPlayer (catchPlayer2 for the rope's end post), changes the hero's
 * state and the host's fields, and sensors are taken off one frame later through a handle. The
 * FlushEditView methods serve the editor: the spring's loops a test throw, the rope's measures a
 * dragged end post.
 */
#include "fight/entities/machines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/actions.h"
#include "engine/render/color_layer.h"
#include "engine/render/sprite.h"
#include "engine/render/tiled_sprite.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/rules/collision_masks.h"
#include "stage/fight_data.h"
#include "stage/tuning.h"
#include "stage/type_tables.h"
#include "ui/animation_manager.h"
#include "ui/sound_manager.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

// Seconds between two test throws. With a dot every kDotEvery seconds, one throw leaves at most
// about 4 / 0.02 = 200 dots.
constexpr double kPreviewCycle = 4;
constexpr double kDotEvery = 0.02;
constexpr double kStripHeight = 16;
constexpr eng::Vec2 kStripAt{38, 15};
const char* const kSpringPicture = "#Thing/Thing0001.png";

// Without current fight data the answer is false, so machines then build as they do in a run.
bool editMode() {
  auto* data = FightData::current();
  return data && data->Fight_IsEditMode;
}

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

// Copies only what a stage record stores. Size, picture and offsets stay absent, so the kind's own
// parameters or the base's defaults fill them.
MachineParams MachineParams::fromRecord(const ElementRecord& record) {
  return MachineParams{
      .GuidInd = record.GuidInd,
      .para = record.para,
      .SpringImpulse = record.SpringImpulse,
      .RotateInfo = record.RotateInfo,
      .LineWidth = record.LineWidth,
      .LineHeight = record.LineHeight,
  };
}

// ---- base ----

BasicMachines::BasicMachines(MachineParams params) : Infos(std::move(params)) {
  // The base builds at once from Infos, before a derived constructor's body runs. A kind must
  // therefore settle its size and picture in the parameters it passes up; changing Infos later
  // affects only a new addView.
  setContentSize({1, 1});
  setAnchorPoint({0.5, 0.5});
  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
  physics->setGravityEnabled(false);
  physics->addShape({.geometry = eng::BoxShape{.size = {Infos.width.value_or(GuanKaBaseSet::m_MachineWidth),
                                                        Infos.height.value_or(GuanKaBaseSet::m_MachineHeight)},
                                               .offset = {Infos.offsetX.value_or(0), Infos.offsetY.value_or(0)}},
                     .tag = tagOf(Infos.bodyType.value_or(CollisionType::kCollisionTypeMachinesBody)),
                     .masks = profile(MaskKey::Machines)});
  // The bare pointer is taken before the move, which leaves the local pointer empty. The component
  // belongs to the node from then on, so body is good for as long as the node keeps it.
  body = physics.get();
  addComponent(std::move(physics));
  addView();
}

// Replaces the picture, so it can be called again after Infos changes. A ready picObj wins over
// picName, and without offsets the picture sits at half the width and height.
void BasicMachines::addView() {
  if (auto* old = viewPic.get()) old->removeFromParent();
  std::shared_ptr<eng::Node> pic = Infos.picObj;
  if (!pic) pic = ZKcreateSprite(SpriteSpec(Infos.picName.value_or("#Thing0001.png")));
  const double w = Infos.width.value_or(GuanKaBaseSet::m_MachineWidth);
  const double h = Infos.height.value_or(GuanKaBaseSet::m_MachineHeight);
  pic->setAnchorPoint({0.5, 0.5});
  pic->setPosition(Infos.picOffsetX.value_or(w / 2), Infos.picOffsetY.value_or(h / 2));
  addChild(pic);
  viewPic = pic;
}

// The returned id is what a kind keeps to remove this one shape later; removing all shapes makes
// it stale, so the field is cleared along with them.
eng::ShapeId BasicMachines::addSensor(eng::Size size, eng::Vec2 at, CollisionType tag) {
  return body->addShape({.geometry = eng::BoxShape{.size = size, .offset = at},
                         .tag = tagOf(tag),
                         .masks = profile(MaskKey::CatchPlayer)});
}

// ---- tutorial trigger ----

namespace {
MachineParams guidParams(MachineParams p) {
  p.picName = "Ui/MainLayer/MainLayer_Btn_07a.png";
  p.width = 0;
  p.height = 0;
  p.picOffsetX = 0;
  p.picOffsetY = 0;
  return p;
}
}  // namespace

GuidMachines::GuidMachines(MachineParams params) : BasicMachines(guidParams(std::move(params))) {
  GuidInd = Infos.GuidInd;
  para = Infos.para.value_or(1);
  // Drops the zero-sized box of the base. The sensor is narrow but 1280 high, so the hero sets it
  // off whether running or jumping past.
  body->removeAllShapes();
  catchRange = addSensor({50, 1280}, {0, 0}, CollisionType::kCollisionTypeCatchPlayer);
  if (!editMode())
    if (auto* pic = viewPic.get()) pic->setVisible(false);
}

// Shows the tutorial step once. The flag is set before the delay, so a second touch within the
// same frame cannot queue another showGuid.
void GuidMachines::catchPlayer(PlayerRoles& /*hero*/) {
  if (fired_) return;
  fired_ = true;
  // The trigger may be gone by the next frame, so the call goes through a handle and does nothing
  // in that case.
  eng::performWithDelay(this, 0, [self = handle<GuidMachines>()] {
    auto* guid = self.get();
    if (!guid) return;
    if (guid->catchRange && guid->body->shape(guid->catchRange)) guid->body->removeShape(guid->catchRange);
    guid->catchRange = {};
    if (guid->_delegate)
      guid->_delegate->showGuid(static_cast<int>(guid->GuidInd.value_or(0)), static_cast<int>(guid->para));
  });
}

// ---- spring ----

namespace {
MachineParams springParams(MachineParams p) {
  p.picName = kSpringPicture;
  p.width = 95;
  p.height = 43;
  p.picOffsetX = 0;
  p.picOffsetY = 0;
  return p;
}
}  // namespace

SpringMachines::SpringMachines(MachineParams params) : BasicMachines(springParams(std::move(params))) {
  // Without a record value the throw goes straight up, and a rotation of the spring does not turn
  // the impulse.
  SpringImpulse = Infos.SpringImpulse.value_or(eng::Vec2{0, 100});
  RotateInfo = Infos.RotateInfo.value_or(0);
  body->removeAllShapes();
  catchRange = addSensor({95, 43}, {0, 0}, CollisionType::kCollisionTypeCatchPlayer);
  // In the editor a faint square, shifted by half its size, gives the spring a larger area than
  // its picture; MoveNode keeps hold of it.
  if (editMode()) {
    auto handle = std::make_shared<eng::ColorLayer>(eng::Color4B{255, 255, 255, 50}, eng::Size{150, 150});
    handle->setPosition(-75, -75);
    addChild(handle);
    MoveNode = handle;
  }
  setRotation(RotateInfo);
}

// Given in the spring's own space and converted to world space, so the point turns and moves with
// the spring.
eng::Vec2 SpringMachines::launchPoint() const { return convertToWorldSpace({-15, 83}); }

void SpringMachines::catchPlayer(PlayerRoles& hero) {
  if (auto* b = hero.physicsBody()) throwBody(hero, *b, &hero, false);
}

// Throws the hero in a run or a test body in the editor. A run needs a hero whose CanStopCarmer is
// set, otherwise nothing changes; the preview has no hero, so the events, the control flags and
// the move to the launch point are left out.
void SpringMachines::throwBody(eng::Node& target, eng::PhysicsBody& targetBody, PlayerRoles* hero, bool preview) {
  if (!preview && (!hero || !hero->CanStopCarmer)) return;
  // Old forces and speed are cleared before the impulse, so the throw is equally strong however
  // fast the target arrived.
  targetBody.resetForces();
  targetBody.setVelocity({0, 0});
  if (hero) {
    hero->doEvent(RoleEvent::stop);
    hero->doEvent(RoleEvent::beSjump);
  }
  if (auto* sound = SoundManager::current()) sound->PlayEfSound("MoGu");
  if (!preview) {
    // Into the launch point, measured where the move happens: in the target's parent.
    if (eng::Node* parent = target.parent()) {
      // MoveBy needs a distance in the parent's space, so both points are converted there first.
      // With the launch point at (400, 200) and the target at (380, 150), the target moves by (20,
      // 50) in 0.1 s.
      const eng::Vec2 to = parent->convertToNodeSpace(launchPoint());
      const eng::Vec2 from = parent->convertToNodeSpace(target.convertToWorldSpace({0, 0}));
      target.runAction(eng::MoveBy::create(0.1, to - from));
    }
  }
  targetBody.applyImpulse(SpringImpulse);
  if (hero) {
    hero->IsControl = true;
    // Switched off for the first 0.01 s of the throw only. The handle keeps the delayed call from
    // touching a hero who has been removed meanwhile.
    hero->CanOnPlant = false;
    eng::performWithDelay(hero, 0.01, [h = hero->handle<PlayerRoles>()] {
      if (auto* p = h.get()) p->CanOnPlant = true;
    });
  }
  if (_delegate) {
    // The throw counts as two jumps already made since the last landing.
    _delegate->JumpDelay = 2;
    _delegate->StarPlayerCamera();
  }
  if (!preview && viewPic) {
    Infos.picName = kSpringPicture;
    // The animation must run on the new picture, so viewPic is read again after addView has
    // removed the old one.
    addView();
    if (auto* manager = AnimationManager::current())
      if (auto animation = manager->getAnimation("moguView"))
        if (auto* pic = viewPic.get()) pic->runAction(eng::Animate::create(animation));
  }
  // From the next frame the spring has no shapes left, so later touches no longer reach it.
  eng::performWithDelay(this, 0, [self = handle<SpringMachines>()] {
    if (auto* spring = self.get()) {
      spring->body->removeAllShapes();
      spring->catchRange = {};
    }
  });
}

// Runs one test throw, draws its path as dots and calls itself again after kPreviewCycle, so the
// preview repeats with the current rotation and impulse until the spring or its test body goes.
void SpringMachines::FlushEditView() {
  eng::Node* pic = viewPic.get();
  if (!pic) return;
  setRotation(RotateInfo);
  // Returns the node that holds the dots, making it when there is none. It is a child of the
  // picture, so it goes when the picture is replaced and is then made anew.
  auto ensureLine = [this] {
    eng::Node* p = viewPic.get();
    if (!p) return static_cast<eng::Node*>(nullptr);
    if (!EditLineView) {
      auto line = eng::Node::create();
      line->setPosition(p->contentSize().width / 2, p->contentSize().height / 2);
      p->addChild(line);
      EditLineView = line;
    }
    return EditLineView.get();
  };
  ensureLine();

  // One cycle at a time: a new preview replaces the running one.
  if (auto* old = testBody_.get()) {
    // The restart timer and the dot action both run on the test body, so stopping its actions ends
    // the old cycle completely. Otherwise each call would add another loop.
    old->stopAllActions();
    old->removeFromParent();
  }
  auto test = eng::Node::create();
  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Dynamic);
  physics->setMass(1.1);
  physics->addShape({.geometry = eng::BoxShape{.size = {100, 100}},
                     .tag = tagOf(CollisionType::kCollisionTypeCommonBody),
                     .masks = profile(MaskKey::Common)});
  // The reference is taken before the move into the node, which owns the body afterwards.
  eng::PhysicsBody& testPhysics = *physics;
  test->addComponent(std::move(physics));
  test->setPosition(0, 75);
  addChild(test, 10);
  testBody_ = test;
  throwBody(*test, testPhysics, nullptr, true);

  eng::performWithDelay(test.get(), kPreviewCycle, [self = handle<SpringMachines>(), t = test->handle()] {
    if (auto* node = t.get()) {
      node->stopAllActions();
      node->removeFromParent();
    }
    if (auto* spring = self.get()) spring->FlushEditView();
  });
  // The path of the previous throw is cleared here, so only the current one shows.
  if (auto* line = EditLineView.get()) line->removeAllChildren();
  test->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(kDotEvery),
                             eng::CallFunc::create([self = handle<SpringMachines>(), t = test->handle(), ensureLine] {
                               auto* spring = self.get();
                               auto* node = t.get();
                               // ensureLine holds a bare pointer to the spring, so the spring's
                               // handle must be checked before it is called.
                               if (!spring || !node) return;
                               auto* b = node->component<eng::PhysicsBody>();
                               eng::Node* line = ensureLine();
                               if (!b || !line) return;
                               auto dot = ZKcreateSprite(SpriteSpec("Ui/CopyLayer/CopyLayer_dian_02b.png"));
                               dot->setPosition(line->convertToNodeSpace(b->position()));
                               line->addChild(dot);
                             })})));
}

// ---- rope ----

namespace {
MachineParams ropeParams(MachineParams p) {
  p.picName = "FightView/Tools/Fight_ltsf07.png";
  p.width = 0;
  p.height = 0;
  return p;
}
}  // namespace

StropMachines::StropMachines(MachineParams params) : BasicMachines(ropeParams(std::move(params))) {
  // A rope has some length: a width of 0 would make the slope divide by zero.
  LineWidth = std::max(1.0, Infos.LineWidth.value_or(600));
  LineHeight = Infos.LineHeight.value_or(0);
  ViewWidth = LineWidth + 50;
  // The slope is height over width: 150 over 600 gives 0.25, an angle of about 14 degrees.
  LineRot = LineHeight == 0 ? 0 : LineHeight / LineWidth;
  lineRotation = std::atan(LineRot);
  turn();

  if (auto* post = viewPic.get()) {
    auto end = ZKcreateSprite(SpriteSpec("FightView/Tools/Fight_ltsf10.png"));
    end->setAnchorPoint({0, 0});
    // FlushEditView takes the same 30 off again to get the width back from the post's position, so
    // the two must change together.
    end->setPosition(LineWidth + 30, 0);
    post->addChild(end);
    EndStrop = end;
    auto strip = eng::TiledSprite::create("FightView/Tools/Fight_ltsf08.png", {LineWidth, kStripHeight});
    strip->setAnchorPoint({0, 0});
    strip->setPosition(kStripAt);
    post->addChild(strip);
    LineView = strip;
  }

  CatchPos = {0, -45};
  body->removeAllShapes();
  // Centred at half the width, the first sensor covers the strip from its start to its end. The
  // second stands tall at the end post, so a hanging hero meets it at the end of the ride.
  catchRange = addSensor({LineWidth, kStripHeight}, {LineWidth / 2, 0}, CollisionType::kCollisionTypeCatchPlayer);
  catchRange2 = addSensor({10, 350}, {LineWidth + 30, -15}, CollisionType::kCollisionTypeCatchPlayer2);
  auto anchor = eng::Node::create();
  anchor->setPosition(CatchPosStart);
  addChild(anchor);
  lineNode = anchor;
}

// The strip and sensors are laid out flat and the whole node is turned, so the slope needs no
// layout of its own. The angle is kept in radians and negated for setRotation.
void StropMachines::turn() { setRotation(-degrees(lineRotation)); }

void StropMachines::onEnter() {
  BasicMachines::onEnter();
  scheduleUpdate([this](double) { onFrame(); });
}

void StropMachines::onExit() {
  unscheduleUpdate();
  BasicMachines::onExit();
}

// Keeps the hang point level with the hero each frame. The two have different parents, so his
// position goes through world space into the rope's. Without a hero, his parent or a camera layer,
// the point falls back to the anchor node.
void StropMachines::onFrame() {
  PlayerRoles* hero = _delegate ? _delegate->playerInfo.get() : nullptr;
  eng::Node* camera = _delegate ? _delegate->mapMainRes.get() : nullptr;
  if (hero && camera && hero->parent()) {
    const eng::Vec2 here = convertToNodeSpace(hero->parent()->convertToWorldSpace(hero->position()));
    MoveLine({here.x, 0});
  } else {
    MoveLine({lineNode ? lineNode->position().x : 0, 0});
  }
}

// Only x counts; the height follows from the slope. At slope 0.25 a point 200 along lies 50 above
// the start.
void StropMachines::MoveLine(eng::Vec2 point) {
  CatchPos.x = CatchPosStart.x + point.x;
  CatchPos.y = CatchPosStart.y + point.x * LineRot;
}

void StropMachines::catchPlayer(PlayerRoles& hero) {
  if (hero.IsUnCatch) {
    IsCatchPlayer = false;  // a later contact may catch again
    return;
  }
  // Set on a rope the hero has left for another one, which therefore cannot catch him again.
  if (IsCatchPlayer2) return;
  if (_delegate) _delegate->JumpDelay = 1;
  eng::Node* held = hero.catchObj.get();
  // Changing ropes retires the old one before catchObj is overwritten, since that field is the
  // only link to it here.
  if (held && held != this)
    if (auto* other = as<StropMachines>(held)) other->IsCatchPlayer2 = true;
  hero.catchObj = handle<eng::Node>();
  hero.doEvent(RoleEvent::stop);
  hero.doEvent(RoleEvent::beCatch);
  if (auto* b = hero.physicsBody()) {
    b->setVelocity({0, 0});
    b->resetForces();
  }
  hero.IsControl = false;
  if (_delegate) _delegate->StopPlayerCamera();
}

void StropMachines::catchPlayer2(PlayerRoles& hero) {
  eng::Node* held = hero.catchObj.get();
  // A hero hanging on another rope passes this end post without falling. Only one who holds this
  // rope, or nothing, is let go and sent down.
  if (!held || held == this) {
    hero.catchObj.reset();
    hero.doEvent(RoleEvent::beDown);
  }
  // Both sensors go whichever rope he held, so this rope is finished once its end is reached.
  eng::performWithDelay(this, 0, [self = handle<StropMachines>()] {
    if (auto* rope = self.get()) {
      rope->body->removeAllShapes();
      rope->catchRange = {};
      rope->catchRange2 = {};
    }
  });
}

// Rebuilds the rope from where its end post was dragged. A post at (630, 150) gives width 600,
// height 150 and slope 0.25.
void StropMachines::FlushEditView() {
  eng::Sprite* end = EndStrop.get();
  eng::Node* post = viewPic.get();
  if (!end || !post) return;
  // The end post dragged to the start gives a rope of width 1, not 0.
  const double w = std::max(1.0, end->position().x - 30);
  const double h = end->position().y;
  if (auto* old = LineView.get()) old->removeFromParent();
  auto strip = eng::TiledSprite::create("FightView/Tools/Fight_ltsf08.png", {w, kStripHeight});
  strip->setAnchorPoint({0, 0});
  strip->setPosition(kStripAt);
  post->addChild(strip);
  LineView = strip;

  LineRot = h == 0 ? 0 : h / w;
  lineRotation = std::atan(LineRot);
  // The turn of the whole node now carries the height, so the post returns to the flat layout. Its
  // y has to be read before this.
  end->setPositionY(0);
  turn();
  // A rope without a record gets one of its own kind, so the measured size can be stored and read
  // back through MachineParams::fromRecord.
  if (!paraInfo) paraInfo = ElementRecord{.uTp = ElementKind::Machine, .tp = 1};
  paraInfo->LineWidth = w;
  paraInfo->LineHeight = h;
}

// Returns null for a number that machineTypeOf does not know, so the caller must check the result
// before placing it.
std::shared_ptr<BasicMachines> createMachineByType(int tp, MachineParams params) {
  const auto type = machineTypeOf(tp);
  if (!type) return nullptr;
  switch (*type) {
    case FightMachinesTypeData::Strop:
      return eng::Node::create<StropMachines>(std::move(params));
    case FightMachinesTypeData::Spring:
      return eng::Node::create<SpringMachines>(std::move(params));
    case FightMachinesTypeData::Guid:
      return eng::Node::create<GuidMachines>(std::move(params));
  }
  return nullptr;
}

}  // namespace game
