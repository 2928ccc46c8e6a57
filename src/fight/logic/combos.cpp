/*
 * Scores two combos, coins caught in quick succession and kills in a row, and sends flying
 * pick-ups to the hero. startGame launches a tick that reschedules itself every 0.1 s, so it must
 * be called once per run: a second call would add a second tick and halve the coin window.
 */
#include <cmath>

#include "engine/action/perform_with_delay.h"
#include "engine/scene/node.h"
#include "fight/entities/fight_object.h"
#include "fight/logic/fight_logic.h"

namespace game {

namespace {

constexpr double kComboTick = 0.1;

}  // namespace

void FightLogic::startGame() { MulCatchTimesCallBack(); }

void FightLogic::MulCatchLogic() {
  onGameLayer([this] {
    // The first coin only opens the window; three quick coins give a count of 2.
    if (MulCatchTimes > 0) MulCatchNum += 1;
    if (MulCatchNum > 0 && _delegate) _delegate->showCoinCombo(MulCatchNum);
    MulCatchTimes = kCoinComboWindow;
  });
}

void FightLogic::MulCatchTimesCallBack() {
  MulCatchTimes -= 1;
  if (MulCatchTimes <= 0) {
    if (MulCatchNum > 0) {
      if (_delegate) _delegate->PlayCartoonByType(8, MulCatchNum);
      GetPoints = static_cast<long long>(std::trunc(static_cast<double>(GetPoints) + MulCatchNum * GetCoinMulNum));
      MaxMulCatch = std::max(MaxMulCatch, MulCatchNum);
    }
    MulCatchTimes = 0;
    MulCatchNum = 0;
    if (_delegate) _delegate->hideCoinCombo();
  }
  onGameLayer([this] { MulCatchTimesCallBack(); }, kComboTick);
}

void FightLogic::MulFightLogic() {
  // Copied so that a later kill or reset cannot change the number the delayed cartoon shows. Three
  // kills add 10, 20 and 30 points.
  const int n = ++MulFightNum;
  onGameLayer([this, n] {
    if (_delegate) _delegate->PlayCartoonByType(9, n);
  });
  GetPoints = static_cast<long long>(std::trunc(static_cast<double>(GetPoints) + n * 10.0));
  MaxMulKill = std::max(MaxMulKill, n);
}

void FightLogic::ResetMulFightLogic() {
  MulFightNum = 0;
  if (heroDashing()) return;
  onGameLayer([this] {
    if (_delegate) _delegate->PlayCartoonByType(12, 0);
  });
}

void FightLogic::MagnetAllCoin() {
  if (!_delegate) return;
  auto& list = _delegate->flyTools;
  std::erase_if(list, [](const eng::Handle<eng::Node>& h) { return !h; });
  for (const eng::Handle<eng::Node>& h : list) {
    auto* pick = as<Magnetic>(h.get());
    if (!pick || pick->IsMagnet) continue;
    // Marked at once, so another call before the delayed BeMagnet runs skips this pick-up.
    pick->IsMagnet = true;
    eng::Node* node = h.get();
    eng::performWithDelay(node, 0, [h] {
      if (auto* p = as<Magnetic>(h.get())) p->BeMagnet();
    });
  }
}

}  // namespace game
