// The shape tags and the three mask tables: each mask value recomputed from the category bits
// that make it up, and each category a bit of its own.

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <set>

#include "fight/rules/collision_masks.h"
#include "fight/rules/collision_type.h"

namespace game {
namespace {

// The low 24 bits set, 16777215: more than the 20 category bits in use, so a mask with this value
// accepts every category except Common, which has no bit.
constexpr uint32_t kAll24 = (1u << 24) - 1;

// Joined with OR, so a key listed twice would still count once. For example, MapUnit (16) and
// Roles (8) give 24.
uint32_t bits(std::initializer_list<MaskKey> keys) {
  uint32_t sum = 0;
  for (MaskKey k : keys) sum |= CategoryMask[k];
  return sum;
}

// The set drops duplicates, so 33 entries for the 33 values from -1 to 31 mean that no two tags
// are equal. The single checks below pin some names to their numbers, which would shift if an
// enumerator were inserted before them.
TEST(CollisionType, HasThirtyThreeTagsFromMinusOneTo31) {
  std::set<int> tags;
  for (int t = -1; t <= 31; ++t) tags.insert(tagOf(static_cast<CollisionType>(t)));
  EXPECT_EQ(tags.size(), 33u);
  EXPECT_EQ(tagOf(CollisionType::kCollisionTypeCommonBody), -1);
  EXPECT_EQ(tagOf(CollisionType::kCollisionTypeMapDieUnit), 5);
  EXPECT_EQ(tagOf(CollisionType::kCollisionTypeMapPassStaticUnit), 19);
  EXPECT_EQ(tagOf(CollisionType::kCollisionTypeCatchPlayer2), 24);
  EXPECT_EQ(tagOf(CollisionType::kCollisionTypeOtherPlayerBody), 31);
}

// A key's bit follows from its place in the enum: key k has bit k - 1, so the first after Common
// is 1 and the twentieth is 524288. Reordering MaskKey would therefore change the mask numbers
// listed further down.
TEST(CategoryMask, GivesEveryKeyButCommonABitOfItsOwn) {
  std::set<uint32_t> seen;
  for (int k = 1; k <= static_cast<int>(MaskKey::OtherPlayer); ++k) {
    const uint32_t c = CategoryMask[static_cast<MaskKey>(k)];
    EXPECT_EQ(std::popcount(c), 1) << k;
    EXPECT_EQ(c, 1u << (k - 1)) << k;
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(CategoryMask.Common, 0u);
}

// Each mask is given twice, once as a sum of named bits and once as a plain number, so that a
// wrong name and a wrong number can't hide each other.
struct Masks {
  MaskKey key;
  uint32_t contact, contactValue, collision, collisionValue;
};

class MaskValues : public ::testing::TestWithParam<Masks> {};

// The number is compared with both the sum and the game's table, and profile() must put category,
// contact and collision together in that order.
TEST_P(MaskValues, AreTheSumsOfTheirBits) {
  const Masks& m = GetParam();
  EXPECT_EQ(m.contact, m.contactValue);
  EXPECT_EQ(m.collision, m.collisionValue);
  EXPECT_EQ(ContactMask[m.key], m.contactValue);
  EXPECT_EQ(CollisionMask[m.key], m.collisionValue);
  EXPECT_EQ(profile(m.key), (eng::CollisionMasks{CategoryMask[m.key], m.contactValue, m.collisionValue}));
}

using K = MaskKey;
// There is one row for each of the 21 keys, and a new key needs its own. The masks need not be
// mutual: Delete lists Tools in its contact mask, but Tools lists only PlayerCatch.
INSTANTIATE_TEST_SUITE_P(
    AsListed, MaskValues,
    ::testing::Values(
        Masks{K::Common, bits({K::FinishingPoint}), 1, 0, 0}, Masks{K::FinishingPoint, kAll24, 16777215, 0, 0},
        Masks{K::Player, kAll24, 16777215, bits({K::MapUnit, K::Roles}), 24},
        Masks{K::PlayerCatch, bits({K::Tools}), 32, 0, 0},
        Masks{K::Roles, bits({K::Bullets, K::PlayerSkill, K::PhyBullets, K::MapUnit, K::Player}), 37010,
              bits({K::MapUnit, K::PhyBullets, K::Player}), 32786},
        Masks{K::MapUnit, bits({K::Player, K::CanHitPitFalls, K::OtherPlayer}), 526338,
              bits({K::Player, K::StonePitFalls, K::Roles, K::OtherPlayer}), 525322},
        Masks{K::Tools, bits({K::PlayerCatch}), 4, 0, 0},
        Masks{K::PitFalls, bits({K::Player, K::PlayerSkill}), 4098, 0, 0},
        Masks{K::Bullets, bits({K::Roles, K::CanHitPitFalls, K::CanHitPhyPitFalls, K::CanHitStatic}), 198664, 0, 0},
        Masks{K::PlayerAttrack, bits({K::Tools}), 32, 0, 0}, Masks{K::CatchPlayer, bits({K::Player}), 2, 0, 0},
        Masks{K::StonePitFalls, bits({K::MapUnit}), 16, bits({K::MapUnit}), 16},
        Masks{K::CanHitPitFalls, bits({K::Bullets, K::Player, K::PlayerSkill, K::PhyBullets}), 36994, 0, 0},
        Masks{K::PlayerSkill, bits({K::Roles, K::PitFalls, K::CanHitPitFalls, K::CanHitPhyPitFalls}), 67656, 0, 0},
        Masks{K::Machines, 0, 0, 0, 0}, Masks{K::Delete, bits({K::Tools}), 32, 0, 0},
        Masks{K::PhyBullets, bits({K::Roles, K::CanHitPitFalls, K::CanHitPhyPitFalls, K::CanHitStatic}), 198664, 0, 0},
        Masks{K::CanHitPhyPitFalls, bits({K::Bullets, K::Player, K::PlayerSkill, K::PhyBullets}), 36994,
              bits({K::PhyBullets}), 32768},
        Masks{K::CanHitStatic, bits({K::Bullets, K::PlayerSkill, K::PhyBullets}), 36992, 0, 0},
        Masks{K::PetBody, 0, 0, 0, 0}, Masks{K::OtherPlayer, kAll24, 16777215, bits({K::MapUnit}), 16}));

TEST(MixedProfiles, TakeTheirMasksFromDifferentKeys) {
  // The dashing hero carries FinishingPoint's category bit instead of Player's, so masks that look
  // for the Player bit, 2, do not match it.
  EXPECT_EQ(kDashingHeroMasks, (eng::CollisionMasks{1, 1, 0}));
  // Category and contact mask are MapUnit's, 16 and 526338, but the collision mask is 0, so the
  // strip is felt without holding anything up.
  EXPECT_EQ(kDeathStripMasks, (eng::CollisionMasks{16, 526338, 0}));
  // The ground's contact mask holds the bit of CanHitPitFalls, not of StonePitFalls.
  EXPECT_TRUE(ContactMask.MapUnit & CategoryMask.CanHitPitFalls);
  EXPECT_FALSE(ContactMask.MapUnit & CategoryMask.StonePitFalls);
  // Contact and collision are separate questions: the ground pushes back on a stone although its
  // contact mask leaves the stone out.
  EXPECT_TRUE(CollisionMask.MapUnit & CategoryMask.StonePitFalls);
}

}  // namespace
}  // namespace game
