/*
 * Describes the rows of the tables behind a run as plain structs. Each struct pairs a kTable,
 * which names the table, its data file and its key field, with a fields template that hands the
 * members one after another to a visitor. What happens to a member is up to that visitor, so a
 * member missing from fields is never seen by it. An std::optional member starts out empty, which
 * keeps an absent value apart from a zero or an empty text.
 */
#pragma once
// Rows of the tables that the runs read: stages, score factors, story lines, enemies and traps.

#include <cstdint>
#include <optional>
#include <string>

#include "data/table_fields.h"

namespace game {

// One stage: its goals, factors, stars, stories and treasure table.
struct CopyPointRow {
  // The name to ask for and the file name are independent: copyPoint lives in levels.data.
  static constexpr TableInfo kTable{"copyPoint", "levels.data", "id"};
  int64_t id = 0;
  std::optional<std::string> victory;
  std::optional<std::string> describe;
  std::optional<std::string> TaskPrompt;  // the key is "Task Prompt"
  // These two start at 0 and are not optional, so a row cannot tell a factor that was left out
  // from one that is 0.
  double monster_att = 0;
  double monster_hp = 0;
  std::optional<double> levels_V;
  std::optional<std::string> levels_plot;
  std::optional<std::string> levels_plotend;
  std::optional<std::string> levels_bsplot;
  std::optional<int64_t> levels_over2;
  std::optional<int64_t> levels_over3;
  std::string levels_Rewards2;  // "type-id-percent|..."

  template <class F>
  void fields(F& f) {
    // The key goes in without its name, which stands in kTable; a renamed key column has to be
    // changed there.
    f.key(id);
    f("victory", victory);
    f("describe", describe);
    // The name in the data holds a space, which a member name cannot, so this text must not be
    // aligned with the member.
    f("Task Prompt", TaskPrompt);
    f("monster_att", monster_att);
    f("monster_hp", monster_hp);
    f("levels_V", levels_V);
    f("levels_plot", levels_plot);
    f("levels_plotend", levels_plotend);
    f("levels_bsplot", levels_bsplot);
    f("levels_over2", levels_over2);
    f("levels_over3", levels_over3);
    f("levels_Rewards2", levels_Rewards2);
  }
};

// Score and coin factors of a result screen (stage + 10000, endless 20001).
struct SettlementRow {
  // Stage 3 finds its factors under 10003. Stage numbers have to stay below 10001, or their keys
  // would run into the endless row.
  static constexpr TableInfo kTable{"settlement", "settlement.data", "settlement_id"};
  int64_t settlement_id = 0;
  // Empty means that the row gives no factor, which is not the same as a factor of 0; the reader
  // has to choose what applies then.
  std::optional<double> settlement_pitMul;
  std::optional<double> settlement_coinMul;
  std::optional<double> settlement_disMul;
  std::optional<double> settlement_crgMul;
  std::optional<double> settlement_allPit;
  std::optional<std::string> settlement_coinMulCahs;
  std::optional<std::string> settlement_coinMulAdds;
  std::optional<std::string> settlement_enemyMulKills;
  std::optional<std::string> settlement_enemyMulAdds;

  template <class F>
  void fields(F& f) {
    f.key(settlement_id);
    f("settlement_pitMul", settlement_pitMul);
    f("settlement_coinMul", settlement_coinMul);
    f("settlement_disMul", settlement_disMul);
    f("settlement_crgMul", settlement_crgMul);
    f("settlement_allPit", settlement_allPit);
    f("settlement_coinMulCahs", settlement_coinMulCahs);
    f("settlement_coinMulAdds", settlement_coinMulAdds);
    f("settlement_enemyMulKills", settlement_enemyMulKills);
    f("settlement_enemyMulAdds", settlement_enemyMulAdds);
  }
};

// One spoken line of a story.
struct PlotRow {
  static constexpr TableInfo kTable{"plot", "plot.data", "plot_num"};
  int64_t plot_num = 0;
  // Most members here start with concrete values, so a reader needs no check for absence, but
  // cannot see either that a value was left out.
  int64_t plot_role_type = 1;
  int64_t plot_role = 1003;
  int64_t plot_direction = 1;
  double plot_distance = 640;
  double plot_Y = 0;
  std::string plot_role_name = "XXX";
  std::string plot_description = "...";
  int64_t description_XY = 1;
  int64_t description_ACT = 0;
  std::optional<std::string> appear_effect;

  template <class F>
  void fields(F& f) {
    f.key(plot_num);
    f("plot_role_type", plot_role_type);
    f("plot_role", plot_role);
    f("plot_direction", plot_direction);
    f("plot_distance", plot_distance);
    f("plot_Y", plot_Y);
    f("plot_role_name", plot_role_name);
    f("plot_description", plot_description);
    f("description_XY", description_XY);
    f("description_ACT", description_ACT);
    f("appear_effect", appear_effect);
  }
};

// An enemy (1 to 13) or a boss (100001 to 100012).
struct EnemyRow {
  // Enemies and bosses share this table, so only the range of the id tells them apart.
  static constexpr TableInfo kTable{"enemy", "Monster.data", "id"};
  int64_t id = 0;
  std::optional<double> Monster_Hp;
  std::optional<double> Monster_courage;
  // Keeps the text as written beside its draws, which are parsed when the table loads, so a run
  // does not have to split it again.
  DropList Monster_out;
  std::optional<double> Monster_hit;
  std::optional<int64_t> Monster_LV;
  std::string Monster_name;
  std::string Monster_describe;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f("Monster_Hp", Monster_Hp);
    f("Monster_courage", Monster_courage);
    f("Monster_out", Monster_out);
    f("Monster_hit", Monster_hit);
    f("Monster_LV", Monster_LV);
    f("Monster_name", Monster_name);
    f("Monster_describe", Monster_describe);
  }
};

// Behaviour numbers of a boss.
struct EnemyAiRow {
  static constexpr TableInfo kTable{"enemyAi", "Ai.data", "out_ai"};
  int64_t out_ai = 0;
  std::optional<int64_t> atttime_ai;
  // Stays unsplit text, unlike an IntRange, whose numbers are joined by a bar and not a dash;
  // whoever needs the two bounds has to split it.
  std::optional<std::string> Time_ai;  // "low-high"

  template <class F>
  void fields(F& f) {
    f.key(out_ai);
    f("atttime_ai", atttime_ai);
    f("Time_ai", Time_ai);
  }
};

// A coin type (rows 1 to 4) or a trap (rows 7 to 16).
struct TrapRow {
  // Coins and traps share one table and one set of members, so a lookup has to know from the id
  // which of the two it holds.
  static constexpr TableInfo kTable{"trap", "trap.data", "Prop_ID"};
  int64_t Prop_ID = 0;
  std::optional<double> Prop_crg;
  std::optional<double> Prop_pit;
  std::optional<double> Attack;
  std::string Prop_namu;
  std::string Prop_The;

  template <class F>
  void fields(F& f) {
    f.key(Prop_ID);
    f("Prop_crg", Prop_crg);
    f("Prop_pit", Prop_pit);
    f("Attack", Attack);
    f("Prop_namu", Prop_namu);
    f("Prop_The", Prop_The);
  }
};

}  // namespace game
