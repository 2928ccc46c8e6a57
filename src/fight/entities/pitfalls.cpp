/*
 * Builds the traps and runs what they do once entered, triggered or touched. The base constructor
 * gives a trap its gravity-free body, first shape and picture; each kind then calls clearShapes()
 * and adds its own damage box or sensor. After that, control arrives by three ways: catchPlayer()
 * spends the sensor and leads to playPitfallEf(), ToHit() fades or removes the trap, and onEnter()
 * starts the board and the log by themselves. Delayed steps hold a handle and check it when they
 * run, because the trap may have been removed in the meantime.
 */
#include "fight/entities/pitfalls.h"

#include "engine/action/actions.h"
#include "engine/armature/armature.h"
#include "fight/entities/entity_host.h"
#include "fight/rules/collision_masks.h"
#include "stage/fight_data.h"
#include "stage/tuning.h"
#include "ui/animation_manager.h"
#include "ui/effects.h"
#include "ui/sound_manager.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

constexpr double kFadeTime = 0.5;
constexpr double kRemoveAfterHit = 0.1;
constexpr double kFallRange = 220;
constexpr double kStoneRadius = 60;
constexpr double kFallLifetime = 1.5;
constexpr double kGateLifetime = 1.5;
constexpr int kBandZ = 11;
// Copies added to the first picture, so a band is 16 pictures long.
constexpr int kBandCopies = 15;
constexpr double kBandLife = 1;
constexpr double kBandBlink = 0.1;

// Without current fight data this is false, so boards and logs start as in a normal fight.
bool editMode() {
  auto* data = FightData::current();
  return data && data->Fight_IsEditMode;
}

void playSound(std::string_view key) {
  if (auto* sound = SoundManager::current()) sound->PlayEfSound(key);
}

// Plays a registered frame animation once on a sprite, then runs `done`.
void playFramesOnce(eng::Node* node, std::string_view name, std::function<void()> done = {}) {
  auto* manager = AnimationManager::current();
  auto animation = manager ? manager->getAnimation(name) : nullptr;
  std::vector<std::shared_ptr<eng::FiniteTimeAction>> parts;
  // An animation that is not found is left out, but `done` still runs, so a cleanup passed in it
  // is not lost. With neither, no sequence is started.
  if (animation) parts.push_back(eng::Animate::create(animation));
  if (done) parts.push_back(eng::CallFunc::create(std::move(done)));
  if (!parts.empty()) node->runAction(eng::Sequence::create(std::move(parts)));
}

// The falling kinds by kind: the marker and warning pictures, the falling object, its fall.
struct FallTable {
  const char* marker;
  const char* warning;
  const char* object;
  // Length of the drop as a positive number; playPitfallEf() negates it for the move.
  double fall;
  double time;
  bool shakeOnLanding;
  // Null for the kinds that drop without a sound.
  const char* sound;
};

FallTable fallTable(FallKind kind) {
  switch (kind) {
    case FallKind::Stone:
      return {"Ui/FightLayer/yingzi.png",
              "Ui/FightLayer/FightLayer_icon_08.png",
              "FightView/Tools/iudd_01.png",
              500,
              0.6,
              true,
              "Stone"};
    case FallKind::PrickBoard:
      return {"Ui/FightLayer/FightLayer_icon_010.png",
              "Ui/FightLayer/FightLayer_icon_010.png",
              "#daoci-1.png",
              600,
              0.55,
              false,
              nullptr};
    case FallKind::ZStone:
      return {"Ui/FightLayer/FightLayer_icon_010.png",
              "Ui/FightLayer/FightLayer_icon_010.png",
              "#taban.png",
              600,
              0.65,
              false,
              nullptr};
  }
  // Reached only by a value outside the three enumerators, which is then treated as a stone.
  return fallTable(FallKind::Stone);
}

// Fills gaps only: the tests ask whether a value is present, not whether it is zero, so a given
// offset of 0 is kept. `x`, `y` place the picture and `ox`, `oy` shift the body. It has to run in
// the initializer of a kind, because the base constructor already reads the result.
PitfallParams withPicture(PitfallParams p, const char* name, double x, double y, double ox, double oy) {
  if (!p.picName) p.picName = name;
  if (!p.picOffsetX) p.picOffsetX = x;
  if (!p.picOffsetY) p.picOffsetY = y;
  if (!p.offsetX) p.offsetX = ox;
  if (!p.offsetY) p.offsetY = oy;
  return p;
}

