#pragma once
// What the player's models need of the screens: telling the player things, and opening the shop.
// The shell implements it; the models know no nodes.

#include <string>
#include <string_view>
#include <vector>

#include "data/reward_item.h"
#include "progress/task_views.h"

namespace game {

// Z-orders of toasts over the running scene: gains, and refusals that must stand above dialogs.
inline constexpr int kToastZ = 10;
inline constexpr int kRefusalToastZ = 101;

// The shop's pages, by the number the shop gives them.
enum class ShopPage { Stamina = 1, Coins = 2 };

// How the models tell the player things; the shell draws them.
class Feedback {
 public:
  virtual ~Feedback() = default;
  // A floating toast with the default place, direction and hold time.
  virtual void toast(const std::string& text, int z) = 0;
  virtual void playSound(std::string_view name) = 0;
  // The coins changed: the running scene's coin figures are drawn anew (`FlushCoin`).
  virtual void coinsChanged() = 0;
  // Not enough stamina: the shop opens on a page, inside the caller's handler.
  virtual void openShop(ShopPage page) = 0;
  // The reward dialog for items that the models have already credited.
  virtual void showRewardDialog(const std::vector<RewardItem>& items) = 0;
  // The completion pop-up of a main-line task whose rewards have already been credited.
  virtual void mainTaskComplete(const MainTaskCompletion& completion) = 0;
};

}  // namespace game
