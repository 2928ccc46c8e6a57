#pragma once
// How rewards look: an item's icon on its frame, with or without its count, and the reward dialog
// that shows a row of items under its title.

#include <memory>
#include <string>
#include <vector>

#include "data/reward_item.h"
#include "engine/render/sprite.h"

namespace game {

inline constexpr int kRewardDialogZ = 100;

// The picture of an item of a type and id; the fallback for anything without one.
std::string rewardPicture(RewardType type, int64_t id);

// `getIconById`: the frame with the item's picture centred on it; pets at half size.
std::shared_ptr<eng::Sprite> getIconById(int64_t id, RewardType type = RewardType::Goods);
// `getRewardIconByData`: the icon with "X" and the count over it, unless the item is a pet or
// `showCount` is false.
std::shared_ptr<eng::Sprite> getRewardIconByData(const RewardItem& item, bool showCount = true);

// The reward dialog: the title and one icon per item, 100 apart and centred on the frame, in the
// common dialog with only its middle button, which closes it. The caller adds it at z 100.
std::shared_ptr<eng::Node> makeRewardDialog(const std::vector<RewardItem>& items);

}  // namespace game
