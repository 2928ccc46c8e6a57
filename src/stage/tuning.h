#pragma once
// The fixed numbers of a run: scroll speeds, parallax factors and heights of the scenery layers,
// sizes of the ground pieces and of the other entity kinds, and the hero's start position.
// Distances are design-frame units; speeds are speed values (see scrollPerSecond).

#include "engine/base/geometry.h"

namespace game {

struct GuanKaBaseSet {
  // ---- speeds (negative values scroll the map to the left) ----
  static constexpr double FightPlayerVelocity = -600;     // the run layer's base speed
  static constexpr double FightPlayerPreVelocity = -750;  // a side map's speed

  // ---- scenery layers, from the farthest; only the x of a speed factor is read ----
  static constexpr double FightEndViewHeight = -40;  // the farthest backdrop, which stands still
  static constexpr double FightEnd2ViewHeight = -40;
  static constexpr double FightEnd3ViewHeight = -40;
  static constexpr double FightFirViewHeight = -40;
  static constexpr double FightFir2ViewHeight = 800;
  static constexpr eng::Vec2 FightRunViewSpeed{1, 0.23};  // the run layer and a side map
  static constexpr eng::Vec2 FightEnd2ViewSpeed{0.1, 0.1};
  static constexpr eng::Vec2 FightEnd3ViewSpeed{0.2, 0.11};
  static constexpr eng::Vec2 FightFirViewSpeed{0.33, 0.09};
  static constexpr eng::Vec2 FightFir2ViewSpeed{0.33, 0.09};

  // ---- sizes and positions ----
  static constexpr double m_MapUnitWidth = 255;
  static constexpr double m_MapUnitHeight = 110;
  static constexpr double m_MapUnitPhyWidth = 255;
  static constexpr double m_MapUnitPhyHeight = 110;
  static constexpr double m_MapUnitDisHeight = 110;
  static constexpr double m_MapUnitDisWidth = 100;
  static constexpr double m_MapUnitPicDisY = m_MapUnitHeight / 2;
  static constexpr double m_StartDisX = 0;
  static constexpr double m_StartDisY = 235;
  static constexpr double m_CoinUnitWidth = 40;
  static constexpr double m_CoinUnitHeight = 40;
  static constexpr double m_BulletUnitWidth = 200;
  static constexpr double m_BulletUnitHeight = 170;
  static constexpr double m_PitfallWidth = 128;
  static constexpr double m_PitfallHeight = 64;
  static constexpr double m_MachineWidth = 32;
  static constexpr double m_MachineHeight = 32;
  static constexpr eng::Vec2 m_PlayerStartPos{300, 230};
};

// Units a layer moves per real second for a speed value and the layer's x factor: a speed value v
// moves a layer 1.2 v units a second, times the run's speed factor.
constexpr double scrollPerSecond(double speedValue, double layerFactor, double speedMul = 1) {
  return 1.2 * speedValue * layerFactor * speedMul;
}

}  // namespace game
