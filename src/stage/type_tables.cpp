/*
 * Maps raw record numbers to kinds, each function with its own answer to an unknown number: flat
 * ground, no mechanism, or a spike trap.
 */
#include "stage/type_tables.h"

namespace game {

FightMapTypeData groundTypeOf(int tp) {
  // The cast is defined for any int, so an unlisted number such as 6 matches no case and reaches
  // the fallback below.
  switch (static_cast<FightMapTypeData>(tp)) {
    case FightMapTypeData::Flat:
    case FightMapTypeData::Lowland:
    case FightMapTypeData::Upland:
    case FightMapTypeData::Hole:
    case FightMapTypeData::TwoLand:
    case FightMapTypeData::Precious:
    case FightMapTypeData::UserDefined:
    case FightMapTypeData::FinishingPoint:
      return static_cast<FightMapTypeData>(tp);
  }
  return FightMapTypeData::Flat;
}

std::optional<FightMachinesTypeData> machineTypeOf(int tp) {
  switch (static_cast<FightMachinesTypeData>(tp)) {
    case FightMachinesTypeData::Strop:
    case FightMachinesTypeData::Spring:
    case FightMachinesTypeData::Guid:
      return static_cast<FightMachinesTypeData>(tp);
  }
  return std::nullopt;
}

FightPitfallsTypeData trapClassOf(int tp) {
  if (tp >= 1 && tp <= 10) return static_cast<FightPitfallsTypeData>(tp);
  return FightPitfallsTypeData::Prick;
}

}  // namespace game
