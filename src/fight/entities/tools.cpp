/*
 * Builds the collectable objects of a stage and moves the coins and winged pick-ups among them.
 * Each derived constructor passes its parameters through a helper that fixes such things as body
 * type, offsets or picture, and the base builds body and picture from the result. Coins then run a
 * frame step that either tests the distance to the hero or follows the magnet bands; a tagged
 * flight replaces that step while magnetAct is set. The coin routes end in catchNow, which hands
 * the coin to the run's rules. Delayed callbacks hold handles, since the object may be gone when
 * they fire.
 */
#include "fight/entities/tools.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/armature/armature.h"
#include "engine/render/sprite.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/collision_masks.h"
#include "stage/tuning.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

constexpr double kUnit = GuanKaBaseSet::m_CoinUnitWidth;  // 40
constexpr double kCatchDistance = 90;
constexpr double kFinalApproach = 0.1;
constexpr double kDashFlight = 0.18;
constexpr double kDropFlight = 0.2;
constexpr double kFlyLifetime = 10;
const char* const kCoinIcon = "Icon/public/Public_icon_jinbi.png";

// One band of the magnet pull: beyond `above` (and up to the band before) the coin moves by
// these steps a frame.
struct Band {
  double above;
  double dx;
  double dy;
};
// Order matters: the first band whose `above` is less than the distance wins, so they run from far
// to near. A distance of 650 fails 700 and takes the 600 band, 16 left and 3 up or down a frame;
// exactly 700 lands there too.
constexpr Band kBands[] = {{700, -8, 2}, {600, -16, 3}, {500, -24, 3}, {400, -32, 4}, {300, -40, 4}};
constexpr double kBandsEnd = 800;

std::string textOf(const SpriteSpec& desc, const char* fallback) {
  if (auto* s = std::get_if<std::string>(&desc.value)) return *s;
  return fallback;
}

ToolParams coinParams(ToolParams p) {
  p.phySetX = 20;
  p.phySetY = 15;
  p.bodyType = CollisionType::kCollisionTypeCoinBody;
  if (!p.picName) p.picName = SpriteSpec("#jinbi/jinbi-2.png");
  return p;
}

SpriteSpec powerUpPicture(std::optional<int> toolType) {
  const char* overlay = "Icon/props/Props_07.png";
  switch (static_cast<FightToolsTypeData>(toolType.value_or(99))) {
    case FightToolsTypeData::Parkour:
      overlay = "Icon/props/Props_08.png";
      break;
    case FightToolsTypeData::Shield:
      overlay = "Icon/props/Props_09.png";
      break;
    default:
      break;
  }
  return SpriteSpec(SpriteSpec::List{"Icon/props/Props_011.png", overlay});
}

const char* flyPicture(int toolType) {
  switch (static_cast<FightFlyToolsTypeData>(toolType)) {
    case FightFlyToolsTypeData::Blood:
      return "Icon/props/Props_017.png";
    case FightFlyToolsTypeData::PreBox:
      return "Icon/props/Props_010.png";
    case FightFlyToolsTypeData::Chests:
      return "Icon/props/FightLayer_icon_02a.png";
  }
  return kCoinIcon;
}

}  // namespace

std::string coinPicture(int coinType) {
  // Kinds above 10 share the picture of the kind 10 lower: 12 becomes 2 and shows jinbi-3, while
  // 10 itself is not reduced and gets the default.
  switch (coinType > 10 ? coinType - 10 : coinType) {
    case 2:
      return "#jinbi/jinbi-3.png";
    case 3:
      return "#jinbi/jinbi-4.png";
    case 4:
      return "#jinbi/jinbi-1.png";
    default:
      return "#jinbi/jinbi-2.png";
  }
}

// ---- base ----

BasicTools::BasicTools(ToolParams params) : params_(std::move(params)) {
  setContentSize({kUnit, GuanKaBaseSet::m_CoinUnitHeight});
  setAnchorPoint({0.5, 0.5});
  toolType = params_.toolType;
  picName = params_.picName.value_or(SpriteSpec(kCoinIcon));
  if (!params_.IsBatch) {
    auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
    physics->setGravityEnabled(false);
    physics->addShape(
        {.geometry = eng::BoxShape{.size = {kUnit, kUnit},
                                   .offset = {params_.phySetX.value_or(20), params_.phySetY.value_or(20)}},
         .tag = tagOf(params_.bodyType.value_or(CollisionType::kCollisionTypeToolsBody)),
         .masks = profile(MaskKey::Tools)});
    // The raw pointer is taken before the shared pointer is moved into the component, which leaves
    // `physics` empty. On batch objects `body` stays null, so its users must test it.
    body = physics.get();
    addComponent(std::move(physics));
  }
  addPicView();
}