// The given size of a kind's own box, unless the parameters name one.
eng::Size sizeOr(const PitfallParams& p, double w, double h) { return {p.width.value_or(w), p.height.value_or(h)}; }

}  // namespace

// ---- base ----

BasicPitfalls::BasicPitfalls(PitfallParams params) : tp(params.tp), params_(std::move(params)) {
  setContentSize({GuanKaBaseSet::m_PitfallWidth, GuanKaBaseSet::m_PitfallHeight});
  setAnchorPoint({0.5, 0.5});

  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Dynamic);
  physics->setGravityEnabled(false);
  physics->setMass(1);
  // The plain pointer is taken before the component is moved into the node. It owns nothing and is
  // only good while the node keeps that component.
  body = physics.get();
  addComponent(std::move(physics));
  const eng::Size size{params_.width.value_or(128), params_.height.value_or(64)};
  // Only a hittable trap is given hit points here. The kinds later replace this shape with their
  // own, but Hp stays as set.
  if (params_.isAttack) {
    pitfall = body->addShape({.geometry = eng::BoxShape{.size = size, .offset = shift()},
                              .tag = tagOf(CollisionType::kCollisionTypeCanHitPitfallBody),
                              .masks = profile(MaskKey::CanHitPitFalls)});
    Hp = 1;
  } else {
    pitfall = body->addShape({.geometry = eng::BoxShape{.size = size, .offset = shift()},
                              .tag = tagOf(params_.bodyType.value_or(CollisionType::kCollisionTypePitfallBody)),
                              .masks = profile(MaskKey::PitFalls)});
  }

  if (!params_.IsBatch) {
    // A ready node in `picObj` wins over any picture name.
    std::shared_ptr<eng::Node> pic = params_.picObj;
    if (!pic) pic = ZKcreateSprite(SpriteSpec(params_.picName.value_or("FightView/Tools/Fight_ltsf07.png")));
    pic->setAnchorPoint({0, 0});
    pic->setPosition(params_.picOffsetX.value_or(128), params_.picOffsetY.value_or(64));
    addChild(pic);
    // With IsBatch set this handle stays empty, so whoever uses the picture has to check it first.
    viewPic = pic;
  }
  CoinPointNum = params_.Prop_pit.value_or(1);
  CourageVal = params_.courage.value_or(20);
  AtkInfos = params_.AtkInfos.value_or(1);
  IsContact = false;
}

// The default is half of the 128 x 64 base box. The falling kinds pass 0 for both, which centres
// their sensor on the body.
eng::Vec2 BasicPitfalls::shift() const { return {params_.offsetX.value_or(64), params_.offsetY.value_or(32)}; }

// The ids are reset together with the shapes, so none is left naming a removed shape. This also
// disarms the trap: with `catchRange` empty, catchPlayer() returns at once.
void BasicPitfalls::clearShapes() {
  body->removeAllShapes();
  pitfall = {};
  catchRange = {};
}

// `at` is added to the body shift, not used alone. The spikes shift by (64, -5) and pass (80, 50),
// so their box is centred at (144, 45) from the body. Only the last box added is remembered in
// `pitfall`.
eng::ShapeId BasicPitfalls::addDamageBox(eng::Size size, eng::Vec2 at) {
  pitfall = body->addShape({.geometry = eng::BoxShape{.size = size, .offset = shift() + at},
                            .tag = tagOf(CollisionType::kCollisionTypePitfallBody),
                            .masks = profile(MaskKey::PitFalls)});
  return pitfall;
}

eng::ShapeId BasicPitfalls::addSensorBox(eng::Size size, eng::Vec2 at) {
  catchRange = body->addShape({.geometry = eng::BoxShape{.size = size, .offset = shift() + at},
                               .tag = tagOf(CollisionType::kCollisionTypeCatchPlayer),
                               .masks = profile(MaskKey::CatchPlayer)});
  return catchRange;
}

eng::ShapeId BasicPitfalls::addSensorCircle(double radius) {
  catchRange = body->addShape({.geometry = eng::CircleShape{.radius = radius, .offset = shift()},
                               .tag = tagOf(CollisionType::kCollisionTypeCatchPlayer),
                               .masks = profile(MaskKey::CatchPlayer)});
  return catchRange;
}

