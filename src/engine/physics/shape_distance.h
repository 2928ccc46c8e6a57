#pragma once
// How far apart fixtures are, counting their rounded skins. Internal to the physics floor.

#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include "engine/physics/shape_record.h"

namespace eng::phys {

// Distance in metres between two fixtures placed at the given transforms; 0 when they overlap.
float fixtureDistance(const b2Fixture& a, const b2Transform& xa, const b2Fixture& b, const b2Transform& xb);

// Smallest distance between the fixtures of two shapes where their bodies are now; a shape without
// fixtures is infinitely far.
float shapeDistance(const ShapeRecord& a, const ShapeRecord& b);

}  // namespace eng::phys
