/*
 * Turns stage records into ground pieces and traps. Ground built through createUnitMapByType is
 * chained: the ground builder remembers the last piece and its height, and each new piece is
 * compared with it to decide which facing sides get an edge, so records must come in running
 * order. createFUnitMap makes a piece without that comparison and leaves the builder as it was.
 * createPitfall fills a trap's parameters from its table row and the talent.
 */
#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "fight/entities/map_units.h"
#include "fight/entities/pitfalls.h"
#include "fight/logic/entity_factory.h"

namespace game {

namespace {

constexpr double kFinishShift = 300;
constexpr double kGapEdgesPrevious = 10;  // a wider gap before a piece edges the piece before it
constexpr double kGapEdgesBoth = 50;      // a wider one edges the new piece as well
constexpr int kTrapRowShift = 6;          // traps 1 to 10 read rows 7 to 16
constexpr double kTrapDamage = 1;         // the trap class's default, before the talent

// The piece of a record's type, as the factories build it; `withFinishShift` adds the finish
// piece's 300 (the run-in leaves it out).
std::shared_ptr<BasicMapUnits> pieceOf(const GroundRecord& record, bool withFinishShift, bool twoLandHasClass) {
  switch (record.tp) {
    case static_cast<int>(FightMapTypeData::Flat):
    case static_cast<int>(FightMapTypeData::Lowland):
    case static_cast<int>(FightMapTypeData::Upland):
    case static_cast<int>(FightMapTypeData::Hole):
      return BasicMapUnits::create(static_cast<FightMapTypeData>(record.tp), record);
    case static_cast<int>(FightMapTypeData::TwoLand):
      // Without a class for it, two-level ground leaves the switch and becomes the plain flat
      // piece below.
      if (twoLandHasClass) return BasicMapUnits::create(FightMapTypeData::TwoLand, record);
      break;
    case static_cast<int>(FightMapTypeData::Precious): {
      auto piece = BasicMapUnits::create(FightMapTypeData::Precious, std::nullopt);
      piece->UpHeight = 0;
      return piece;
    }
    case static_cast<int>(FightMapTypeData::FinishingPoint): {
      auto piece = BasicMapUnits::create(FightMapTypeData::FinishingPoint, std::nullopt);
      piece->UpHeight = 0;
      if (withFinishShift) piece->posOffset.x += kFinishShift;
      return piece;
    }
    default:
      break;
  }
  auto piece = BasicMapUnits::create(FightMapTypeData::Flat, std::nullopt);
  piece->UpHeight = 0;
  return piece;
}

bool isHole(const BasicMapUnits& piece) { return piece.UnitType == FightMapTypeData::Hole; }

}  // namespace

std::shared_ptr<BasicMapUnits> EntityFactory::createUnitMapByType(GroundRecord record) const {
  GroundBuilder fresh;
  // With no shared builder the state lives for this call only, so nothing carries over to the next
  // piece.
  GroundBuilder& state = ctx_.ground ? *ctx_.ground : fresh;
  record.picInd = state.MapUnitPicInd;
  auto piece = pieceOf(record, true, true);
  BasicMapUnits* prev = state.OldMapUnit.get();
  const bool finish = piece->UnitType == FightMapTypeData::FinishingPoint;
  if (finish && prev && !isHole(*prev)) prev->addMapUnit(MapSide::Right);
  piece->_delegate = ctx_._delegate;
  piece->InitView();

  // Between two solid pieces of equal height, a gap of 30 edges the previous one only, 60 edges
  // both, and exactly 10 edges neither.
  if (prev && (isHole(*piece) || piece->posOffset.x > kGapEdgesPrevious)) prev->addMapUnit(MapSide::Right);
  if (!prev || isHole(*prev) || piece->posOffset.x > kGapEdgesBoth) piece->addMapUnit(MapSide::Left);
  // A step in height shows both facing sides, even where the pieces touch.
  if (prev && !isHole(*prev) && !isHole(*piece) && state.MapHeight != piece->UpHeight) {
    prev->addMapUnit(MapSide::Right);
    piece->addMapUnit(MapSide::Left);
  }

  // Saved last, since the comparisons above need the previous piece's values.
  state.MapHeight = piece->UpHeight;
  state.OldMapType = piece->UnitType;
  state.OldMapUnit = piece;
  return piece;
}

std::shared_ptr<BasicMapUnits> EntityFactory::createFUnitMap(GroundRecord record) const {
  record.picInd = ctx_.ground ? ctx_.ground->MapUnitPicInd : 1;
  auto piece = pieceOf(record, false, false);
  piece->_delegate = ctx_._delegate;
  piece->InitView();
  return piece;
}

std::shared_ptr<BasicPitfalls> EntityFactory::createPitfall(const ElementRecord& record) const {
  PitfallParams p{.tp = record.tp.value_or(0), .AtkInfos = kTrapDamage};
  // A record without a type counts as 0 and looks up row 6. With no row, or a row without an
  // attack, the default damage stands.
  if (const TrapRow* row = getData<TrapRow>(p.tp + kTrapRowShift)) {
    p.courage = row->Prop_crg;
    p.Prop_pit = row->Prop_pit;
    if (row->Attack) p.AtkInfos = *row->Attack;
  }
  // The cut is a fraction: 0.2 turns 1 damage into 0.8. It comes after the row is read, so it
  // scales the row's attack too.
  if (auto cut = talent(Talent::TrapDamageCut)) p.AtkInfos = *p.AtkInfos - *p.AtkInfos * *cut;
  auto trap = createPitfallByType(std::move(p));
  if (trap) trap->_delegate = ctx_._delegate;
  return trap;
}

}  // namespace game