void BasicPitfalls::catchPlayer(PlayerRoles& /*hero*/) {
  if (!catchRange) return;
  // The id is copied and the member emptied straight away, so a second contact before the delayed
  // part runs finds the trap unarmed and the effect fires once.
  const eng::ShapeId sensor = catchRange;
  catchRange = {};
  eng::performWithDelay(this, 0, [self = handle<BasicPitfalls>(), sensor] {
    auto* trap = self.get();
    if (!trap) return;
    // A hit in the same frame may already have cleared all shapes, so the sensor is looked up
    // again before it is removed. The effect plays either way.
    if (trap->body && trap->body->shape(sensor)) trap->body->removeShape(sensor);
    trap->playPitfallEf();
  });
}

void BasicPitfalls::ToHit(const HitArgs& args) {
  if (fadesOnHit) {
    if (fading_) return;  // one fade; a second hit would restart it
    fading_ = true;
    // The trap itself draws nothing; its picture is a child. Without cascading, the fade would not
    // reach it.
    setCascadeOpacityEnabled(true);
    // The shapes go long before the 0.5 s fade ends, so a trap that is still visible no longer
    // hurts.
    eng::performWithDelay(this, 0, [self = handle<BasicPitfalls>()] {
      if (auto* trap = self.get()) trap->clearShapes();
    });
    runAction(
        eng::Sequence::create({eng::FadeOut::create(kFadeTime), eng::CallFunc::create([self = handle<BasicPitfalls>()] {
                                 if (auto* trap = self.get()) {
                                   trap->stopAllActions();
                                   trap->removeFromParent();
                                 }
                               })}));
    return;
  }
  // A trap without hit points that does not fade ignores hits altogether.
  if (!Hp) return;
  *Hp -= args.damage.value_or(1);
  // `removing_` keeps further hits during the 0.1 s wait from scheduling a second removal. With Hp
  // 1 and no damage given, one hit is enough; with a damage of 0.5 it takes two.
  if (*Hp <= 0 && !removing_) {
    removing_ = true;
    eng::performWithDelay(this, kRemoveAfterHit, [self = handle<BasicPitfalls>()] {
      if (auto* trap = self.get()) trap->removeFromParent();
    });
  }
}

// ---- spikes and snare ----

PrickPitfall::PrickPitfall(PitfallParams params)
    : BasicPitfalls(withPicture(std::move(params), "#Bard/Bard0001.png", 128, 30, 64, -5)) {
  fadesOnHit = true;
  clearShapes();
  addDamageBox({100, 60}, {80, 50});
  // Centred on the body shift, the sensor reaches 500 to each side, so the spikes come up well
  // before the hero gets to the 100 wide damage box.
  addSensorBox({1000, 600}, {0, 0});
}

void PrickPitfall::playPitfallEf() {
  // No `done` is passed, so the picture stays after the animation; the trap goes only when a hit
  // fades it.
  if (auto* pic = viewPic.get()) playFramesOnce(pic, "PrickAm");
  playSound("Prick");
}

TrapPitfall::TrapPitfall(PitfallParams params)
    : BasicPitfalls(withPicture(std::move(params), "#bushujia/bushujia0001.png", 128, 64, 64, 32)) {
  fadesOnHit = true;
  // Read from `params_`, since the argument was moved into the base. The same holds for the other
  // kinds that use sizeOr().
  const eng::Size damage = sizeOr(params_, 120, 50);
  clearShapes();
  addDamageBox(damage, {80, 50});
  // Given sizes change the damage box only; the sensor keeps 300 x 200. With the default shift it
  // is centred at (139, 107), the damage box at (144, 82).
  addSensorBox({300, 200}, {75, 75});
}

void TrapPitfall::playPitfallEf() {
  eng::performWithDelay(this, 0, [self = handle<TrapPitfall>()] {
    auto* trap = self.get();
    if (!trap) return;
    if (auto* pic = trap->viewPic.get()) {
      // The callback holds the picture's own handle and does not need the trap. Only the picture
      // is removed, the node and its damage box stay.
      playFramesOnce(pic, "TrapAm", [picture = trap->viewPic] {
        if (auto* p = picture.get()) p->removeFromParent();
      });
    }
  });
}

// ---- falling kinds ----

