#pragma once
// What the entities of a run ask of the run's rules model. The model above them implements it;
// the fight screen hands it out as `fightLogic`.

#include <map>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"

namespace eng {
class Node;
}

namespace game {

class PlayerRoles;
class PetRoles;

class RunRules {
 public:
  virtual ~RunRules() = default;

  // Talent id to value, of the hero of the run.
  std::map<int, double> HeroSkillInfos;
  // The hero's attack value: the current hero sets it to its base value, doubled in berserk form
  // (PlayerRoles::attackValue), so that a new hero never inherits a doubled value.
  double PlayerAtkVal = 10;
  eng::Handle<PlayerRoles> playerInfo;
  eng::Handle<PetRoles> petInfo;

  // Spawns a drop at a world point; absent text means "2-1".
  virtual void DropItems(eng::Vec2 worldPoint, std::optional<std::string> dropText = std::nullopt) = 0;
  // A kill that continues the kill combo, and one that breaks it.
  virtual void MulFightLogic() = 0;
  virtual void ResetMulFightLogic() = 0;
  // A coin reached the catcher (by distance or magnet). `showSparkle` false plays no sparkle;
  // `point` is where the sparkle plays. False when nothing was caught.
  virtual bool CatchCoinCallBack(eng::Node* catcher, eng::Node* coin, std::optional<bool> showSparkle = std::nullopt,
                                 std::optional<eng::Vec2> point = std::nullopt) = 0;
  // Pulls the fight screen's flying pick-ups to the hero.
  virtual void MagnetAllCoin() = 0;
};

}  // namespace game
