// The main-line chain of the task model, its claims and completion, and the order of task lists.
#include "data/counts.h"
#include "data/data_manager.h"
#include "progress/feedback.h"
#include "progress/progress.h"
#include "progress/task_logic.h"

namespace game {

const TaskRow* TaskLogic::currentMainTask() const {
  const auto& chain = data_.MainTaskInfo;
  if (chain.empty()) return nullptr;
  // Past the last row the chain starts again with the first.
  const auto at = static_cast<size_t>((data_.MainTaskCount - 1) % static_cast<int64_t>(chain.size()));
  return progress_.data().table<TaskRow>().find(chain[at]);
}

std::optional<MainTaskView> TaskLogic::getMainTaskData() const {
  const TaskRow* row = currentMainTask();
  if (!row) return std::nullopt;
  MainTaskView view{.taskId = row->task_id,
                    .name = row->task_name,
                    .dsp = row->task_dsp,
                    .tips = row->task_tips,
                    .ptype = row->task_ptype.text,
                    .items = row->task_ptype.items,
                    .count = static_cast<int64_t>(row->task_ptype.items.size()),
                    .condition = row->task_condition.text};
  if (auto entry = getMainTaskInfoByData(*row)) {
    view.Num = entry->Num;
    view.MNum = entry->MNum;
  }
  return view;
}

void TaskLogic::ClearMainTaskRecord() {
  data_.MainTaskRecord.clear();
  for (int64_t id : data_.MainTaskInfo) {
    if (const TaskRow* row = progress_.data().table<TaskRow>().find(id)) initEntry(Set::MainLine, *row);
  }
  // The carried counters count again into the fresh main-line entries only: the daily and
  // achievement entries have counted them already.
  count(data_.MainTaskRecord, 3, 8, 0, data_.MainTaskRoleLV);
  count(data_.MainTaskRecord, 4, 4, 0, data_.MainTaskStar);
  flushData();
}

bool TaskLogic::getMainTaskReward() {
  const TaskRow* row = currentMainTask();
  if (!row) return false;
  auto entry = getMainTaskInfoByData(*row);
  if (!entry || entry->MNum > entry->Num) return false;
  data_.MainTaskCount = gainCount(data_.MainTaskCount, 1);
  flushData();
  progress_.showRewards(row->task_ptype.items);
  ClearMainTaskRecord();
  return true;
}

std::optional<MainTaskCompletion> TaskLogic::getCompleteTaskInfo() {
  if (getCommonDoneNum() != 0) getAchieveDoneNum();
  const TaskRow* row = currentMainTask();
  if (!row) return std::nullopt;
  auto entry = getMainTaskInfoByData(*row);
  if (!entry || entry->Num < entry->MNum) return std::nullopt;
  return MainTaskCompletion{.taskId = row->task_id,
                            .chainPosition = data_.MainTaskCount,
                            .taskType = row->task_type,
                            .name = row->task_name,
                            .ptype = row->task_ptype.text,
                            .items = row->task_ptype.items,
                            .count = static_cast<int64_t>(row->task_ptype.items.size())};
}

void TaskLogic::callCompleteTask() {
  auto completion = getCompleteTaskInfo();
  if (!completion) return;
  // The chain moves on and the task is claimed under its own id before anything is credited, so
  // that a completion check started while crediting sees the next task and pays nothing twice.
  data_.MainTaskCount = completion->chainPosition + 1;
  getCommonTaskReward(completion->taskId);
  for (const RewardItem& item : completion->items) progress_.getProps(item);
  ClearMainTaskRecord();
  progress_.feedback().mainTaskComplete(*completion);
}

std::vector<TaskListItem> TaskLogic::sortTaskInfo(const std::vector<TaskListItem>& items) {
  std::vector<TaskListItem> claimed, open, overFull;
  for (const TaskListItem& item : items) {
    if (item.isDone) {
      claimed.push_back(item);
    } else if (item.num > item.mNum) {
      overFull.push_back(item);
    } else {
      open.push_back(item);
    }
  }
  // Only a daily target of 0 can stand here with 0 progress: it is complete, so it counts as full.
  auto ratio = [](const TaskListItem& item) {
    return item.mNum == 0 ? 1.0 : static_cast<double>(item.num) / static_cast<double>(item.mNum);
  };
  // The exchange order as the task screen has always shown it (it is not stable).
  for (size_t i = 0; i + 1 < open.size(); ++i) {
    for (size_t j = i + 1; j < open.size(); ++j) {
      if (ratio(open[i]) > ratio(open[j])) std::swap(open[i], open[j]);
    }
  }
  std::vector<TaskListItem> sorted = std::move(claimed);
  sorted.insert(sorted.end(), open.begin(), open.end());
  sorted.insert(sorted.end(), overFull.begin(), overFull.end());
  return sorted;
}

}  // namespace game