namespace {
// Unlike withPicture(), this overwrites whatever the caller gave. The zero size only feeds the
// base box, which the constructor clears again right away.
PitfallParams fallParams(FallKind kind, PitfallParams p) {
  p.width = 0;
  p.height = 0;
  p.offsetX = 0;
  p.offsetY = 0;
  p.picOffsetX = 0;
  p.picOffsetY = 15;
  p.picName = fallTable(kind).marker;
  return p;
}
}  // namespace

// The trap itself carries just the sensor; the damage comes from the object that playPitfallEf()
// drops.
FallingPitfall::FallingPitfall(FallKind kind, PitfallParams params)
    : BasicPitfalls(fallParams(kind, std::move(params))), kind_(kind) {
  clearShapes();
  addSensorCircle(kFallRange);
  if (auto* marker = viewPic.get()) {
    marker->setAnchorPoint({0.5, 0.5});
    marker->setScale(0.5);
  }
  auto warn = ZKcreateSprite(SpriteSpec(fallTable(kind).warning));
  warn->setAnchorPoint({0.5, 0.5});
  warn->setPosition(0, 350);
  addChild(warn);
  // One beat takes 0.4 s, and the pulse runs until the warning is removed at the drop.
  warn->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::ScaleTo::create(0.2, 1.2), eng::ScaleTo::create(0.2, 1)})));
  warnPic = warn;
}

void FallingPitfall::playPitfallEf() {
  const FallTable t = fallTable(kind_);
  if (auto* warn = warnPic.get()) warn->removeFromParent();

  auto stone = eng::Node::create<PitfallStone>();
  stone->setPicture(t.object);
  stone->setAnchorPoint({0.5, 0.5});
  stone->setPosition(0, 600);
  // The object is a separate owner for the contact handlers, so the trap's damage has to be handed
  // to it.
  stone->AtkInfos = AtkInfos.value_or(1);
  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Dynamic);
  // The move action below sets the path and the time of the fall, and gravity would add to it.
  physics->setGravityEnabled(false);
  physics->setMass(1);
  physics->addShape({.geometry = eng::CircleShape{.radius = kStoneRadius},
                     .tag = tagOf(CollisionType::kCollisionTypePitfallBody),
                     .masks = profile(MaskKey::PitFalls)});
  stone->addComponent(std::move(physics));
  addChild(stone);
  Stone = stone;

  // The object starts at 600: a stone moves 500 in 0.6 s and ends at 100, while the other two
  // kinds move 600 and end at 0.
  std::vector<std::shared_ptr<eng::FiniteTimeAction>> fall{eng::MoveBy::create(t.time, {0, -t.fall})};
  if (t.shakeOnLanding) {
    // Placed after the move in the sequence, so the shake comes at the landing, 0.6 s after the
    // trigger for a stone.
    fall.push_back(eng::CallFunc::create([self = handle<BasicPitfalls>()] {
      if (auto* trap = self.get(); trap && trap->_delegate) trap->_delegate->CarmerShake();
    }));
  }
  stone->runAction(eng::Sequence::create(std::move(fall)));
  if (t.sound) playSound(t.sound);

  // This early shake is for all falling kinds, so a stone shakes the camera twice, at 0.2 s and at
  // 0.6 s.
  eng::performWithDelay(this, 0.2, [self = handle<BasicPitfalls>()] {
    if (auto* trap = self.get(); trap && trap->_delegate) trap->_delegate->CarmerShake();
  });
  // Longer than the slowest fall of 0.65 s, so the object lies for a while first. It is a child of
  // the trap and leaves with it.
  eng::performWithDelay(this, kFallLifetime, [self = handle<BasicPitfalls>()] {
    if (auto* trap = self.get()) trap->removeFromParent();
  });
}

// ---- flying board ----

KBoardPitfall::KBoardPitfall(PitfallParams params)
    : BasicPitfalls(withPicture(std::move(params), "#daoban.png", 128, 64, 64, 32)) {
  const eng::Size damage = sizeOr(params_, 75, 75);
  clearShapes();
  // `fadesOnHit` stays false here, unlike for the log: touching the board starts no fade and does
  // not clear its box.
  addDamageBox(damage, {0, 0});
  // Our board picture carries no offset of its own: it is centred on its damage box.
  if (auto* pic = viewPic.get()) pic->setAnchorPoint({0.5, 0.5});
}

