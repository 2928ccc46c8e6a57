#pragma once
// The states and events of every actor's state machine, and the table of which event leads where
// from which states.

#include <string_view>
#include <vector>

#include "engine/base/state_machine.h"

namespace game {

namespace RoleState {
inline constexpr std::string_view waite = "waite";
inline constexpr std::string_view run = "run";
inline constexpr std::string_view walk = "walk";  // named in event lists; nothing leads to it
inline constexpr std::string_view attack = "attack";
inline constexpr std::string_view jattack = "jattack";
inline constexpr std::string_view chattack = "chattack";
inline constexpr std::string_view skill = "skill";
inline constexpr std::string_view hit = "hit";
inline constexpr std::string_view jump = "jump";
inline constexpr std::string_view sjump = "sjump";
inline constexpr std::string_view down = "down";
inline constexpr std::string_view sdown = "sdown";
inline constexpr std::string_view plat = "plat";
inline constexpr std::string_view splat = "splat";
inline constexpr std::string_view fly = "fly";
inline constexpr std::string_view catchRope = "catch";
inline constexpr std::string_view control = "control";
inline constexpr std::string_view dieSave = "dieSave";
inline constexpr std::string_view dead = "dead";
inline constexpr std::string_view ready = "ready";
inline constexpr std::string_view win = "win";
inline constexpr std::string_view atkback = "atkback";  // has an enter callback; no event leads to it
}  // namespace RoleState

enum class RoleEvent {
  beRun,
  beJump,
  beSjump,
  beDown,
  beSdown,
  skillFight,
  ptFight,
  ptJpFight,
  beKilled,
  beHit,
  bePlat,
  beSplat,
  beSave,
  stop,
  beFly,
  beCatch,
  beChFight,
  downOver,
  beControl,
  beDieSave,
  flyOver,
  beReady,
  beAtkBack,
  beWin,
};

std::string_view eventName(RoleEvent event);

// The 24 events with their targets and the states they are taken from.
const std::vector<eng::StateMachine::Event>& roleEvents();

}  // namespace game
