/*
 * Handles the catching of coins, power-ups and flying pick-ups, and throws dropped items onto the
 * effects layer. The catch handlers set IsPhyCatch at once, so a second contact does nothing, and
 * remove the node in the next frame through a handle that may have gone empty by then. DropItems
 * creates coins and flying pick-ups, which hop first and get their magnet flag later; what they
 * are worth is settled in the catch handlers.
 */
#include <cmath>

#include "engine/action/delay_time.h"
#include "engine/action/instant.h"
#include "engine/action/jump.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/sequence.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/random.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/tools.h"
#include "fight/logic/fight_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "stage/tuning.h"

namespace game {

namespace {

constexpr int kBigCoin = 4;  // and 14
constexpr int kSecondCoinSet = 10;
constexpr eng::Vec2 kCoinSparklePoint{20, 20};
constexpr double kFlyToolBlood = 20;
constexpr double kDashSpeedFactor = 3;
constexpr double kDashLogicPeriod = 0.03;

// Drops: the default text, the kinds, and the hop of every dropped item onto the effects layer.
constexpr const char* kDefaultDrop = "2-1";
constexpr int64_t kDropChestKey = 5;
constexpr int64_t kDropBag = 6;
constexpr double kDropStagger = 0.04;
constexpr double kFlyToolLife = 6;
constexpr double kFlyToolMagnetAfter = 2;
constexpr double kCoinMagnetAfter = 1;

bool alive(eng::Node* node) { return node && !node->isDisposed(); }

void removeNode(eng::Node& node) {
  node.stopAllActions();
  node.removeFromParent();
}

// The hop of a dropped item: after its turn in the drop, a jump to a random point of the layer.
std::shared_ptr<eng::FiniteTimeAction> dropHop(eng::Random& random, int entry) {
  // The height comes to 300 to 330 and the duration to 0.85 to 0.95 s. The wait depends on the
  // entry alone: entry 3 starts after 0.12 s, and all items of one entry start together.
  const double x = static_cast<double>(random.range(800, 950));
  const double y = static_cast<double>(random.range(300, 450));
  const double height = 170 + static_cast<double>(random.range(130, 160));
  const double duration = 0.8 + static_cast<double>(random.range(5, 15)) / 100;
  return eng::Sequence::create(
      {eng::DelayTime::create(entry * kDropStagger), eng::JumpTo::create(duration, {x, y}, height, 1)});
}

}  // namespace

// A catcher that is no hero, or is gone, credits the current hero; the result is null when there
// is none either.
PlayerRoles* FightLogic::heroOf(eng::Node* catcher) const {
  if (auto* hero = as<PlayerRoles>(catcher)) return hero;
  return playerInfo.get();
}

bool FightLogic::CatchCoinCallBack(eng::Node* catcher, eng::Node* coinNode, std::optional<bool> showSparkle,
                                   std::optional<eng::Vec2> point) {
  auto* coin = as<FightObject>(coinNode);
  // The catcher must be alive too. A refused coin keeps its mark unset and can still be caught.
  if (!alive(catcher) || !alive(coinNode) || !coin || coin->IsPhyCatch) return false;
  coin->IsPhyCatch = true;

  // An unset showSparkle differs from false, so the sparkle is shown unless the caller turns it
  // off.
  if (showSparkle != false && _delegate) {
    eng::Vec2 at = point.value_or(eng::Vec2{});
    // Without a given point, the coin's sparkle point goes through world space into the frame of
    // the run layer. If that layer is gone, the point stays at 0, 0.
    if (!point)
      if (eng::Node* run = _delegate->mapRunRes.get())
        at = run->convertToNodeSpace(coinNode->convertToWorldSpace(kCoinSparklePoint));
    _delegate->PlayCartoonByType(0, nullptr, at);
  }

  auto* kind = as<CoinTools>(coinNode);
  // A node that is not a CoinTools counts as a type 1 coin worth 1 point.
  const int type = kind ? kind->coinType : 1;
  const double points = kind ? kind->CoinPointNum : 1;
  GetRCoins += 1;
  // Type 13 gives base 3 and type 14 base 4, so both sets share sounds and the big-coin count.
  const int base = type > kSecondCoinSet ? type - kSecondCoinSet : type;
  if (base == 1 || base == 3) playSound("GCoinY");
  if (base == 2) playSound("GCoinT");
  // The fraction is dropped at every coin, not at the end: 10 points plus 3 times 1.5 gives 14.5,
  // kept as 14.
  GetPoints = static_cast<long long>(std::trunc(static_cast<double>(GetPoints) + points * GetCoinMulNum));
  if (base == kBigCoin) {
    playSound("GBCoin");
    GetBigCoins += 1;
  }
  if (PlayerRoles* hero = heroOf(catcher)) hero->CostPowerLogicFight(PowerCost::Coin);

  // The coin stays in the tree until the next frame; the mark set above covers that time.
  nextFrame([h = coinNode->handle()] {
    if (eng::Node* n = h.get()) removeNode(*n);
  });
  MulCatchLogic();
  return false;
}

bool FightLogic::PlayerCatchGameToolsCallBack(eng::Node& catcher, eng::Node& toolNode) {
  auto* tool = as<BasicTools>(&toolNode);
  // A tool without a type is left as it is, neither marked nor removed.
  if (!tool || !tool->toolType || !alive(&toolNode) || tool->IsPhyCatch) return false;
  tool->IsPhyCatch = true;
  nextFrame([this, who = catcher.handle(), h = toolNode.handle()] {
    auto* t = as<BasicTools>(h.get());
    if (!t) return;
    // Looked up again in this frame, because the catcher may have gone since the contact.
    PlayerRoles* hero = heroOf(who.get());
    if (hero) hero->PlayCartoonByType(1);
    const int type = *t->toolType;
    switch (static_cast<FightToolsTypeData>(type)) {
      case FightToolsTypeData::Magnet:
        if (hero) hero->BeginMagnet();
        _delegate->toast("获得吸金币效果！");
        break;
      case FightToolsTypeData::Parkour:
        _delegate->toast("获得冲刺效果！");
        // The dash starts in a later callback, so it holds the hero by handle and tests it again.
        // Without a hero the handle is empty and no dash begins.
        onGameLayer([this, hh = hero ? hero->handle<PlayerRoles>() : eng::Handle<PlayerRoles>()] {
          PlayerRoles* p = hh.get();
          if (!p) return;
          if (eng::PhysicsBody* body = p->physicsBody()) {
            // Forces and velocity are cleared so that the dash does not carry on an earlier jump
            // or fall.
            body->resetForces();
            body->setVelocity({0, 0});
          }
          StopPlayerCamera(true, true);
          p->BeginParkour();
          // Map speed and logic period change together with the dash: three times the normal
          // speed, with a step of 0.03.
          _delegate->setMapSpeed(GuanKaBaseSet::FightPlayerVelocity * kDashSpeedFactor);
          _delegate->LogicFt = kDashLogicPeriod;
        });
        break;
      case FightToolsTypeData::Shield:
        if (hero) hero->BeginShield();
        _delegate->toast("获得无敌效果！");
        break;
      default:
        break;
    }
    // Counted for every type, also one the switch does not handle, and even when no hero was there
    // to take the effect.
    CatchToolsInfos[type] += 1;
    playSound("GTools1");
    removeNode(*t);
  });
  return false;
}

bool FightLogic::PlayerCatchFlyToolsCallBack(eng::Node& catcher, eng::Node& pickNode) {
  auto* pick = as<FightObject>(&pickNode);
  if (!pick || !alive(&pickNode) || pick->IsPhyCatch) return false;
  pick->IsPhyCatch = true;
  nextFrame([this, who = catcher.handle(), h = pickNode.handle()] {
    eng::Node* node = h.get();
    if (!node) return;
    auto* t = as<BasicTools>(node);
    // Unlike a power-up on the track, a flying pick-up without a type is removed, with no reward.
    if (!t || !t->toolType) {
      removeNode(*node);
      return;
    }
    playSound("GTools1");
    PlayerRoles* hero = heroOf(who.get());
    if (hero) hero->PlayCartoonByType(1);
    switch (static_cast<FightFlyToolsTypeData>(*t->toolType)) {
      case FightFlyToolsTypeData::Blood:
        if (hero) hero->AddBlood(kFlyToolBlood);
        playSound("GTools1");
        break;
      case FightFlyToolsTypeData::PreBox:
        if (GetPreBoxs >= kMaxPreBoxs) {
          _delegate->toast("盗宝背包已满！");
          // Leaves only the switch: the pick-up is still removed below, without being counted.
          break;
        }
        _delegate->PlayCartoonByType(10, node);
        GetPreBoxs += 1;
        playSound("GTools1");
        break;
      case FightFlyToolsTypeData::Chests:
        // The key handler takes it from here and removes it.
        t->IsPhyCatch = false;
        // takeCatch refuses a marked node, so this call needs the mark cleared first.
        CatchChestsCallBack(nullptr, *node);
        playSound("GTools1");
        // Returns instead of going on to removeNode: the key handler does its work a frame later
        // and still needs the node.
        return;
    }
    removeNode(*node);
  });
  return false;
}

void FightLogic::DropItems(eng::Vec2 worldPoint, std::optional<std::string> dropText) {
  // Without a delegate, progress or effects layer nothing is dropped.
  if (!_delegate || !Progress::current()) return;
  eng::Node* layer = _delegate->mapEfRes.get();
  if (!layer) return;
  // The point is taken in the camera layer's frame and used on the effects layer as it stands.
  eng::Node* camera = _delegate->mapMainRes.get();
  const eng::Vec2 at = camera ? camera->convertToNodeSpace(worldPoint) : worldPoint;

  const std::vector<RewardItem> entries =
      PlayerInfoLogic::getInstance().getDropInfosByIds(dropText.value_or(kDefaultDrop));
  for (size_t e = 0; e < entries.size(); ++e) {
    // Counts from 1, so even the first entry waits 0.04 s before its hop.
    const int i = static_cast<int>(e) + 1;
    const int64_t kind = entries[e].id;
    // An entry with a count of 0 or less still drops one item.
    for (int64_t n = 0; n < std::max<int64_t>(entries[e].count, 1); ++n) {
      // Kinds from 5 up become flying pick-ups and lower ones coins. A kind above 6 gets no tool
      // type, so catching it only removes it.
      if (kind >= kDropChestKey) {
        ToolParams p;
        if (kind == kDropChestKey) p.toolType = static_cast<int>(FightFlyToolsTypeData::Chests);
        if (kind == kDropBag) p.toolType = static_cast<int>(FightFlyToolsTypeData::PreBox);
        auto fly = eng::Node::create<FlyTools>(std::move(p));
        fly->_delegate = _delegate;
        fly->setPosition(at);
        layer->addChild(fly);
        eng::Handle<FlyTools> h = fly;
        // The steps run in order: hop, flight, 6 s of waiting, removal. For entry 1 that is about
        // 6.9 to 7 s if nobody catches it. The callback holds a handle, as the pick-up may be gone
        // when it runs.
        fly->runAction(eng::Sequence::create({dropHop(random_, i), eng::CallFunc::create([h] {
                                                if (FlyTools* f = h.get()) f->beFly(0, 1);
                                              }),
                                              eng::DelayTime::create(kFlyToolLife), eng::RemoveSelf::create()}));
        // Chest keys are left out: they never turn magnetic here and must be touched.
        if (kind != kDropChestKey)
          eng::performWithDelay(fly.get(), kFlyToolMagnetAfter, [h] {
            FlyTools* f = h.get();
            if (!f) return;
            f->IsMagnet = true;
            // Flying pick-ups have no flight of their own to the hero.
            if (auto* m = as<Magnetic>(f)) m->BeMagnet();
          });
        continue;
      }
      // For coins the kind of the drop entry is used directly as the coin type.
      ToolParams p = batchCoinParams(static_cast<int>(kind));
      auto coin = eng::Node::create<CoinTools>(std::move(p));
      coin->_delegate = _delegate;
      coin->IsInPhySics = false;
      coin->setPosition(at);
      layer->addChild(coin);
      coin->runAction(dropHop(random_, i));
      // The second runs from the drop, not from the end of the hop. Entry 4 lands after 0.16 +
      // 0.85 = 1.01 s at the earliest, so its pull can begin while it is still in the air. The
      // coin may have been caught by then, hence the test of the handle.
      onGameLayer(
          [h = eng::Handle<CoinTools>(coin)] {
            CoinTools* c = h.get();
            if (!c) return;
            c->IsMagnet = true;
            c->BeMagnet2();
          },
          kCoinMagnetAfter);
    }
  }
}

}  // namespace game