void KBoardPitfall::onEnter() {
  BasicPitfalls::onEnter();
  // A node can enter a scene more than once; the flag keeps a second entry from starting a second
  // flight. In edit mode the flag is not set, so a later entry outside that mode can still start
  // the board.
  if (started_ || editMode()) return;
  started_ = true;
  // The constructor sets no `_delegate`, and the warning needs it, so the start waits until the
  // entry is finished.
  eng::performWithDelay(this, 0, [self = handle<KBoardPitfall>()] {
    auto* board = self.get();
    if (!board) return;
    board->playWarnEf();
    board->doFightLogic();
  });
}

void KBoardPitfall::playWarnEf() {
  if (!_delegate) return;
  eng::performWithDelay(this, 0, [self = handle<KBoardPitfall>()] {
    auto* board = self.get();
    if (!board || !board->_delegate) return;
    // The band hangs on the camera layer and not on the board, so it does not move along when the
    // board flies off.
    eng::Node* camera = board->_delegate->mapMainRes.get();
    if (!camera || !board->body) return;
    // Only the height of the board counts; the band is always placed at x 0.
    const double y = camera->convertToNodeSpace(board->body->position()).y;
    auto band = [&](const char* picture, double overlap) {
      auto first = ZKcreateSprite(SpriteSpec(picture));
      const eng::Size size = first->contentSize();
      for (int i = 1; i <= kBandCopies; ++i) {
        auto copy = ZKcreateSprite(SpriteSpec(picture));
        copy->setAnchorPoint({0, 0.5});
        // Neighbours overlap a little so that no gap shows between them. For a picture 100 wide
        // with an overlap of 1, the copies start at 99, 198 and so on up to 1485. They are
        // children of the first picture, so removing that one removes the whole band.
        copy->setPosition((size.width - overlap) * i, size.height / 2);
        first->addChild(copy);
      }
      first->setAnchorPoint({0.5, 0.5});
      first->setPosition(0, y);
      camera->addChild(first, kBandZ);
      // Each band goes by itself: a sequence on the camera layer dies when a side map stops the
      // layer's actions, and the bands would blink for the rest of the run.
      eng::performWithDelay(first.get(), kBandLife, [h = first->handle()] {
        if (auto* b = h.get()) b->removeFromParent();
      });
      return std::static_pointer_cast<eng::Node>(first);
    };
    auto a = band("Ui/FightLayer/FightLayer_Dialog_011.png", 1);
    auto b = band("Ui/FightLayer/FightLayer_Dialog_012.png", 2);
    playVisibleEffect({a, b}, kBandBlink);
  });
}

void KBoardPitfall::doFightLogic() {
  eng::performWithDelay(this, 0.1, [self = handle<KBoardPitfall>()] {
    auto* board = self.get();
    if (!board) return;
    playSound("KBoard");
    // The wait of 1.1 s, on top of the 0.1 s before the sound, lets the 1 s warning band disappear
    // before the board moves. It then covers 1500 px in 1.2 s, which is 1250 px per second.
    board->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.1), eng::MoveBy::create(1.2, {-1500, 0}), eng::CallFunc::create([self] {
           if (auto* b = self.get()) {
             b->stopAllActions();
             b->removeFromParent();
           }
         })}));
  });
}

// ---- rolling log ----

RollWoodPitfall::RollWoodPitfall(PitfallParams params)
    : BasicPitfalls(withPicture(std::move(params), "FightView/Tools/Fight_ltsf07.png", 128, 64, 64, 32)) {
  fadesOnHit = true;
  // The base has already made a still picture; it is taken out so that it does not show behind the
  // animated log.
  if (auto* old = viewPic.get()) old->removeFromParent();
  auto log = eng::Armature::create("yuanmu");
  log->setAnchorPoint({0.5, 0.5});
  log->setPosition(130, 60);
  // Opacity has to be passed on at each level: the trap hands it to the log, and the log to its
  // parts.
  log->setCascadeOpacityEnabled(true);
  log->play("yuanmu");
  addChild(log, 10);
  // Later code that reaches for the picture now finds the log.
  viewPic = log;
  const eng::Size damage = sizeOr(params_, 75, 75);
  clearShapes();
  addDamageBox(damage, {0, 0});
}

void RollWoodPitfall::onEnter() {
  BasicPitfalls::onEnter();
  if (started_ || editMode()) return;
  started_ = true;
  eng::performWithDelay(this, 0, [self = handle<RollWoodPitfall>()] {
    if (auto* log = self.get()) log->doFightLogic();
  });
}

