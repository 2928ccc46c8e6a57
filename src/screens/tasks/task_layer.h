#pragma once
// The task screen: the daily tasks and the achievements on two tabs, each a list of rows with
// progress and reward, and a claim button on every finished task not yet claimed.

#include <memory>
#include <vector>

#include "progress/task_views.h"
#include "screens/tasks/task_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"
#include "ui/common_list_layer.h"

namespace game {

class TaskLayer : public Screen {
 public:
  enum class Tab { None = 0, Daily = 1, Achievements = 2 };

  explicit TaskLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void ClickBack() override;

  void clickCommonTask();
  void clickCjTask();
  void Reflush(Tab tab);
  // The items of a tab in the order they are listed, top first.
  std::vector<TaskListItem> listedItems(Tab tab) const;
  void getReward(int64_t taskId);

  Tab SelectInd = Tab::None;
  eng::Handle<TaskChildLayer> layout;
  eng::Handle<CommonListLayer> ListLayer;

 private:
  std::shared_ptr<CommonListLayer> CreateList(Tab tab);
  std::shared_ptr<TaskListRow> CreateListItem(const TaskListItem& item);
  void flushBadges();
  bool built_ = false;
};

// The task rows of a tab as list items, each from its entry, with the tab's defaults.
std::vector<TaskListItem> taskItemsOf(TaskLayer::Tab tab);

}  // namespace game