void BasicTools::addPicView() {
  if (auto* old = viewPic.get()) old->removeFromParent();
  auto pic = ZKcreateSprite(picName);
  pic->setPosition(kUnit, kUnit);
  addChild(pic, 1);
  viewPic = pic;
}

// ---- coins ----

CoinTools::CoinTools(ToolParams params) : BasicTools(coinParams(std::move(params))) {
  coinType = params_.coinType.value_or(1);
  CoinPointNum = params_.Prop_pit.value_or(1);
  IsMagnet = false;
  magnetAct = false;
  DoLogic = false;
  IsInPhySics = true;
}

void CoinTools::onEnter() {
  BasicTools::onEnter();
  // The update captures a bare `this`, so onExit has to unschedule it when the coin leaves the
  // scene.
  scheduleUpdate([this](double) { onFrame(); });
}

void CoinTools::onExit() {
  unscheduleUpdate();
  BasicTools::onExit();
}

// The body's position is treated as a world point and converted into the space of the coin's
// parent, so that it can be compared with position(). Empty when host, hero, body or parent is
// missing.
std::optional<eng::Vec2> CoinTools::heroBodyHere() const {
  PlayerRoles* hero = _delegate ? _delegate->playerInfo.get() : nullptr;
  eng::PhysicsBody* b = hero ? hero->physicsBody() : nullptr;
  if (!b || !parent()) return std::nullopt;
  return parent()->convertToNodeSpace(b->position());
}

std::optional<eng::Vec2> CoinTools::heroNodeHere() const {
  PlayerRoles* hero = _delegate ? _delegate->playerInfo.get() : nullptr;
  if (!hero || !hero->parent() || !parent()) return std::nullopt;
  return parent()->convertToNodeSpace(hero->parent()->convertToWorldSpace(hero->position()));
}

std::optional<eng::Vec2> CoinTools::heroPointHere(eng::Vec2 local) const {
  PlayerRoles* hero = _delegate ? _delegate->playerInfo.get() : nullptr;
  if (!hero || !parent()) return std::nullopt;
  return parent()->convertToNodeSpace(hero->convertToWorldSpace(local));
}

void CoinTools::catchNow(std::optional<bool> sparkle) {
  if (!_delegate || !_delegate->fightLogic) return;
  PlayerRoles* hero = _delegate->playerInfo.get();
  // The sparkle plays on the ground layer that holds the coin, at the coin's place there.
  _delegate->fightLogic->CatchCoinCallBack(hero, this, sparkle, position());
}

void CoinTools::onFrame() {
  // magnetAct means a tagged flight is moving the coin, DoLogic that the final approach has begun.
  // Without this test the band steps below would fight those moves.
  if (IsPhyCatch || magnetAct || DoLogic || !_delegate) return;
  PlayerRoles* hero = _delegate->playerInfo.get();

  if (IsMagnet && hero) {
    const auto target = heroBodyHere();
    const auto heroNode = heroNodeHere();
    if (!target || !heroNode) return;
    // Only the horizontal gap chooses the band. A coin beyond 800 waits; one at 300 or less, or
    // already left of the hero with a negative gap, skips the bands and goes straight to the final
    // approach.
    const double l = position().x - target->x;
    if (l > kBandsEnd) return;
    for (const Band& band : kBands) {
      if (l > band.above) {
        // Steps towards the hero's height: with a gap of 650, a coin above him moves by (-16, -3),
        // one level with or below him by (-16, 3).
        const double dy = position().y > heroNode->y ? -band.dy : band.dy;
        setPosition(position() + eng::Vec2{band.dx, dy});
        return;
      }
    }
    // Set before the move starts, so later frames return at the top and the approach is launched
    // once. Its target is fixed here, 140 to the right of the hero's body, and does not follow him
    // during the 0.1 s move.
    DoLogic = true;
    runAction(eng::Sequence::create({eng::MoveTo::create(kFinalApproach, {target->x + 140, target->y}),
                                     eng::CallFunc::create([self = handle<CoinTools>()] {
                                       if (auto* coin = self.get()) coin->catchNow(std::nullopt);
                                     })}));
    return;
  }

  const bool live = hero && hero->physicsBody() && _delegate->world;
  if (!IsMagnet && IsInPhySics && live) {
    if (const auto target = heroBodyHere()) {
      const eng::Vec2 d = position() - *target;
      // Straight-line distance with the limit included: offsets of 54 and 72 give exactly 90 and
      // catch the coin.
      if (std::hypot(d.x, d.y) <= kCatchDistance) catchNow(std::nullopt);
    }
  }
  // The coin joins the hero's magnet here. BeMagnet(false) only raises IsMagnet, so the band steps
  // begin on the next frame.
  if (live && hero->IsMagnet && !IsMagnet) BeMagnet(false);
}

