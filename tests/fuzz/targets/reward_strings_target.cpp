#include "data/reward_item.h"
#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {

// Reward strings and drop lists: any text parses without harm, the strict reading agrees with the
// lenient one where it succeeds, and every item reads back from its own pick text.
void rewardStrings(Input input) {
  const std::string_view text = asText(input);
  const auto items = game::parseRewards(text);
  const auto strict = game::parseRewardsStrictly(text);
  if (strict) check(*strict == items, "the strict and the lenient reading differ");
  for (const auto& item : items) {
    auto back = game::parseRewardItem(item.pickText());
    check(back && *back == item, "an item does not read back from its pick text");
  }
  (void)game::parseDropList(text);
}

}  // namespace fuzz
