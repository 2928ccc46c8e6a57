// The contact table's lookup: exact pair, reversed pair, then the wildcard on either side, with the
// node of the entry's first tag always handed first.

#include "fight/logic/contact_table.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"

namespace game {
namespace {

using CT = CollisionType;

struct Call {
  std::string entry;
  eng::Node* first = nullptr;
  eng::Node* second = nullptr;
  bool swapped = false;
};

struct TableFixture {
  ContactTable table;
  std::vector<Call> calls;
  std::shared_ptr<eng::Node> a = eng::Node::create();
  std::shared_ptr<eng::Node> b = eng::Node::create();

  void add(CT x, CT y, std::string name, bool answer) {
    table.add(x, y, [this, name, answer](eng::Node& f, eng::Node& s, const ContactInfo& info) {
      calls.push_back({name, &f, &s, info.swapped});
      return answer;
    });
  }
};

TEST(ContactTable, LooksUpExactReversedThenWildcardOnEitherSide) {
  TableFixture t;
  t.add(CT::kCollisionTypePlayerBody, CT::kCollisionTypeMapStaticUnit, "land", true);
  t.add(CT::kCollisionTypePlayerSkillBody, CT::kCollisionTypeAnyBody, "sweep", false);
  t.add(CT::kCollisionTypePlayerSkillBody, CT::kCollisionTypeEnemyBody, "sweepEnemy", true);
  const int hero = 1, ground = 4, enemy = 2, sweep = 22, boss = 3;

  struct Case {
    int tagA, tagB;
    std::optional<std::string> entry;
    bool swapped, answer;
  } cases[] = {
      {hero, ground, "land", false, true},       {ground, hero, "land", true, true},
      {sweep, enemy, "sweepEnemy", false, true},  // the exact pair wins over the wildcard
      {sweep, boss, "sweep", false, false},       // wildcard as the first shape
      {boss, sweep, "sweep", true, false},        // wildcard found from the second shape
      {hero, boss, std::nullopt, false, false},   // no entry: the hero passes through the boss
      {-1, -1, std::nullopt, false, false},       // the common tag has no entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tagA << " x " << c.tagB);
    t.calls.clear();
    EXPECT_EQ(t.table.dispatch(c.tagA, t.a.get(), c.tagB, t.b.get(), eng::Vec2{1, 2}), c.answer);
    if (!c.entry) {
      EXPECT_TRUE(t.calls.empty());
      continue;
    }
    ASSERT_EQ(t.calls.size(), 1u);
    EXPECT_EQ(t.calls[0].entry, *c.entry);
    EXPECT_EQ(t.calls[0].swapped, c.swapped);
    EXPECT_EQ(t.calls[0].first, c.swapped ? t.b.get() : t.a.get());
    EXPECT_EQ(t.calls[0].second, c.swapped ? t.a.get() : t.b.get());
  }
}

TEST(ContactTable, MissingNodeAnswersFalseAndASecondRegistrationReplaces) {
  TableFixture t;
  t.add(CT::kCollisionTypePlayerBody, CT::kCollisionTypeMapStaticUnit, "old", false);
  t.add(CT::kCollisionTypePlayerBody, CT::kCollisionTypeMapStaticUnit, "new", true);
  EXPECT_EQ(t.table.size(), 1u);
  EXPECT_FALSE(t.table.dispatch(1, nullptr, 4, t.b.get(), std::nullopt));
  EXPECT_TRUE(t.calls.empty());
  EXPECT_TRUE(t.table.dispatch(1, t.a.get(), 4, t.b.get(), std::nullopt));
  EXPECT_EQ(t.calls.at(0).entry, "new");
}

}  // namespace
}  // namespace game
