#pragma once
// The layout of the ranking screen: the title and the two board tabs, the player's bar under the
// list, and one list row per place on a board.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/node.h"
#include "engine/widget/button.h"
#include "ui/my_base_ui.h"

namespace game {

// The boards, numbered as their tabs.
enum class RankTab { None = 0, Endless = 2, Coins = 3 };

// What one list row shows: a rival's table row or the player's own record.
struct RankListItem {
  std::string name;
  int64_t rankVal = 10;      // the place
  int64_t rankScore = 1000;  // best endless score or coins
  std::string lv = "Lv.1";
  int64_t rankPass = 60;  // stages reached
  int64_t rankIcon = 1;   // avatar number
};

// One row of a board's list; it keeps what it shows.
class RankListRow : public eng::Node {
 public:
  RankListItem item;
  bool isPlayer = false;
};

class RankChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kTabShown = "Ui/Public/Btn/Public_Btn_014b.png";
  static constexpr const char* kTabOther = "Ui/Public/Btn/Public_Btn_014a.png";
  // A row as the list shows it: the window 860 by 340 holds three.
  static constexpr eng::Size kCellSize{860, 340.0 / 3};
  // The list's window relative to ItemBg (the frame's centre): its first row's right end, the
  // diamond, falls on (1000, 500) of the frame.
  static constexpr eng::Vec2 kListCorner{-430, -143.3};
  static constexpr eng::Size kListWindow{860, 340};

  void initUI();
  // The player bar of a board, from the player record, under the list.
  void initPlayerUI(RankTab tab);
  void removerPlayerUI();
  // One row node for a board.
  static std::shared_ptr<RankListRow> createList(const RankListItem& row, RankTab tab);

  eng::Handle<eng::Node> ItemBg;
  eng::Handle<eng::Button> TabBtn2;
  eng::Handle<eng::Button> TabBtn3;
  eng::Handle<RankListRow> PlayerUI;
};

// The place mark's picture for places 1 to 3, else nothing (the place shows as digits).
const char* placeMarkImage(int64_t place);
// The picture under the diamond at the right end of an endless row for places 1 to 3, else nothing.
const char* rightEndImage(int64_t place);

}  // namespace game
