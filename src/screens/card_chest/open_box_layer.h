#pragma once
// The card-flip chest after an endless run: four cards lie face down; the one the player turns is
// given free, and the other three then show their items and prices and can be bought one by one
// or all at once. The run's grade chooses the drop groups of the free and the priced cards.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/reward_item.h"
#include "screens/card_chest/open_box_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class OpenBoxLayer : public Screen {
 public:
  static constexpr int kCards = OpenBoxChildLayer::kCards;
  static constexpr int kTakeAll = 5;
  // The card turn: edge-on in 0.2 s, hidden 0.2 s, back in 0.2 s; the others start at 0.8 s.
  static constexpr double kTurnHalf = 0.2;
  static constexpr double kOthersAt = 0.8;

  // One card: the item it holds (none when the drop gave too few) and whether it was bought.
  struct Card {
    std::optional<RewardItem> pick;
    bool bought = false;
  };

  // The argument is the run's grade, 1 (C) to 6 (SSS); any other: no grade.
  explicit OpenBoxLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void ClickBack() override;

  // 1 to 4 turn that card; 5 takes all.
  void clickTabBtn(int k);
  // Buys card i.
  void clickGetBtn(int i);

  std::optional<std::string> Grade;
  // The card turned for free, 0 before; 5 once the take-all was used.
  int ind = 0;
  // Card i at i - 1; the free card holds the free pick, already credited.
  std::array<Card, kCards> cards;
  eng::Handle<OpenBoxChildLayer> childLayer;

 private:
  void turnCard(int k);
  void takeAll();
  // Whether card i can be paid for: shown, not bought, a known price type, and an item that a
  // credit would add (a hero already owned adds nothing).
  bool canBuy(int i) const;
  // Charges card i and, when paid, credits it; false on a refusal.
  bool buy(int i);
  void playTurns(int k);
  void showFace(int i, double scale);

  bool entered_ = false;
  int freeCard_ = 0;
  // After a take-all that bought something, the buy buttons no longer react.
  bool buysLocked_ = false;
};

// The drop lists of a grade: the box row whose Score_type is the grade, else "7-1" for the free
// card and "20-1|21-1|22-1" for the priced ones.
struct ChestDropLists {
  std::string free;
  std::string priced;
};
ChestDropLists chestDropLists(const std::optional<std::string>& grade);

// What each card holds once card k (1 to 4) is turned: card k the free pick; every other card i
// the i-th priced pick, the last priced pick counted twice (p1 p2 p3 become p1 p2 p3 p3); nothing
// where the picks run out.
std::array<std::optional<RewardItem>, OpenBoxLayer::kCards> dealCards(int k, std::optional<RewardItem> free,
                                                                      std::vector<RewardItem> priced);

}  // namespace game
