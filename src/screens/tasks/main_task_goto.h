#pragma once
// Where a main-line task's condition leads: the go-to table shared by the main-task dialogs (and
// the hub), and the offer to buy the selected hero before a run's screen is entered.

#include <optional>
#include <string>
#include <string_view>

#include "shell/change_effect.h"
#include "shell/screen_args.h"

namespace game {

// One row of the go-to table.
struct MainTaskGoto {
  std::string screen;
  ScreenArg arg;
  int bgInd = 2;
  int efInd = 1;
  bool heroCheck = false;  // the selected hero must be owned (or bought) first
  bool chestTab = false;   // the shop then opens its chest page
};

// The row for a condition "kind-sub-value-target"; nothing for a condition without one.
std::optional<MainTaskGoto> mainTaskGotoOf(std::string_view condition);

// Runs the row of the condition: opens its screen, through the hero check where the row asks for
// it. A condition without a row does nothing.
void runMainTaskGoto(std::string_view condition);

// The hero check: with the selected hero owned the screen opens at once; otherwise a dialog offers
// to buy it (confirm pays and opens, a refused payment opens nothing) or to go on with the
// highest owned hero (cancel).
void heroCheckThenGo(const MainTaskGoto& target);

// The text of the hero check's offer.
std::string heroOfferText(int64_t price, bool diamonds);

}  // namespace game
