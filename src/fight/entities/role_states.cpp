/*
 * Turns a RoleEvent into the text name a state machine knows it by, and supplies the transition
 * table that uses those names. The two halves are joined by spelling alone, so an event spelled
 * differently in the table still compiles but matches no row. State names are plain text too and
 * must agree with the RoleState constants.
 */
#include "fight/entities/role_states.h"

#include <array>
#include <string>

namespace game {

namespace {

// The order must follow RoleEvent, because the enum value is the index: ptFight is 6 and picks the
// seventh entry.
constexpr std::array kEventNames{
    "beRun",     "beJump",   "beSjump",   "beDown",    "beSdown", "skillFight", "ptFight",   "ptJpFight",
    "beKilled",  "beHit",    "bePlat",    "beSplat",   "beSave",  "stop",       "beFly",     "beCatch",
    "beChFight", "downOver", "beControl", "beDieSave", "flyOver", "beReady",    "beAtkBack", "beWin",
};

}  // namespace

// A value outside the array makes `at` throw std::out_of_range instead of yielding a wrong name.
std::string_view eventName(RoleEvent event) { return kEventNames.at(static_cast<size_t>(event)); }

const std::vector<eng::StateMachine::Event>& roleEvents() {
  using S = std::vector<std::string>;
  static const S jumpFrom{"waite", "catch", "walk", "run",   "attack", "jattack", "hit",
                          "jump",  "sjump", "down", "sdown", "plat",   "splat",   "control"};
  // Built on the first call and shared afterwards, so the returned reference stays valid. State
  // "dead" is left only through beSave, and beHit is taken only from "waite".
  static const std::vector<eng::StateMachine::Event> events{
      {"beRun", "run", S{"waite", "attack", "jattack", "skill", "hit", "plat", "splat"}},
      {"beJump", "jump", jumpFrom},
      {"beSjump", "sjump", jumpFrom},
      {"beDown", "down", S{"run", "attack", "jattack", "jump", "catch", "chattack"}},
      {"beSdown", "sdown", S{"run", "jattack", "sjump"}},
      {"skillFight", "skill", S{"waite", "attack", "run", "hit", "ready"}},
      {"ptFight", "attack", S{"waite", "run", "plat", "splat", "hit"}},
      {"ptJpFight", "jattack", S{"jump", "sjump", "down", "sdown"}},
      {"beKilled", "dead", S{"waite", "run", "skill", "attack", "hit", "jump"}},
      {"beHit", "hit", S{"waite"}},
      {"bePlat", "plat", S{"jump", "down", "jattack"}},
      {"beSplat", "splat", S{"sjump", "sdown"}},
      {"beSave", "waite", S{"dead"}},
      {"stop", "waite",
       S{"dieSave", "catch", "chattack", "walk", "run", "attack", "jattack", "hit", "jump", "sjump", "down", "sdown",
         "plat", "splat", "control"}},
      {"beFly", "fly", S{"waite"}},
      {"beCatch", "catch", S{"waite", "chattack"}},
      {"beChFight", "chattack", S{"catch"}},
      {"downOver", "run", S{"down", "sdown", "jump", "sjump"}},
      {"beControl", "control", S{"waite", "control"}},
      {"beDieSave", "dieSave", S{"waite"}},
      {"flyOver", "run", S{"fly"}},
      {"beReady", "ready", S{"waite"}},
      {"beAtkBack", "waite", S{"skill"}},
      {"beWin", "win", S{"waite"}},
  };
  return events;
}

}  // namespace game
