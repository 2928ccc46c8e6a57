/*
 * Runs the task screen by rebuilding its list from TaskLogic instead of updating rows in place.
 * The constructor makes the layout and badges, and the first onEnter binds the tabs and opens the
 * daily one. A tab tap or a claim leads to Reflush, which drops the old list, turns the tab's
 * tasks into items, builds a row for each item and refreshes the badges. SelectInd records the tab
 * on show, so that a claim can rebuild the same one.
 */
#include "screens/tasks/task_layer.h"

#include <algorithm>

#include "progress/task_logic.h"
#include "screens/tasks/task_dialog_parts.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "shell/reward_views.h"
#include "ui/node_lists.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr const char* kDailyDefaultReward = "1-9001-200-0";
constexpr const char* kAchievementDefaultReward = "99-1-200-0";
// As wide as one row and as high as three, since kRowSize is 860 by 120. Changing the row size
// means changing this too.
constexpr eng::Size kListWindow{860, 360};

// "X" and the third field of the reward text as written, or 1 when it has fewer fields.
std::string rewardCountText(std::string_view reward) {
  // "1-9001-200-0" gives "X200" and "1-9001" gives "X1". The field is copied as text, not parsed
  // as a number.
  auto fields = splitKeepingEmpty(reward, '-');
  return "X" + (fields.size() < 3 ? std::string("1") : std::string(fields[2]));
}

}  // namespace

std::vector<TaskListItem> taskItemsOf(TaskLayer::Tab tab) {
  TaskLogic& tasks = TaskLogic::getInstance();
  const bool daily = tab == TaskLayer::Tab::Daily;
  std::vector<TaskListItem> items;
  for (const TaskRow* row : daily ? tasks.getCommonTaskInfo() : tasks.getAchieveTaskInfo()) {
    auto entry = daily ? tasks.getCommonTaskInfoByData(*row) : tasks.getAchieveTaskInfoByData(*row);
    // These defaults stand when the task has no entry, so its row is still listed. The goal is 1
    // because progressFraction treats a goal of 0 as complete and would draw a full bar.
    TaskListItem item{.mNum = 1, .rewardInfo = daily ? kDailyDefaultReward : kAchievementDefaultReward};
    if (entry) {
      item.dsp = entry->dsp;
      item.num = entry->Num;
      item.mNum = entry->MNum;
      item.id = entry->id;
      item.isDone = entry->isDone;
      // An entry with an empty award keeps the tab's default reward.
      if (!entry->task_award.empty()) item.rewardInfo = entry->task_award;
    }
    items.push_back(std::move(item));
  }
  return items;
}

TaskLayer::TaskLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  auto child = eng::Node::create<TaskChildLayer>();
  child->initUI();
  addChild(child);
  layout = child;

  child->FlushBtn->setVisible(false);
  // Writes through layout, so it must come after layout has been set.
  flushBadges();
  SelectInd = Tab::None;
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->SetPublicViewState(2);
}

void TaskLayer::onEnter() {
  Screen::onEnter();
  // Entering again must not bind a second listener to the tabs or rebuild the list.
  if (built_) return;
  built_ = true;
  // Bound here: a node has no handle of its own while it is being made.
  auto self = handle<TaskLayer>();
  // The listeners hold a handle instead of this, and do nothing if the layer is gone by the time
  // they run.
  addButtonTouch(layout->CommonTaskBtn.lock(), {.listener =
                                                    [self](int) {
                                                      if (auto* s = self.get()) s->clickCommonTask();
                                                    },
                                                .PressClick = true});
  addButtonTouch(layout->CjTaskBtn.lock(), {.listener =
                                                [self](int) {
                                                  if (auto* s = self.get()) s->clickCjTask();
                                                },
                                            .PressClick = true});
  // Gets past its own early return because SelectInd is still None at this point.
  clickCommonTask();
}

void TaskLayer::ClickBack() { app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1}); }

void TaskLayer::clickCommonTask() {
  // A tap on the open tab changes nothing and so leaves its list as it is. Reflush has no such
  // check, which is what lets a claim rebuild the current tab.
  if (SelectInd == Tab::Daily) return;
  Reflush(Tab::Daily);
  layout->CommonTaskBtn->setNormalPicture(TaskChildLayer::kTabShown);
  layout->CjTaskBtn->setNormalPicture(TaskChildLayer::kTabOther);
}

void TaskLayer::clickCjTask() {
  if (SelectInd == Tab::Achievements) return;
  Reflush(Tab::Achievements);
  layout->CjTaskBtn->setNormalPicture(TaskChildLayer::kTabShown);
  layout->CommonTaskBtn->setNormalPicture(TaskChildLayer::kTabOther);
}

