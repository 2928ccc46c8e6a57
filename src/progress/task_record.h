#pragma once
// The task record, saved under "TaskData": the counter entries of the daily, achievement and
// main-line sets, the ids of their rows, and the main-line chain's position and carried counters.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/counts.h"
#include "data/record_io.h"

namespace game {

// One counter: the progress of every task row whose condition it stands for.
struct TaskEntry {
  int64_t id = 0;       // the task that created it
  int64_t CNum = 0;     // the condition value
  int64_t Num = 0;      // progress; only grows
  int64_t MNum = 0;     // the target
  bool isDone = false;  // claimed
  bool isTips = false;  // the completion toast was shown
  std::string dsp;
  std::string task_award;
  template <class IO>
  void fields(IO& io) {
    io("id", id);
    io("CNum", CNum);
    io("Num", Num);
    io("MNum", MNum);
    io("isDone", isDone);
    io("isTips", isTips);
    io("dsp", dsp);
    io("task_award", task_award);
  }
  void check() {
    boundCount(Num);
    boundCount(MNum);
  }
};

// kind -> sub-kind -> entries.
using TaskSet = std::map<int64_t, std::map<int64_t, std::vector<TaskEntry>>>;

// Everything the task model saves.
struct TaskRecord {
  TextOrZero CommonTaskRecordDay;  // the day key of the daily set
  TaskSet CommonTaskRecord;
  TaskSet AchieveTaskRecord;
  TaskSet MainTaskRecord;
  // Task ids; the rows are taken from the task table.
  std::vector<int64_t> CommonTaskInfo;
  std::vector<int64_t> AchieveTaskInfo;
  std::vector<int64_t> MainTaskInfo;  // the main-line rows once, in ascending id: the chain
  int64_t MainTaskCount = 1;
  int64_t MainTaskRoleLV = 1;
  int64_t MainTaskStar = 0;
  std::string CommonDay;
  int64_t CommonNum = 0;

  template <class IO>
  void fields(IO& io) {
    io("CommonTaskRecordDay", CommonTaskRecordDay);
    io("CommonTaskRecord", CommonTaskRecord);
    io("AchieveTaskRecord", AchieveTaskRecord);
    io("MainTaskRecord", MainTaskRecord);
    io("CommonTaskInfo", CommonTaskInfo);
    io("AchieveTaskInfo", AchieveTaskInfo);
    io("MainTaskInfo", MainTaskInfo);
    io("MainTaskCount", MainTaskCount);
    io("MainTaskRoleLV", MainTaskRoleLV);
    io("MainTaskStar", MainTaskStar);
    io("CommonDay", CommonDay);
    io("CommonNum", CommonNum);
  }
  void check() {
    boundCount(MainTaskCount, 1);
    if (MainTaskRoleLV < 1) MainTaskRoleLV = 1;
    boundCount(MainTaskStar);
  }
};

}  // namespace game
