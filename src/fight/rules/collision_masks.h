#pragma once
// Which fight shapes raise contact events with which, and which push each other: the category
// bits of each shape profile, and the contact and collision masks built from them. A shape takes
// all three from one profile key; two mixed profiles (the dashing hero, the death strips) take
// them from different keys.

#include <cstdint>

#include "engine/physics/physics_types.h"

namespace game {

enum class MaskKey {
  Common,
  FinishingPoint,
  Player,
  PlayerCatch,
  Roles,
  MapUnit,
  Tools,
  PitFalls,
  Bullets,
  PlayerAttrack,
  CatchPlayer,
  StonePitFalls,
  CanHitPitFalls,
  PlayerSkill,
  Machines,
  Delete,
  PhyBullets,
  CanHitPhyPitFalls,
  CanHitStatic,
  PetBody,
  OtherPlayer,
};

// One mask value per profile key.
struct MaskTable {
  uint32_t Common, FinishingPoint, Player, PlayerCatch, Roles, MapUnit, Tools, PitFalls, Bullets, PlayerAttrack,
      CatchPlayer, StonePitFalls, CanHitPitFalls, PlayerSkill, Machines, Delete, PhyBullets, CanHitPhyPitFalls,
      CanHitStatic, PetBody, OtherPlayer;

  constexpr uint32_t operator[](MaskKey key) const {
    switch (key) {
      case MaskKey::Common:
        return Common;
      case MaskKey::FinishingPoint:
        return FinishingPoint;
      case MaskKey::Player:
        return Player;
      case MaskKey::PlayerCatch:
        return PlayerCatch;
      case MaskKey::Roles:
        return Roles;
      case MaskKey::MapUnit:
        return MapUnit;
      case MaskKey::Tools:
        return Tools;
      case MaskKey::PitFalls:
        return PitFalls;
      case MaskKey::Bullets:
        return Bullets;
      case MaskKey::PlayerAttrack:
        return PlayerAttrack;
      case MaskKey::CatchPlayer:
        return CatchPlayer;
      case MaskKey::StonePitFalls:
        return StonePitFalls;
      case MaskKey::CanHitPitFalls:
        return CanHitPitFalls;
      case MaskKey::PlayerSkill:
        return PlayerSkill;
      case MaskKey::Machines:
        return Machines;
      case MaskKey::Delete:
        return Delete;
      case MaskKey::PhyBullets:
        return PhyBullets;
      case MaskKey::CanHitPhyPitFalls:
        return CanHitPhyPitFalls;
      case MaskKey::CanHitStatic:
        return CanHitStatic;
      case MaskKey::PetBody:
        return PetBody;
      case MaskKey::OtherPlayer:
        return OtherPlayer;
    }
    return 0;
  }
};

// One bit per key; Common has none, so a Common shape raises no event and pushes nothing.
inline constexpr MaskTable CategoryMask{
    .Common = 0,
    .FinishingPoint = 1,
    .Player = 2,
    .PlayerCatch = 4,
    .Roles = 8,
    .MapUnit = 16,
    .Tools = 32,
    .PitFalls = 64,
    .Bullets = 128,
    .PlayerAttrack = 256,
    .CatchPlayer = 512,
    .StonePitFalls = 1024,
    .CanHitPitFalls = 2048,
    .PlayerSkill = 4096,
    .Machines = 8192,
    .Delete = 16384,
    .PhyBullets = 32768,
    .CanHitPhyPitFalls = 65536,
    .CanHitStatic = 131072,
    .PetBody = 262144,
    .OtherPlayer = 524288,
};

// The categories a shape raises contact events with (both sides must agree).
inline constexpr MaskTable ContactMask{
    .Common = 1,
    .FinishingPoint = 16777215,
    .Player = 16777215,
    .PlayerCatch = 32,
    .Roles = 37010,
    .MapUnit = 526338,
    .Tools = 4,
    .PitFalls = 4098,
    .Bullets = 198664,
    .PlayerAttrack = 32,
    .CatchPlayer = 2,
    .StonePitFalls = 16,
    .CanHitPitFalls = 36994,
    .PlayerSkill = 67656,
    .Machines = 0,
    .Delete = 32,
    .PhyBullets = 198664,
    .CanHitPhyPitFalls = 36994,
    .CanHitStatic = 36992,
    .PetBody = 0,
    .OtherPlayer = 16777215,
};

// The categories a shape pushes (both sides must agree).
inline constexpr MaskTable CollisionMask{
    .Common = 0,
    .FinishingPoint = 0,
    .Player = 24,
    .PlayerCatch = 0,
    .Roles = 32786,
    .MapUnit = 525322,
    .Tools = 0,
    .PitFalls = 0,
    .Bullets = 0,
    .PlayerAttrack = 0,
    .CatchPlayer = 0,
    .StonePitFalls = 16,
    .CanHitPitFalls = 0,
    .PlayerSkill = 0,
    .Machines = 0,
    .Delete = 0,
    .PhyBullets = 0,
    .CanHitPhyPitFalls = 32768,
    .CanHitStatic = 0,
    .PetBody = 0,
    .OtherPlayer = 16,
};

// The three masks of a profile key.
constexpr eng::CollisionMasks profile(MaskKey key) {
  return {.category = CategoryMask[key], .contact = ContactMask[key], .collision = CollisionMask[key]};
}

// The hero's body while dashing: it meets the finish line and nothing else, and pushes nothing.
inline constexpr eng::CollisionMasks kDashingHeroMasks{
    .category = CategoryMask.FinishingPoint, .contact = ContactMask.Common, .collision = CollisionMask.Common};

// The fight screen's death strips: met like ground, pushing nothing.
inline constexpr eng::CollisionMasks kDeathStripMasks{
    .category = CategoryMask.MapUnit, .contact = ContactMask.MapUnit, .collision = CollisionMask.Common};

}  // namespace game
