#pragma once
// Rows of the economy tables: prices, shop goods, drops, chests, gifts and daily rewards.

#include <cstdint>
#include <optional>
#include <string>

#include "data/table_fields.h"

namespace game {

// A fight item bought before a run.
struct PropRow {
  static constexpr TableInfo kTable{"prop", "prop.data", "id"};
  int64_t id = 0;
  int64_t prop_level = 1;
  std::optional<int64_t> prop_cost;
  int64_t prop_num = 0;  // the fight-item slot 1 to 5; 6 a random slot
  std::string prop_name;
  std::string prop_describe;
  int64_t money_Type = 1;
  int64_t Prop_Price = 0;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f("prop_level", prop_level);
    f("prop_cost", prop_cost);
    f("prop_num", prop_num);
    f("prop_name", prop_name);
    f("prop_describe", prop_describe);
    f("money_Type", money_Type);
    f("Prop_Price", Prop_Price);
  }
};

// A currency item with its price.
struct MoneyRow {
  static constexpr TableInfo kTable{"money", "money.data", "money_id"};
  int64_t money_id = 0;
  int64_t money_Type = 1;
  int64_t money_Price = 0;

  template <class F>
  void fields(F& f) {
    f.key(money_id);
    f.required("money_Type", money_Type);
    f.required("money_Price", money_Price);
  }
};

// A fight prop (3001 to 3008) or the pet fragments (5001), with its price.
struct FunPropRow {
  static constexpr TableInfo kTable{"funprops", "funprops.data", "Prop_ID"};
  int64_t Prop_ID = 0;
  int64_t money_Type = 1;
  int64_t Prop_Price = 0;

  template <class F>
  void fields(F& f) {
    f.key(Prop_ID);
    f.required("money_Type", money_Type);
    f.required("Prop_Price", Prop_Price);
  }
};

// A shop offer: `goods_type` 1 stamina, 2 coins, 4 chests.
struct MallRow {
  static constexpr TableInfo kTable{"mall", "mall.data", "goods_id"};
  int64_t goods_id = 0;
  int64_t goods_type = 0;
  int64_t goods_num = 0;
  int64_t goods_costTp = 1;
  int64_t goods_costVal = 0;
  std::optional<int64_t> drop_id;

  template <class F>
  void fields(F& f) {
    f.key(goods_id);
    f.required("goods_type", goods_type);
    f("goods_num", goods_num);
    f("goods_costTp", goods_costTp);
    f("goods_costVal", goods_costVal);
    f("drop_id", drop_id);
  }
};

// One weighted entry of a drop group.
struct DropRow {
  static constexpr TableInfo kTable{"drop", "drop.data", "id"};
  int64_t id = 0;
  int64_t drop_id = 0;  // the group
  int64_t drop_type = 1;
  int64_t drop_propId = 1;
  int64_t drop_num = 1;
  int64_t drop_mul = 0;  // the weight

  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("drop_id", drop_id);
    f.required("drop_type", drop_type);
    f.required("drop_propId", drop_propId);
    f("drop_num", drop_num);
    f.required("drop_mul", drop_mul);
  }
};

// The chest after an endless run, for one grade.
struct BoxRow {
  static constexpr TableInfo kTable{"box", "Box.data", "id"};
  int64_t id = 0;
  std::string Score_type;
  DropList Box_drop;
  DropList box_drops;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("Score_type", Score_type);
    f("Box_drop", Box_drop);
    f("box_drops", box_drops);
  }
};

// The lower bound of an endless grade.
struct ScoreRow {
  static constexpr TableInfo kTable{"score", "Score.data", "id"};
  int64_t id = 0;
  int64_t Score_line = 0;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("Score_line", Score_line);
  }
};

// A rung of the star-gift ladder.
struct StarGiftRow {
  static constexpr TableInfo kTable{"starGift", "star.data", "id"};
  int64_t id = 0;
  int64_t star_nums = 0;
  RewardList star_Rewards;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("star_nums", star_nums);
    f("star_Rewards", star_Rewards);
  }
};

// A special reward (row 2: the first win of every fifth stage).
struct ActivityRow {
  static constexpr TableInfo kTable{"activity", "activity.data", "id"};
  int64_t id = 0;
  RewardList LogIn_Rewards;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f("LogIn_Rewards", LogIn_Rewards);
  }
};

// An online-time chest: opens after `LogIn_days` seconds online on the day.
struct OnLineRow {
  static constexpr TableInfo kTable{"onLine", "Line.data", "id"};
  int64_t id = 0;
  int64_t LogIn_days = 100;
  RewardList LogIn_Rewards;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f("LogIn_days", LogIn_days);
    f("LogIn_Rewards", LogIn_Rewards);
  }
};

// The sign-in reward of one day of the month.
struct DayRewardRow {
  static constexpr TableInfo kTable{"dayRw", "LogIn.data", "id"};
  int64_t id = 0;
  RewardList LogIn_Rewards;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f("LogIn_Rewards", LogIn_Rewards);
  }
};

}  // namespace game