void TaskLayer::Reflush(Tab tab) {
  SelectInd = tab;
  // The old list leaves before its successor is attached, so two lists never share ItemBg. On the
  // first call the handle is empty and nothing is removed.
  if (auto* old = ListLayer.get()) old->removeFromParent();
  auto list = CreateList(tab);
  layout->FlushBtn->setVisible(false);
  flushBadges();
  list->SetListBoxOff({0, 0});
  // The list takes the touches that begin on its node's box, so the node itself goes to the corner.
  list->setPosition(TaskChildLayer::kListCorner);
  layout->ItemBg->addChild(list, 1);
  ListLayer = list;
}

std::vector<TaskListItem> TaskLayer::listedItems(Tab tab) const {
  auto items = TaskLogic::sortTaskInfo(taskItemsOf(tab));
  // The screen lists tasks in the reverse of the order sortTaskInfo returns, so the last sorted
  // item comes out on top.
  std::reverse(items.begin(), items.end());
  return items;
}

std::shared_ptr<CommonListLayer> TaskLayer::CreateList(Tab tab) {
  CommonListLayer::Items rows;
  for (const TaskListItem& item : listedItems(tab)) rows.push_back(CreateListItem(item));
  return CommonListLayer::createWithNodes(std::move(rows), CommonListLayer_listType::CommonList_Move_TYPE_V, {0, 0},
                                          kListWindow, ListGrid{1, 3}, true);
}

std::shared_ptr<TaskListRow> TaskLayer::CreateListItem(const TaskListItem& item) {
  auto row = TaskChildLayer::createList();
  // If the reward text cannot be parsed, the frame stays without an icon, but the count below is
  // still written.
  if (auto item_ = parseRewardItem(item.rewardInfo)) {
    row->IconBg->addChild(getRewardIconByData(*item_), 2);
  }
  // Hides the placeholder picture from createList, whether or not a reward icon took its place.
  row->PropIcon->setVisible(false);
  row->TaskInfo->setText(item.dsp);
  row->PrsBd->setProgress(progressFraction(item.num, item.mNum));
  row->PrsNum->setText(progressText(item.num, item.mNum));
  row->RewardNum->setText(rewardCountText(item.rewardInfo));

  const bool finished = item.mNum <= item.num;
  // Tested before finished, because a claimed task can have reached its goal too and must not
  // offer the button again. Claimed rows show a label, finished ones the button, and the rest
  // TaskDsp.
  if (item.isDone) {
    row->GetBtn->setVisible(false);
    row->TaskDsp->setVisible(false);
    auto done = eng::Node::create<eng::Label>("已完成", eng::LabelStyle{.size = 32, .color = kPlainBrown});
    done->setAnchorPoint({0.5, 0.5});
    done->setPosition(row->GetBtn->position());
    row->addChild(done, 4);
  } else if (finished) {
    row->TaskDsp->setVisible(false);
    auto self = handle<TaskLayer>();
    // Copied because item refers to an element of the temporary vector in CreateList, which is
    // gone before a tap can come.
    const int64_t id = item.id;
    addButtonTouch(row->GetBtn.lock(), {.listener = [self, id](int) {
                     if (auto* s = self.get()) s->getReward(id);
                   }});
    addListLayerBtn(row.get(), row->GetBtn.get());
  } else {
    row->GetBtn->setVisible(false);
  }
  return row;
}

void TaskLayer::flushBadges() {
  TaskLogic& tasks = TaskLogic::getInstance();
  const int64_t daily = tasks.getCommonDoneNum();
  const int64_t achievements = tasks.getAchieveDoneNum();
  layout->ComNewNum->setText(std::to_string(daily));
  // A count of zero hides the whole badge, number included, since the label is the badge's child.
  layout->ComNewFlog->setVisible(daily != 0);
  layout->CjNewNum->setText(std::to_string(achievements));
  layout->CjNewFlog->setVisible(achievements != 0);
}

void TaskLayer::getReward(int64_t taskId) {
  // The row that was tapped goes with the rebuild below; nothing of it is used after the claim.
  if (const TaskRow* row = TaskLogic::getInstance().getCommonTaskReward(taskId)) {
    // A copy of the list, so that what is shown no longer depends on the row behind the pointer.
    const std::vector<RewardItem> rewards = row->task_ptype.items;
    app().sound().PlayEfSound("GetGift");
    app().progress().showRewards(rewards);
  }
  // Runs even when the claim returned null, so the rows and badges match TaskLogic's state in
  // either case.
  Reflush(SelectInd);
}

}  // namespace game
