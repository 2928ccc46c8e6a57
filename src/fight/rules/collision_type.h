#pragma once
// The tags of the fight's physics shapes: what a shape is. The contact dispatch finds its handler
// by the pair of tags, so every shape of a run carries one.

namespace game {

enum class CollisionType : int {
  kCollisionTypeCommonBody = -1,  // shapes that nothing handles
  kCollisionTypeAnyBody = 0,      // no shape: the wildcard second tag of the handler table
  kCollisionTypePlayerBody = 1,   // also the default tag of an actor body
  kCollisionTypeEnemyBody = 2,
  kCollisionTypeEnemyBossBody = 3,
  kCollisionTypeMapStaticUnit = 4,  // a ground piece (default tag of ground)
  kCollisionTypeMapDieUnit = 5,     // the death strips, and ground whose record sets bodyType 5
  kCollisionTypePlayerCatchRange = 6,
  kCollisionTypePlayerFightRange = 7,
  kCollisionTypePlayerAttractRange = 8,
  kCollisionTypeEnemyFightRange = 9,
  kCollisionTypeCoinBody = 10,
  kCollisionTypeToolsBody = 11,    // a power-up (default tag of a pick-up)
  kCollisionTypePrBody = 12,       // a treasure bag
  kCollisionTypeChestBody = 13,    // a chest key
  kCollisionTypeBulletBody = 14,   // the hero's hitbox and explosion (default tag of a projectile)
  kCollisionTypePitfallBody = 15,  // damage of traps, boss attacks and enemy and boss projectiles
  kCollisionTypeCanHitPitfallBody = 16,
  kCollisionTypeCatchPlayer = 17,  // trigger sensors: warning ranges, trap triggers, springs, ropes
  kCollisionTypeFinishingPoint = 18,
  kCollisionTypeMapPassStaticUnit = 19,  // the upper ledge of two-level ground
  kCollisionTypeEnemyBulletBody = 20,
  kCollisionTypeFlyToolsBody = 21,
  kCollisionTypePlayerSkillBody = 22,
  kCollisionTypeMachinesBody = 23,  // default tag of a mechanism's base body
  kCollisionTypeCatchPlayer2 = 24,  // the end post of a rope
  kCollisionTypeDeleteBody = 25,
  kCollisionTypeWallBody = 26,
  kCollisionTypeTagsBody = 27,  // a goal object
  kCollisionTypeCanHitStaticBody = 28,
  kCollisionTypePlayerCatch2Range = 29,  // the hero's second catch box while holding a rope
  kCollisionTypePetBody = 30,
  kCollisionTypeOtherPlayerBody = 31,  // a ghost runner
};

// The tag as the physics world carries it.
constexpr int tagOf(CollisionType type) { return static_cast<int>(type); }

}  // namespace game
