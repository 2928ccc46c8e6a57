#pragma once
// What the task screens and dialogs are shown of the task model: plain records holding reward
// items, never nodes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/reward_item.h"

namespace game {

// The current main-line task, for the hub's main-task dialogs.
struct MainTaskView {
  int64_t taskId = 0;
  std::string name;
  std::string dsp;
  std::string tips;
  std::string ptype;  // the reward string
  std::vector<RewardItem> items;
  int64_t count = 0;  // the number of reward items
  std::optional<int64_t> Num;
  std::optional<int64_t> MNum;
  std::string condition;
};

// A main-line task that has just been achieved; its rewards are credited when this is made.
struct MainTaskCompletion {
  int64_t taskId = 0;         // the task's own id, under which it was claimed
  int64_t chainPosition = 0;  // where it stood in the main-line chain
  int64_t taskType = 1;
  std::string name;
  std::string ptype;
  std::vector<RewardItem> items;
  int64_t count = 0;
};

// One row of the task list, as the task screen builds it.
struct TaskListItem {
  std::string dsp;
  int64_t num = 0;
  int64_t mNum = 0;
  int64_t id = 0;
  bool isDone = false;
  std::string rewardInfo;
};

}  // namespace game
