#pragma once
// Which second chance a death of the hero takes, in the run's order: the pet's skill (a death
// dash or a free revive), then, in a stage, the loss; in the endless run the revive talent, the
// death-dash item and last the paid revive offer.

#include <optional>

#include "engine/scene/handle.h"
#include "run/hud.h"

namespace game {

class FightLayer;
class PlayerRoles;

enum class SecondChance { PetDeathDash, PetRevive, StageLost, TalentRevive, DeathDashItem, ReviveOffer };

// What the choice reads at the moment of the death.
struct DeathFacts {
  RunKind kind = RunKind::Stage;
  bool petPresent = false;
  int petSkill = 1;  // the fighting pet: 1 gives a death dash, 4 a free revive
  bool petSkillUsed = false;
  bool heroInDeathDash = false;  // the dying hero is the hero of a death dash
  int freeRevives = 0;           // the revive talent's revives left
  bool toolsApply = false;       // the endless run's carried items
  int deathDashItem = 0;         // 1 while the item carried into the run is unspent
};

SecondChance nextChance(const DeathFacts& facts);

// The end of a run: every death and end comes to GameOver, which tries the second chances before
// it ends the run; the hand-over to a new hero; the death dash; the revive offer; the won stage's
// walk-off and the switch to a result screen. One lives per run.
class DeathChain {
 public:
  explicit DeathChain(FightLayer& host);

  void GameOver(std::optional<bool> won);
  void savePlayer(std::optional<double> hpFactor = std::nullopt, std::optional<double> dashTime = std::nullopt,
                  bool keepPlace = false);
  void ExitFight(bool win);
  // Gives the camera back to the default marker now, zoom included.
  void cameraHomeNow();

 private:
  void tutorialEnd(std::optional<bool> won);
  void deathDash(double seconds);
  void reviveOffer();
  void openEndlessResult();
  void stageWin();
  void walkOff(eng::Handle<PlayerRoles> who);

  FightLayer& f_;
};

}  // namespace game
