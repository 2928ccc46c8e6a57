#pragma once
// The named kind numbers of ground pieces, power-ups, flying pick-ups, mechanisms and traps, and
// how a record's raw number selects one. Saved and authored numbers keep their values.

#include <optional>

namespace game {

// Ground types: the `tp` of a ground record; UserDefined is the `tp` of a stage segment.
enum class FightMapTypeData {
  Flat = 1,
  Lowland = 2,
  Upland = 3,
  Hole = 4,
  TwoLand = 5,
  Precious = 9,
  UserDefined = 10,
  FinishingPoint = 11,
};

// Power-ups (`toolType`); Random is what a power-up built without a kind holds.
enum class FightToolsTypeData { Magnet = 1, Parkour = 2, Shield = 3, Random = 99 };

// Flying pick-ups (`toolType`); Blood is the default.
enum class FightFlyToolsTypeData { Blood = 1, PreBox = 2, Chests = 3 };

// Mechanisms: the `tp` of a mechanism record.
enum class FightMachinesTypeData { Strop = 1, Spring = 2, Guid = 99 };

// Traps: the `tp` of a trap record.
enum class FightPitfallsTypeData {
  Common = 0,
  Prick = 1,
  Trap = 2,
  FallStone = 3,
  KBoard = 4,
  RollWood = 5,
  PrickBoard = 6,
  FireBasin = 7,
  KnifeRest = 8,
  ZStone = 9,
  GuDing = 10,
};

// The ground type a record's `tp` names; a number that names none is flat ground.
FightMapTypeData groundTypeOf(int tp);

// The mechanism a record's `tp` builds; any other number builds nothing.
std::optional<FightMachinesTypeData> machineTypeOf(int tp);

// The trap class a record's `tp` builds: 1 to 10 their own; Common and any other number a spike trap.
FightPitfallsTypeData trapClassOf(int tp);

}  // namespace game
