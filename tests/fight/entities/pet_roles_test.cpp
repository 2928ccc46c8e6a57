// The pet: it trails the hero through an eight-frame delay line, bobs, meets nothing, and stays
// put once the hero it was made for has gone.

#include "fight/entities/pet_roles.h"

#include <gtest/gtest.h>

#include "fight/entities/world_fixture.h"

namespace game {
namespace {

using test::EntityWorld;

std::shared_ptr<PetRoles> pet(EntityWorld& w, eng::Handle<eng::Node> hero) {
  auto p = BasicRoles::create<PetDragonRoles>(
      ActorRow{.amtConfigName = "hero", .waiteAmtName = "idle", .runAmtName = "run"});
  p->playerObj = std::move(hero);
  w.camera->addChild(p, 10);
  return p;
}

TEST(Pets, MeetNothingAndStandOnTheirOffset) {
  EntityWorld w;
  auto p = pet(w, {});
  EXPECT_TRUE(p->physicsBody()->shapeIds().empty());
  EXPECT_FALSE(p->physicsBody()->isGravityEnabled());
  EXPECT_DOUBLE_EQ(p->armature()->position().y, 20);
  EXPECT_EQ(createPetByNumber(5, {}), nullptr);
}

TEST(Pets, TrailTheHeroEightFramesLate) {
  EntityWorld w;
  auto hero = w.hero({300, 300});
  auto p = pet(w, hero);
  std::vector<eng::Vec2> heroAt;
  for (int f = 1; f <= 20; ++f) {
    heroAt.push_back(hero->position());
    w.frame();
    const eng::Vec2 shown = p->position() - p->ActNode->position();
    if (f <= 8) {
      EXPECT_EQ(shown, (eng::Vec2{200, 270})) << f;  // where the hero stood on entering, 100 behind
    } else {
      EXPECT_EQ(shown, (heroAt[f - 9] + eng::Vec2{-120, -30})) << f;
    }
    hero->setPosition(hero->position() + eng::Vec2{7, 3});
  }
  EXPECT_GT(p->ActNode->position().y, 0);  // bobbing
}

TEST(Pets, StayPutOnceTheirHeroIsGone) {
  EntityWorld w;
  auto hero = w.hero({300, 300});
  auto p = pet(w, hero);
  w.frame(12);
  hero->removeFromParent();
  auto revived = w.hero({500, 300});  // a new hero is no reason to follow
  w.frame();
  const eng::Vec2 frozen = p->position();
  w.frame(30);
  EXPECT_EQ(p->position(), frozen);
  EXPECT_FALSE(p->playerObj);
}

}  // namespace
}  // namespace game
