/*
 * Contact handlers for the hero reaching a trigger or the finish. Each puts its work off with
 * nextFrame; the two trigger handlers carry handles across that gap and look the nodes up again,
 * so a node that has gone by then is skipped. Flags keep a repeated contact from acting twice.
 */
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"

namespace game {

bool FightLogic::CatchPlayerCallBack(eng::Node& heroNode, eng::Node& trigger) {
  auto* fo = as<FightObject>(&trigger);
  if (fo && fo->IsCatchPlayer) return false;
  if (fo) fo->IsCatchPlayer = true;
  nextFrame([hero = heroNode.handle(), obj = trigger.handle()] {
    auto* t = as<PlayerTrigger>(obj.get());
    auto* h = as<PlayerRoles>(hero.get());
    if (t && h) t->catchPlayer(*h);
  });
  return false;
}

bool FightLogic::CatchPlayer2CallBack(eng::Node& heroNode, eng::Node& object) {
  nextFrame([hero = heroNode.handle(), obj = object.handle()] {
    auto* t = as<PlayerTrigger2>(obj.get());
    auto* fo = as<FightObject>(obj.get());
    auto* h = as<PlayerRoles>(hero.get());
    if (!t || !h || (fo && fo->IsCatchPlayer2)) return;
    // Set here and not at the contact, so of two calls queued in one frame the second returns
    // above.
    if (fo) fo->IsCatchPlayer2 = true;
    t->catchPlayer2(*h);
  });
  return true;
}

bool FightLogic::CatchFinishingCallBack(eng::Node&, eng::Node&) {
  if (IsRunEndPoint) return false;
  IsRunEndPoint = true;
  nextFrame([this] {
    MagnetAllCoin();
    onGameLayer([this] {
      isGameOver();
      if (IsGameWin) {
        _delegate->GameOver(true);
      } else {
        _delegate->GameOver(false);
        _delegate->GamePause();
      }
    });
  });
  return false;
}

}  // namespace game