void CoinTools::stopMagnetAct() {
  // Stops all actions on the coin, not just the tagged one, so an older flight cannot also reach
  // its catch callback. Clearing the flag below lets onFrame work again.
  if (magnetAct && getActionByTag(kMagnetActTag)) stopAllActions();
  magnetAct = false;
}

void CoinTools::BeMagnet(bool dash) {
  stopMagnetAct();
  PlayerRoles* hero = _delegate ? _delegate->playerInfo.get() : nullptr;
  if (!hero) {
    stopAllActions();
    removeFromParent();
    return;
  }
  if (dash) {
    const auto target = heroPointHere({0, -5});
    if (!target) return;
    // Aims 250 to the right of the hero's place at launch: a hero point at x 200 in this layer
    // gives x 450. magnetAct stays set after the flight, which keeps the frame step out.
    auto flight = eng::Sequence::create({eng::MoveTo::create(kDashFlight, *target + eng::Vec2{250, 0}),
                                         eng::CallFunc::create([self = handle<CoinTools>()] {
                                           if (auto* coin = self.get()) coin->catchNow(false);
                                         })});
    flight->setTag(kMagnetActTag);
    runAction(flight);
    magnetAct = true;
    return;
  }
  if (!IsMagnet) IsMagnet = true;
}

void CoinTools::BeMagnet2() {
  stopMagnetAct();
  PlayerRoles* hero = _delegate ? _delegate->playerInfo.get() : nullptr;
  const auto target = hero ? heroPointHere({0, -5}) : std::nullopt;
  if (!target) {
    // Removal is left to an action instead of being done at once, so the coin is still in place
    // when this call returns.
    runAction(eng::CallFunc::create([self = handle<CoinTools>()] {
      if (auto* coin = self.get()) {
        coin->stopAllActions();
        coin->removeFromParent();
      }
    }));
    return;
  }
  auto flight = eng::Sequence::create({eng::MoveTo::create(kDropFlight, *target + eng::Vec2{100, 0}),
                                       eng::CallFunc::create([self = handle<CoinTools>()] {
                                         if (auto* coin = self.get()) {
                                           coin->catchNow(false);
                                           // Cleared after the catch, unlike in the dash flight,
                                           // so the frame step resumes if the coin is still there.
                                           coin->magnetAct = false;
                                         }
                                       })});
  flight->setTag(kMagnetActTag);
  runAction(flight);
  magnetAct = true;
}

void CoinTools::removePhysics() {
  // Leaves the shapes alone and only switches off the distance catch. A batch coin has no body, so
  // its flag stays on.
  if (body) IsInPhySics = false;
}

// ---- power-ups, bags, keys ----

namespace {
ToolParams powerUpParams(ToolParams p) {
  p.bodyType = CollisionType::kCollisionTypeToolsBody;
  if (!p.toolType) p.toolType = static_cast<int>(FightToolsTypeData::Random);
  p.picName = powerUpPicture(p.toolType);
  return p;
}
ToolParams bagParams(ToolParams p) {
  p.bodyType = CollisionType::kCollisionTypePrBody;
  p.picName = SpriteSpec("Icon/props/Props_010.png");
  return p;
}
ToolParams keyParams(ToolParams p) {
  p.bodyType = CollisionType::kCollisionTypeChestBody;
  p.picName = SpriteSpec(SpriteSpec::List{"#Icon/Copy_Icon/iqgg_01.png", "#Icon/Copy_Icon/hkuf_ltsf18.png"});
  return p;
}
ToolParams flyParams(ToolParams p) {
  p.bodyType = CollisionType::kCollisionTypeFlyToolsBody;
  if (!p.toolType) p.toolType = static_cast<int>(FightFlyToolsTypeData::Blood);
  p.picName = SpriteSpec(flyPicture(*p.toolType));
  return p;
}
}  // namespace

GameTools::GameTools(ToolParams params) : BasicTools(powerUpParams(std::move(params))) {}

PreciousTools::PreciousTools(ToolParams params) : BasicTools(bagParams(std::move(params))) { setScale(1.2); }

ChestsTools::ChestsTools(ToolParams params) : BasicTools(keyParams(std::move(params))) {}

// ---- flying pick-ups ----

