#pragma once
// Tasks: the daily set (renewed on a new day), the achievements and the main-line chain, their
// counters fed by task events, the claims, the completion of the current main-line task and the
// order of task lists. Saved under "TaskData".

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/rows_tasks.h"
#include "progress/task_record.h"
#include "progress/task_views.h"

namespace game {

class Progress;

// The task model.
class TaskLogic {
 public:
  static constexpr std::string_view kSaveKey = "TaskData";
  static constexpr size_t kDailyTasks = 6;

  enum class Set { Daily, Achievement, MainLine };

  explicit TaskLogic(Progress& progress);
  static TaskLogic& getInstance();
  void flushData();

  // Counts one task event into every matching entry of the three sets, and saves.
  void addTaskRecord(int64_t kind, int64_t sub, int64_t value, int64_t amount);

  // Complete and unclaimed entries of the tab's rows, as its list shows them; announces each once
  // with a toast.
  int64_t getCommonDoneNum();
  int64_t getAchieveDoneNum();

  std::vector<const TaskRow*> getCommonTaskInfo() const;
  std::vector<const TaskRow*> getAchieveTaskInfo() const;
  // A copy of the entry that the row counts in (its condition value and target); nothing when none.
  std::optional<TaskEntry> getCommonTaskInfoByData(const TaskRow& row) const;
  std::optional<TaskEntry> getAchieveTaskInfoByData(const TaskRow& row) const;
  std::optional<TaskEntry> getMainTaskInfoByData(const TaskRow& row) const;

  // Marks the task's entry claimed and gives its row; nothing when it has no entry or is claimed.
  // A daily claim counts the event 3-14 and checks the main-line task.
  const TaskRow* getCommonTaskReward(int64_t taskId);

  // The main-line chain.
  const TaskRow* currentMainTask() const;
  std::optional<MainTaskView> getMainTaskData() const;
  // The hub dialog's claim of a complete current task: the chain moves on, the rewards are
  // credited and shown, the main-line counters start afresh. False when it is not complete.
  bool getMainTaskReward();
  void ClearMainTaskRecord();
  std::optional<MainTaskCompletion> getCompleteTaskInfo();
  // When the current main-line task is complete: claims it under its own id, moves the chain on,
  // credits its rewards, starts the counters afresh and shows the completion pop-up.
  void callCompleteTask();

  static std::vector<TaskListItem> sortTaskInfo(const std::vector<TaskListItem>& items);

  int64_t getMainTaskCount() const { return data_.MainTaskCount; }
  void setMainTaskCount(int64_t n) { data_.MainTaskCount = n; }
  int64_t getMainTaskRoleLV() const { return data_.MainTaskRoleLV; }
  void setMainTaskRoleLV(int64_t n) { data_.MainTaskRoleLV = n; }
  int64_t getMainTaskStar() const { return data_.MainTaskStar; }
  void setMainTaskStar(int64_t n) { data_.MainTaskStar = n; }
  const TaskRecord& data() const { return data_; }

 private:
  TaskSet& set(Set s);
  const TaskSet& set(Set s) const;
  void initEntry(Set s, const TaskRow& row);
  TaskEntry* findEntry(Set s, const TaskRow& row);
  std::optional<TaskEntry> entryOf(Set s, const TaskRow& row) const;
  TaskEntry* entryById(int64_t taskId);
  static void count(TaskSet& set, int64_t kind, int64_t sub, int64_t value, int64_t amount);
  int64_t doneCount(Set s);
  void renewDailySet();
  void appendMissing(TaskType type, Set s, std::vector<int64_t>& ids);
  std::vector<const TaskRow*> rowsOf(const std::vector<int64_t>& ids) const;

  Progress& progress_;
  TaskRecord data_;
};

}  // namespace game
