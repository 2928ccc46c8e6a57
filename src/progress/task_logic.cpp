#include "progress/task_logic.h"

#include <set>

#include "data/counts.h"
#include "data/data_manager.h"
#include "data/game_clock.h"
#include "progress/feedback.h"
#include "progress/progress.h"
#include "progress/saved_record.h"

namespace game {
namespace {

const DataTable<TaskRow>& taskTable(const Progress& progress) { return progress.data().table<TaskRow>(); }

}  // namespace

TaskLogic::TaskLogic(Progress& progress)
    : progress_(progress), data_(readRecord<TaskRecord>(progress.gameData(), kSaveKey)) {
  renewDailySet();
  appendMissing(TaskType::Achievement, Set::Achievement, data_.AchieveTaskInfo);
  appendMissing(TaskType::MainLine, Set::MainLine, data_.MainTaskInfo);
}

TaskLogic& TaskLogic::getInstance() { return Progress::instance().tasks(); }

void TaskLogic::flushData() { writeRecord(progress_.gameData(), kSaveKey, data_); }

TaskSet& TaskLogic::set(Set s) {
  switch (s) {
    case Set::Daily:
      return data_.CommonTaskRecord;
    case Set::Achievement:
      return data_.AchieveTaskRecord;
    default:
      return data_.MainTaskRecord;
  }
}

const TaskSet& TaskLogic::set(Set s) const { return const_cast<TaskLogic*>(this)->set(s); }

// The target as an entry stores it: achievements and main-line tasks count a target of 0 as 1.
static int64_t storedTarget(TaskLogic::Set s, int64_t target) {
  return s != TaskLogic::Set::Daily && target == 0 ? 1 : target;
}

void TaskLogic::initEntry(Set s, const TaskRow& row) {
  const TaskCondition& c = row.task_condition;
  if (!c.valid) return;
  auto& list = set(s)[c.kind][c.sub];
  const int64_t target = storedTarget(s, c.target);
  for (const TaskEntry& e : list) {
    // Rows of equal conditions share the first one's entry.
    if (e.CNum == c.value && e.MNum == target) return;
  }
  auto field = [](const std::string& text) { return text.empty() ? std::string("0") : text; };
  list.push_back({.id = row.task_id,
                  .CNum = c.value,
                  .Num = 0,
                  .MNum = target,
                  .dsp = row.task_dsp,
                  .task_award = field(row.task_ptype.text) + "-" + field(row.task_pId) + "-" + field(row.task_pVal)});
}

TaskEntry* TaskLogic::findEntry(Set s, const TaskRow& row) {
  const TaskCondition& c = row.task_condition;
  if (!c.valid) return nullptr;
  TaskSet& tasks = set(s);
  auto kind = tasks.find(c.kind);
  if (kind == tasks.end()) return nullptr;
  auto sub = kind->second.find(c.sub);
  if (sub == kind->second.end()) return nullptr;
  // Both the condition value and the target must match: of 4-2-1-1000 and 4-2-1-5000 each row
  // finds its own entry.
  const int64_t target = storedTarget(s, c.target);
  for (TaskEntry& e : sub->second) {
    if (e.CNum == c.value && e.MNum == target) return &e;
  }
  return nullptr;
}

std::optional<TaskEntry> TaskLogic::entryOf(Set s, const TaskRow& row) const {
  if (const TaskEntry* e = const_cast<TaskLogic*>(this)->findEntry(s, row)) return *e;
  return std::nullopt;
}

std::optional<TaskEntry> TaskLogic::getCommonTaskInfoByData(const TaskRow& row) const {
  return entryOf(Set::Daily, row);
}
std::optional<TaskEntry> TaskLogic::getAchieveTaskInfoByData(const TaskRow& row) const {
  return entryOf(Set::Achievement, row);
}
std::optional<TaskEntry> TaskLogic::getMainTaskInfoByData(const TaskRow& row) const {
  return entryOf(Set::MainLine, row);
}

TaskEntry* TaskLogic::entryById(int64_t taskId) {
  for (Set s : {Set::Daily, Set::Achievement, Set::MainLine}) {
    for (auto& [kind, subs] : set(s)) {
      for (auto& [sub, list] : subs) {
        for (TaskEntry& e : list) {
          if (e.id == taskId) return &e;
        }
      }
    }
  }
  return nullptr;
}

void TaskLogic::count(TaskSet& tasks, int64_t kind, int64_t sub, int64_t value, int64_t amount) {
  if (kind < 1 || kind > 4) return;
  auto k = tasks.find(kind);
  if (k == tasks.end()) return;
  auto s = k->second.find(sub);
  if (s == k->second.end()) return;
  for (TaskEntry& e : s->second) {
    // Kind 3 is a milestone: its condition value is a threshold.
    const bool matches = e.CNum == 0 || (kind == 3 ? e.CNum <= value : e.CNum == value);
    if (matches) e.Num = gainCount(e.Num, amount);
  }
}

void TaskLogic::addTaskRecord(int64_t kind, int64_t sub, int64_t value, int64_t amount) {
  for (Set s : {Set::Daily, Set::Achievement, Set::MainLine}) count(set(s), kind, sub, value, amount);
  flushData();
}

int64_t TaskLogic::doneCount(Set s) {
  // Only the entries that the task list shows, through the rows of its tab: an entry whose saved
  // target no longer matches its row (a save from before a table change) is neither shown nor
  // counted. Rows of equal conditions share one entry, which counts once.
  int64_t done = 0;
  bool announced = false;
  std::set<TaskEntry*> seen;
  for (const TaskRow* row : s == Set::Daily ? getCommonTaskInfo() : getAchieveTaskInfo()) {
    TaskEntry* e = findEntry(s, *row);
    if (!e || !seen.insert(e).second || e->isDone || e->Num < e->MNum) continue;
    ++done;
    if (e->isTips) continue;
    e->isTips = true;
    announced = true;
    progress_.feedback().toast("恭喜您！成功" + e->dsp, kRefusalToastZ);
  }
  if (announced) flushData();
  return done;
}

int64_t TaskLogic::getCommonDoneNum() { return doneCount(Set::Daily); }
int64_t TaskLogic::getAchieveDoneNum() { return doneCount(Set::Achievement); }

void TaskLogic::renewDailySet() {
  const std::string today = progress_.clock().dayKey();
  if (data_.CommonTaskRecordDay.text == today) {
    // A record that lost the entries of today's rows gets them again, counting from 0.
    for (int64_t id : data_.CommonTaskInfo) {
      const TaskRow* row = taskTable(progress_).find(id);
      if (row && row->type() == TaskType::Daily && !entryById(id)) initEntry(Set::Daily, *row);
    }
    return;
  }
  data_.CommonTaskRecordDay.text = today;
  data_.CommonTaskRecord.clear();
  data_.CommonTaskInfo.clear();
  for (const auto& [id, row] : taskTable(progress_)) {
    if (data_.CommonTaskInfo.size() == kDailyTasks) break;
    if (row.type() != TaskType::Daily) continue;
    data_.CommonTaskInfo.push_back(id);
    initEntry(Set::Daily, row);
  }
}

void TaskLogic::appendMissing(TaskType type, Set s, std::vector<int64_t>& ids) {
  // Each row of the type once: rows added to the table since the last start get their entries, in
  // id order. An id that names no such row (a damaged record, a row since removed) would hold the
  // main line at a task that can never complete, and a listed row whose entry the record lost
  // gets it again.
  std::set<int64_t> known;
  std::vector<int64_t> kept;
  for (int64_t id : ids) {
    const TaskRow* row = taskTable(progress_).find(id);
    if (!row || row->type() != type || !known.insert(id).second) continue;
    kept.push_back(id);
    if (!entryById(id)) initEntry(s, *row);
  }
  for (const auto& [id, row] : taskTable(progress_)) {
    if (row.type() != type || known.count(id)) continue;
    kept.push_back(id);
    initEntry(s, row);
  }
  ids = std::move(kept);
}

std::vector<const TaskRow*> TaskLogic::rowsOf(const std::vector<int64_t>& ids) const {
  std::vector<const TaskRow*> rows;
  for (int64_t id : ids) {
    if (const TaskRow* row = taskTable(progress_).find(id)) rows.push_back(row);
  }
  return rows;
}

std::vector<const TaskRow*> TaskLogic::getCommonTaskInfo() const { return rowsOf(data_.CommonTaskInfo); }
std::vector<const TaskRow*> TaskLogic::getAchieveTaskInfo() const { return rowsOf(data_.AchieveTaskInfo); }

const TaskRow* TaskLogic::getCommonTaskReward(int64_t taskId) {
  TaskEntry* entry = entryById(taskId);
  if (!entry || entry->isDone) return nullptr;
  entry->isDone = true;
  const TaskRow* row = taskTable(progress_).find(taskId);
  flushData();
  if (row && row->type() == TaskType::Daily) {
    addTaskRecord(3, 14, 0, 1);
    callCompleteTask();
  }
  return row;
}

}  // namespace game
