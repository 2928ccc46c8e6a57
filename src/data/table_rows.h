#pragma once
// Every registered static table, by its row type.

#include "data/rows_economy.h"
#include "data/rows_heroes.h"
#include "data/rows_misc.h"
#include "data/rows_pets.h"
#include "data/rows_stages.h"
#include "data/rows_tasks.h"

namespace game {

// A list of row types.
template <class... Rows>
struct RowTypes {
  static constexpr size_t count = sizeof...(Rows);
};

// The 31 tables of the game.
using AllTableRows = RowTypes<TaskRow, PropRow, RoleRow, CopyPointRow, MoneyRow, PlotRow, TipsRow, Xing1Row, Ming1Row,
                              DayRewardRow, StarGiftRow, Expression1Row, Expression2Row, EnemyAiRow, EnemyRow, TrapRow,
                              MallRow, SettlementRow, DropRow, Rank1Row, Rank2Row, ItemOddsRow, ScoreRow, BoxRow,
                              PetRow, PetUpRow, PetSkillRow, SkillRow, FunPropRow, ActivityRow, OnLineRow>;

}  // namespace game
