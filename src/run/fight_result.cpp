// The result record of a finished run, built from the screen and its rules model.

#include <map>

#include "fight/logic/fight_logic.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"

namespace game {

namespace {

// Copies entry by entry because a map with int keys and values does not convert to one with 64-bit
// keys and values; no value can be lost, and an empty map stays empty.
std::map<int64_t, int64_t> widen(const std::map<int, int>& m) {
  std::map<int64_t, int64_t> out;
  for (auto& [k, v] : m) out[k] = v;
  return out;
}

}  // namespace

// The run and its rules model are checked separately, so a result can be built without either; the
// fields of an absent one keep the defaults of RunResult.
RunResult FightLayer::GetResuleInfos(bool isWin) const {
  RunResult r;
  r.isWin = isWin;
  r.selectPoint = InputInfo.selectPoint;
  if (run_) {
    r.RunDistance = run_->streamer ? run_->streamer->MaxMapDisNum : 0;
    for (const std::string& t : run_->TaskInfos) r.TaskInfo.push_back(t);
  }
  if (FightLogic* l = logic()) {
    r.GetPoints = static_cast<double>(l->AllPoints);
    r.GetBigCoins = l->GetBigCoins;
    r.GetPreBoxs = l->GetPreBoxs;
    r.GetCoins = l->GetRCoins;
    r.KillEnemys = l->KillEnemys;
    r.KillEnemyIdInfos = widen(l->KillEnemyIdInfos);
    r.EMengKillEnemyNums = l->EMengKillEnemyNums;
    r.SJumpNums = l->SJumpNums;
    r.IsRunEndPoint = l->IsRunEndPoint;
    r.GetObjs = l->GetObjs;
    r.SaveObjs = l->SaveObjs;
    for (const GoalEntry& g : l->GameWinInfo)
      r.GameWinInfo.push_back(RunGoal{.type = g.type,
                                      .argument = static_cast<int64_t>(g.arg),
                                      .target = static_cast<int64_t>(g.target),
                                      .extra = static_cast<int64_t>(g.fourth),
                                      .text = g.text.value_or("")});
    r.CatchToolsInfos = widen(l->CatchToolsInfos);
    // Slots count from 1 to 5, and the slot number itself is the index on both sides.
    for (int slot = 1; slot <= 5; ++slot) r.UseToolsInfos[slot] = l->UseToolsInfos[slot];
    r.MaxMulCatch = l->MaxMulCatch;
    r.MaxMulKill = l->MaxMulKill;
    // Entry 3 is a rate on top of the points copied above, so this must come after that copy: 1000
    // points at a rate of 0.2 become 1200. AddGetPoints keeps the rate, not the 200 points gained.
    if (auto talent = l->HeroSkillInfos.find(3); talent != l->HeroSkillInfos.end()) {
      r.GetPoints = r.GetPoints + r.GetPoints * talent->second;
      r.AddGetPoints = talent->second;
    }
  }
  return r;
}

}  // namespace game
