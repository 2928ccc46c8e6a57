#pragma once
// How a run measures and reads the map modules of its stage from the module library.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "stage/map_records.h"

namespace game {

class MapLibrary;

// One module as a run consumes it: copies of its ground and element records, and its length.
struct ModuleRead {
  std::vector<GroundRecord> ground;
  std::vector<ElementRecord> elements;
  double length = 0;
};

// The ids of `ids` that the library lacks, in order.
std::vector<int64_t> missingModules(const MapLibrary& library, const std::vector<int64_t>& ids);

// Ground records of the modules; a module the library lacks counts 0.
int countGroundPieces(const MapLibrary& library, const std::vector<int64_t>& ids);

// Run length of the modules in pixels: 255 + offset.x per piece, and 100 more where a piece
// follows one of another ground type within its module.
double runLength(const MapLibrary& library, const std::vector<int64_t>& ids);

// Copies of a module's records, every element shifted right by `shift.x`; a hole counts its gap
// twice in the length. An absent module gives nothing and length 0.
ModuleRead readModule(const MapLibrary& library, int64_t id, std::optional<eng::Vec2> shift = std::nullopt);

}  // namespace game
