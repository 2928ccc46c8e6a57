/*
 * Holds the row of one task, with its condition and reward in parsed form, and names for its
 * numeric type.
 */
#pragma once
// Rows of the task table.

#include <cstdint>
#include <string>

#include "data/table_fields.h"

namespace game {

// The numbers are those of task_type in the data, so they must not be renumbered.
enum class TaskType : int64_t { MainLine = 1, Daily = 2, Achievement = 3 };

// One task: its condition, texts and reward.
struct TaskRow {
  static constexpr TableInfo kTable{"task", "task.data", "task_id"};
  int64_t task_id = 0;
  int64_t task_type = 0;
  TaskCondition task_condition;
  std::string task_dsp;
  RewardList task_ptype;
  std::string task_pId = "0";
  std::string task_pVal = "0";
  std::string task_name;
  std::string task_tips;

  // A plain cast without a range check: 2 gives Daily, while 0 or 7 gives a value equal to no
  // enumerator, so a switch over it needs a default.
  TaskType type() const { return static_cast<TaskType>(task_type); }
  template <class F>
  void fields(F& f) {
    f.key(task_id);
    f.required("task_type", task_type);
    f.required("task_condition", task_condition);
    f("task_dsp", task_dsp);
    f("task_ptype", task_ptype);
    f("task_pId", task_pId);
    f("task_pVal", task_pVal);
    f("task_name", task_name);
    f("task_tips", task_tips);
  }
};

}  // namespace game
