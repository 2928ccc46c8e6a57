/*
 * Handles the catching of treasure bags, chest keys and goal targets. Each handler sets the catch
 * mark during the contact itself and leaves counting, effects and removal to the next frame, so
 * repeated contacts in between count once.
 */
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "ui/sound_manager.h"

namespace game {

namespace {

void sound(std::string_view name) {
  if (SoundManager* s = SoundManager::current()) s->PlayEfSound(name);
}

// Takes a pick-up's once-only catch mark: false when it is gone or already caught.
bool takeCatch(eng::Node& node) {
  // Anything that is not a FightObject carries no mark and cannot be caught.
  auto* fo = as<FightObject>(&node);
  if (!fo || node.isDisposed() || fo->IsPhyCatch) return false;
  fo->IsPhyCatch = true;
  return true;
}

void removeNode(eng::Node& node) {
  node.stopAllActions();
  node.removeFromParent();
}

}  // namespace

void FightLogic::playSound(std::string_view name) { sound(name); }

bool FightLogic::CatchPresCallBack(eng::Node*, eng::Node& bag) {
  if (!takeCatch(bag)) return false;
  nextFrame([this, h = bag.handle()] {
    eng::Node* node = h.get();
    // The node may have gone since the contact; then nothing is counted.
    if (!node) return;
    // With a full backpack the bag is still removed, without being counted.
    if (GetPreBoxs >= kMaxPreBoxs) {
      _delegate->toast("盗宝背包已满！");
      removeNode(*node);
      return;
    }
    // Played before the removal, since the effect is given the node.
    _delegate->PlayCartoonByType(10, node);
    removeNode(*node);
    GetPreBoxs += 1;
    sound("GTools1");
  });
  return false;
}

bool FightLogic::CatchChestsCallBack(eng::Node*, eng::Node& key) {
  if (!takeCatch(key)) return false;
  nextFrame([this, h = key.handle()] {
    eng::Node* node = h.get();
    if (!node) return;
    GetChestsMaps += 1;
    _delegate->PlayCartoonByType(11, node);
    removeNode(*node);
  });
  return false;
}

bool FightLogic::PlayerCatchTagsCallBack(eng::Node&, eng::Node& target) {
  if (!takeCatch(target)) return false;
  nextFrame([this, h = target.handle()] {
    eng::Node* node = h.get();
    if (!node) return;
    _delegate->PlayCartoonByType(1);
    sound("GTools1");
    // One target raises both counts; goalHolds tests fields of these names for Collect and Rescue
    // goals.
    GetObjs += 1;
    SaveObjs += 1;
    GetBigCoins += 1;
    GetObjTips();
    removeNode(*node);
  });
  return false;
}

}  // namespace game
