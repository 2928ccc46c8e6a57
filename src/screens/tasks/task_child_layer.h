#pragma once
// The layout of the task screen: the title, the daily and achievement tabs with their badges, the
// tip under the list and the (never shown) refresh button; and one list row per task.

#include <memory>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "progress/task_views.h"
#include "ui/cm_blood.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// One row of the task list.
class TaskListRow : public eng::Node {
 public:
  eng::Handle<MyImage> IconBg;
  eng::Handle<MyImage> PropIcon;
  eng::Handle<eng::Label> RewardNum;
  eng::Handle<eng::Label> TaskInfo;
  eng::Handle<CMBlood> PrsBd;
  eng::Handle<eng::Label> PrsNum;
  eng::Handle<eng::Button> GetBtn;
  eng::Handle<MyImage> TaskDsp;
};

class TaskChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kTabShown = "Ui/Public/Btn/Public_Btn_014b.png";
  static constexpr const char* kTabOther = "Ui/Public/Btn/Public_Btn_014a.png";
  static constexpr const char* kTip = "Tip：每日任务当天最多完成6次，凌晨2点自动刷新，已完成任务不受手动影响。";
  // The row as built, before the list gives it its cell.
  static constexpr eng::Size kRowSize{860, 120};
  // The list's window, relative to ItemBg (the frame's centre).
  static constexpr eng::Vec2 kListCorner{-430, -200};

  void initUI();
  // A row with its widgets, not yet filled.
  static std::shared_ptr<TaskListRow> createList();

  eng::Handle<eng::Node> ItemBg;
  eng::Handle<eng::Button> CommonTaskBtn;
  eng::Handle<eng::Button> CjTaskBtn;
  eng::Handle<MyImage> ComNewFlog;
  eng::Handle<MyImage> CjNewFlog;
  eng::Handle<eng::Label> ComNewNum;
  eng::Handle<eng::Label> CjNewNum;
  eng::Handle<eng::Label> TipText;
  eng::Handle<eng::Button> FlushBtn;
};

}  // namespace game