void RollWoodPitfall::doFightLogic() {
  eng::performWithDelay(this, 0.1, [self = handle<RollWoodPitfall>()] {
    auto* log = self.get();
    if (!log) return;
    // The log moves about 0.2 s after its start, at 500 px per second. A touch on the way fades
    // it, and whichever ends first removes the node.
    log->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1), eng::MoveBy::create(3, {-1500, 0}), eng::CallFunc::create([self] {
           if (auto* l = self.get()) {
             l->stopAllActions();
             l->removeFromParent();
           }
         })}));
  });
}

// ---- static kinds ----

FireBasinPitfall::FireBasinPitfall(PitfallParams params)
    : BasicPitfalls(withPicture(std::move(params), "#huopen.png", 128, 64, 64, 32)) {
  fadesOnHit = true;
  const eng::Size damage = sizeOr(params_, 75, 75);
  clearShapes();
  addDamageBox(damage, {0, 0});
  // The basin stands in its damage box, its feet on the box's bottom edge, so that the box holds
  // the bowl and the fire and a basin placed on the ground keeps its box above the ground. (A
  // picture hung from its corner at the box's middle would leave the lower half of the box
  // under the feet.)
  if (auto* pic = viewPic.get()) {
    pic->setAnchorPoint({0.5, 0});
    // With the default height of 75 and picture y of 64, the feet come to 26.5; a given height of
    // 100 puts them at 14.
    pic->setPositionY(pic->position().y - damage.height / 2);
  }
}

KnifeRestPitfall::KnifeRestPitfall(PitfallParams params)
    : BasicPitfalls(withPicture(std::move(params), "#juma.png", 128, 64, 64, 32)) {
  fadesOnHit = true;
  const eng::Size damage = sizeOr(params_, 75, 200);
  clearShapes();
  // With the default shift the box is centred at (119, 142), so at its default height of 200 it
  // spans 42 to 242.
  addDamageBox(damage, {55, 110});
}

GuDingPitfall::GuDingPitfall(PitfallParams params)
    : BasicPitfalls(withPicture(std::move(params), "#Gg.png", 128, 64, 64, 32)) {
  fadesOnHit = true;
  // A given size sets the sensor here, as the gate has no damage box.
  const eng::Size sensor = sizeOr(params_, 75, 75);
  clearShapes();
  addSensorBox(sensor, {75, 75});
}

void GuDingPitfall::playPitfallEf() {
  eng::performWithDelay(this, 0, [self = handle<GuDingPitfall>()] {
    if (auto* gate = self.get(); gate && gate->_delegate) gate->_delegate->StartNMareMap();
  });
  // A timer of its own, so the gate also leaves when there is no delegate to open the map.
  eng::performWithDelay(this, kGateLifetime, [self = handle<GuDingPitfall>()] {
    if (auto* gate = self.get()) gate->removeFromParent();
  });
}

// The new trap has no parent and no `_delegate` yet. Until the caller sets the delegate, camera
// shakes, the board's warning band and the side map are skipped.
std::shared_ptr<BasicPitfalls> createPitfallByType(PitfallParams params) {
  switch (trapClassOf(params.tp)) {
    case FightPitfallsTypeData::Trap:
      return eng::Node::create<TrapPitfall>(std::move(params));
    case FightPitfallsTypeData::FallStone:
      return eng::Node::create<StonePitfall>(std::move(params));
    case FightPitfallsTypeData::KBoard:
      return eng::Node::create<KBoardPitfall>(std::move(params));
    case FightPitfallsTypeData::RollWood:
      return eng::Node::create<RollWoodPitfall>(std::move(params));
    case FightPitfallsTypeData::PrickBoard:
      return eng::Node::create<PrickBoardPitfall>(std::move(params));
    case FightPitfallsTypeData::FireBasin:
      return eng::Node::create<FireBasinPitfall>(std::move(params));
    case FightPitfallsTypeData::KnifeRest:
      return eng::Node::create<KnifeRestPitfall>(std::move(params));
    case FightPitfallsTypeData::ZStone:
      return eng::Node::create<ZStonePitfall>(std::move(params));
    case FightPitfallsTypeData::GuDing:
      return eng::Node::create<GuDingPitfall>(std::move(params));
    default:
      return eng::Node::create<PrickPitfall>(std::move(params));
  }
}

}  // namespace game
