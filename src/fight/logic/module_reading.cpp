/*
 * Looks up modules by id and sums up their ground records. The two lengths differ on purpose of
 * use: runLength adds a gap at each change of ground type, while readModule doubles a hole's
 * offset and adds no such gap.
 */
#include "fight/logic/module_reading.h"

#include "stage/map_library.h"
#include "stage/tuning.h"
#include "stage/type_tables.h"

namespace game {

std::vector<int64_t> missingModules(const MapLibrary& library, const std::vector<int64_t>& ids) {
  std::vector<int64_t> out;
  for (int64_t id : ids)
    if (!library.find(id)) out.push_back(id);
  return out;
}

int countGroundPieces(const MapLibrary& library, const std::vector<int64_t>& ids) {
  int n = 0;
  for (int64_t id : ids)
    if (const MapModule* m = library.find(id)) n += static_cast<int>(m->mapData.size());
  return n;
}

double runLength(const MapLibrary& library, const std::vector<int64_t>& ids) {
  double length = 0;
  for (int64_t id : ids) {
    const MapModule* m = library.find(id);
    if (!m) continue;
    for (size_t i = 0; i < m->mapData.size(); ++i) {
      const GroundRecord& r = m->mapData[i];
      // Pieces of types 1, 1, 2 with offsets 0, 10, 0 give 255 + 265 + 255 + 100 = 875.
      length += GuanKaBaseSet::m_MapUnitWidth + r.offset.x;
      if (i > 0 && m->mapData[i - 1].tp != r.tp) length += GuanKaBaseSet::m_MapUnitDisWidth;
    }
  }
  return length;
}

ModuleRead readModule(const MapLibrary& library, int64_t id, std::optional<eng::Vec2> shift) {
  ModuleRead out;
  const MapModule* m = library.find(id);
  if (!m) return out;
  const eng::Vec2 by = shift.value_or(eng::Vec2{});
  out.ground = m->mapData;
  out.elements = m->mapToolsData;
  for (const GroundRecord& r : out.ground) {
    // A hole with offset 120 adds 240 + 255 = 495.
    const bool hole = groundTypeOf(r.tp) == FightMapTypeData::Hole;
    out.length += (hole ? 2 : 1) * r.offset.x + GuanKaBaseSet::m_MapUnitWidth;
  }
  // Only x is applied; ground records and length ignore the shift.
  for (ElementRecord& e : out.elements) e.offset.x += by.x;
  return out;
}

}  // namespace game
