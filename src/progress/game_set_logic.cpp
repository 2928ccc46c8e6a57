/*
 * Reads the settings at construction and writes them in flushData. The setters change memory
 * alone, so a change needs that call to last.
 */
#include "progress/game_set_logic.h"

#include "progress/progress.h"
#include "progress/saved_record.h"

namespace game {

GameSetLogic::GameSetLogic(Progress& progress)
    : progress_(progress), data_(readRecord<GameSetRecord>(progress.gameData(), kSaveKey)) {}

GameSetLogic& GameSetLogic::getInstance() { return Progress::instance().settings(); }

void GameSetLogic::flushData() { writeRecord(progress_.gameData(), kSaveKey, data_); }

}  // namespace game
