/*
 * Turns reward and drop texts into typed items and back, and maps the currency numberings onto
 * Currency. Parsing goes in layers: a list is split at '|', each entry at '-', and each part must
 * pass parseWhole. Failure travels up as an empty optional, and the list parsers differ in whether
 * they drop a bad entry or reject the whole text.
 */
#include "data/reward_item.h"

#include <charconv>

namespace game {

std::optional<Currency> currencyOfPriceType(int64_t priceType) {
  switch (priceType) {
    case 1:
      return Currency::Coins;
    case 2:
      return Currency::Diamonds;
    case 4:
      return Currency::PetFragments;
    default:
      return std::nullopt;
  }
}

int64_t priceTypeOf(Currency currency) {
  switch (currency) {
    case Currency::Coins:
      return 1;
    case Currency::Diamonds:
      return 2;
    case Currency::PetFragments:
      return 4;
    default:
      return 0;
  }
}

// Not interchangeable with the money kinds: 3 is stamina here but pet fragments in
// currencyOfMoneyKind, and 1 is coins here but diamonds there.
std::optional<Currency> currencyOfRewardId(int64_t id) {
  switch (id) {
    case 1:
      return Currency::Coins;
    case 2:
      return Currency::Diamonds;
    case 3:
      return Currency::Stamina;
    case 4:
      return Currency::PetFragments;
    case 5:
      return Currency::FreePetDraws;
    default:
      return std::nullopt;
  }
}

std::optional<Currency> currencyOfMoneyKind(int64_t kind) {
  switch (kind) {
    case 0:
      return Currency::Coins;
    case 1:
      return Currency::Diamonds;
    case 3:
      return Currency::PetFragments;
    default:
      return std::nullopt;
  }
}

std::string RewardItem::text() const {
  return std::to_string(static_cast<int64_t>(type)) + "-" + std::to_string(id) + "-" + std::to_string(count);
}

std::string RewardItem::pickText() const {
  return text() + "-0-" + std::to_string(priceType) + "-" + std::to_string(price);
}

std::optional<int64_t> parseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t n = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Both tests are needed: ec catches text with no leading number and values beyond int64_t, while
  // ptr catches trailing characters, as in "12x".
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

// The parts are views into `text`, so its characters must outlive them. A separator at the end
// adds an empty last part: "a|" gives "a" and "".
std::vector<std::string_view> splitKeepingEmpty(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// "99-1-100" gives type 99, id 1, count 100, price type 1 and price 0. A negative field cannot be
// written, because '-' is the separator: "1--5" has an empty middle part and is rejected.
std::optional<RewardItem> parseRewardItem(std::string_view text) {
  auto parts = splitKeepingEmpty(text, '-');
  std::vector<int64_t> fields;
  for (auto part : parts) {
    auto n = parseWhole(part);
    if (!n) return std::nullopt;
    fields.push_back(*n);
  }
  auto field = [&](size_t i, int64_t missing) { return i < fields.size() ? fields[i] : missing; };
  // Field 3, the constant 0 that pickText writes, must be a whole number but is otherwise ignored.
  // The type is cast without a range check, so code that switches on it needs a default case.
  return RewardItem{.type = static_cast<RewardType>(field(0, 1)),
                    .id = field(1, 1),
                    .count = field(2, 1),
                    .priceType = field(4, 1),
                    .price = field(5, 0)};
}

std::vector<RewardItem> parseRewards(std::string_view text) {
  std::vector<RewardItem> items;
  if (text.empty()) return items;
  for (auto part : splitKeepingEmpty(text, '|')) {
    if (auto item = parseRewardItem(part)) items.push_back(*item);
  }
  return items;
}

std::optional<std::vector<RewardItem>> parseRewardsStrictly(std::string_view text) {
  std::vector<RewardItem> items;
  // Splitting an empty text would give one empty part, which fails to parse, so without this line
  // "no rewards" would count as malformed.
  if (text.empty()) return items;
  for (auto part : splitKeepingEmpty(text, '|')) {
    auto item = parseRewardItem(part);
    if (!item) return std::nullopt;
    items.push_back(*item);
  }
  return items;
}

std::optional<std::vector<DropDraw>> parseDropList(std::string_view text) {
  std::vector<DropDraw> draws;
  if (text.empty()) return draws;
  for (auto part : splitKeepingEmpty(text, '|')) {
    auto fields = splitKeepingEmpty(part, '-');
    if (fields.size() > 2) return std::nullopt;
    // splitKeepingEmpty returns at least one part, so fields[0] exists. "20-3|21" gives group 20
    // with count 3 and group 21 with count 1, while "20-" is rejected for its empty count.
    auto group = parseWhole(fields[0]);
    auto count = fields.size() > 1 ? parseWhole(fields[1]) : std::optional<int64_t>(1);
    if (!group || !count) return std::nullopt;
    draws.push_back({.group = *group, .count = *count});
  }
  return draws;
}

}  // namespace game