FlyTools::FlyTools(ToolParams params) : BasicTools(flyParams(std::move(params))) {
  if (auto* pic = viewPic.get()) {
    auto wings = ZKcreateSprite(SpriteSpec("Icon/props/Props_018a.png"));
    wings->setPosition(pic->contentSize().width / 2, pic->contentSize().height / 2);
    pic->addChild(wings);
    auto animation = std::make_shared<eng::Animation>();
    // Pictures that are not found are skipped, and with none found the wings stay still. Two
    // frames of 0.125 s make a flap of 0.25 s.
    for (const char* name : {"Icon/props/Props_018a.png", "Icon/props/Props_018b.png"})
      if (auto frame = eng::lookUpPicture(name)) animation->frames.push_back(*frame);
    animation->delayPerFrame = 0.125;
    animation->restoreOriginalFrame = true;
    if (!animation->frames.empty()) wings->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    FlyBd = wings;
  }
  havePhyBody = params_.havePhyBody.value_or(true);
  if (!havePhyBody && body) body->removeAllShapes();
  IsMagnet = false;
}

void FlyTools::beFly(double delay, int pattern) {
  std::shared_ptr<eng::FiniteTimeAction> loop;
  if (pattern == 1) {
    // Each 2 s curve ends 300 further left, the first arching up and the second down, so one round
    // covers 600 in 4 s. Control points at 80 give a peak of 60.
    loop = eng::Sequence::create({eng::BezierBy::create(2, {{-50, 80}, {-250, 80}, {-300, 0}}),
                                  eng::BezierBy::create(2, {{-50, -80}, {-250, -80}, {-300, 0}})});
  } else if (pattern == 2) {
    loop = eng::Sequence::create(
        {eng::BezierBy::create(1, {{0, 30}, {0, 30}, {0, 0}}), eng::BezierBy::create(1, {{0, -30}, {0, -30}, {0, 0}})});
  }
  if (loop) {
    runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([self = handle<FlyTools>(), loop] {
                                 if (auto* fly = self.get()) fly->runAction(eng::RepeatForever::create(loop));
                               })}));
  }
  // Counts from the call, not from the end of the delay: a delay of 3 leaves 7 s of flight. It
  // also runs for an unknown pattern, which gets no motion.
  eng::performWithDelay(this, kFlyLifetime, [self = handle<FlyTools>()] {
    if (auto* fly = self.get()) {
      fly->stopAllActions();
      fly->removeFromParent();
    }
  });
}

void FlyTools::removePhysics() {
  // The zero delay keeps the shapes in place until the current call has finished; the body is
  // tested again then, as batch objects have none.
  eng::performWithDelay(this, 0, [self = handle<FlyTools>()] {
    if (auto* fly = self.get(); fly && fly->body) fly->body->removeAllShapes();
  });
}

// ---- goal objects ----

BasicTargets::BasicTargets(ToolParams params) : params_(std::move(params)) {
  setContentSize({kUnit, kUnit});
  setAnchorPoint({0.5, 0.5});
  picType = params_.picType.value_or(0);
  picName = textOf(params_.picName.value_or(SpriteSpec("SH_TU001.png")), "SH_TU001.png");
  bodyType = params_.bodyType.value_or(CollisionType::kCollisionTypeTagsBody);
  // Batch objects leave before a body is made, and their picture is an image centred at (20, 20)
  // whatever picType says.
  if (params_.IsBatch) {
    auto pic = ZKcreateSprite(SpriteSpec(picName));
    pic->setPosition(kUnit / 2, kUnit / 2);
    addChild(pic);
    viewPic = pic;
    return;
  }
  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
  physics->setGravityEnabled(false);
  physics->addShape(
      {.geometry = eng::edgeBox({kUnit, kUnit}, {params_.phySetX.value_or(20), params_.phySetY.value_or(20)}),
       .tag = tagOf(bodyType),
       .masks = profile(MaskKey::Tools)});
  body = physics.get();
  addComponent(std::move(physics));
  addPicView();
}

void BasicTargets::addPicView() {
  if (auto* old = viewPic.get()) old->removeFromParent();
  std::shared_ptr<eng::Node> pic;
  if (picType == 0) {
    pic = ZKcreateSprite(SpriteSpec(picName));
  } else if (picType == 1) {
    auto figure = eng::Armature::create(picName);
    figure->play(picName);
    pic = figure;
  }
  if (!pic) return;
  pic->setPosition(kUnit, kUnit);
  addChild(pic, 1);
  viewPic = pic;
}

// Static because it runs before the base is constructed. The offsets replace the caller's: an
// armature's body sits at height 50, an image's at 20.
ToolParams GetTagls::prepare(ToolParams p) {
  p.picType = p.picType.value_or(0);
  p.bodyType = CollisionType::kCollisionTypeTagsBody;
  if (*p.picType == 1) {
    if (!p.picName) p.picName = SpriteSpec("xiaoqian");
    p.phySetX = 20;
    p.phySetY = 50;
  } else {
    if (!p.picName) p.picName = SpriteSpec(kCoinIcon);
    p.phySetX = 20;
    p.phySetY = 20;
  }
  return p;
}

GetTagls::GetTagls(ToolParams params) : BasicTargets(prepare(std::move(params))) {}

}  // namespace game
