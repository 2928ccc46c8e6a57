#pragma once
// Rows of the small tables: tips, nickname parts, ranking rivals, expressions.

#include <cstdint>
#include <string>

#include "data/table_fields.h"

namespace game {

// A tip of the title and loading screens.
struct TipsRow {
  static constexpr TableInfo kTable{"tips", "tips.data", "id"};
  int64_t id = 0;
  std::string tips_description = "...";

  template <class F>
  void fields(F& f) {
    f.key(id);
    f("tips_description", tips_description);
  }
};

// A family name for random nicknames.
struct Xing1Row {
  static constexpr TableInfo kTable{"xing1", "name_xing1.data", "id"};
  int64_t id = 0;
  std::string xing;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("xing", xing);
  }
};

// A given name for random nicknames.
struct Ming1Row {
  static constexpr TableInfo kTable{"ming1", "name_ming1.data", "id"};
  int64_t id = 0;
  std::string ming;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("ming", ming);
  }
};

// A rival on a ranking board: name, place, score threshold, level, stages passed, avatar.
struct RankRow {
  int64_t id = 0;
  std::string M;
  int64_t P = 0;
  int64_t F = 0;
  int64_t L = 1;
  int64_t N = 0;
  int64_t T = 1;

  template <class Fi>
  void fields(Fi& f) {
    f.key(id);
    f("M", M);
    f("P", P);
    f.required("F", F);
    f("L", L);
    f("N", N);
    f("T", T);
  }
};

// The endless-score board.
struct Rank1Row : RankRow {
  static constexpr TableInfo kTable{"rank1", "Top1.data", "id"};
};

// The coins board.
struct Rank2Row : RankRow {
  static constexpr TableInfo kTable{"rank2", "Top2.data", "id"};
};

// A hero expression (read by nothing yet).
struct Expression1Row {
  static constexpr TableInfo kTable{"expression1", "expression1.data", "id"};
  int64_t id = 0;
  int64_t expression_id = 0;
  std::string expression_over;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f("expression_id", expression_id);
    f("expression_over", expression_over);
  }
};

// The picture of a hero expression (read by nothing yet).
struct Expression2Row {
  static constexpr TableInfo kTable{"expression2", "expression2.data", "id"};
  int64_t id = 0;
  int64_t expression_id = 0;
  std::string expression_picture;

  template <class F>
  void fields(F& f) {
    f.key(id);
    f("expression_id", expression_id);
    f("expression_picture", expression_picture);
  }
};

// Registered and read by nothing.
struct ItemOddsRow {
  static constexpr TableInfo kTable{"ItemOdds", "ItemOdds.data", "id"};
  int64_t id = 0;

  template <class F>
  void fields(F& f) {
    f.key(id);
  }
};

}  // namespace game
