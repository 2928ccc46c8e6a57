/*
 * Loads the daily-reward record at construction. The setters change the copy in memory, so
 * flushData must follow to keep a change.
 */
#include "progress/day_reward_logic.h"

#include "progress/progress.h"
#include "progress/saved_record.h"

namespace game {

DayRewardLogic::DayRewardLogic(Progress& progress)
    : progress_(progress), data_(readRecord<DayRewardRecord>(progress.gameData(), kSaveKey)) {}

DayRewardLogic& DayRewardLogic::getInstance() { return Progress::instance().dayReward(); }

void DayRewardLogic::flushData() { writeRecord(progress_.gameData(), kSaveKey, data_); }

}  // namespace game
