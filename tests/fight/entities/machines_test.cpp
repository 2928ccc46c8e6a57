// Mechanisms: the spring's throw and its editor preview, the rope's slope, grab, slide and end post,
// and the tutorial trigger.

#include "fight/entities/machines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/sprite.h"
#include "fight/entities/world_fixture.h"

namespace game {
namespace {

using test::EntityWorld;

// The record's tp picks the class that gets built, so T has to match it: SpringMachines with 2,
// StropMachines with 1, GuidMachines with 99. For any other pairing the cast yields null, and the
// next line dereferences it. The record must also carry a tp.
template <class T>
std::shared_ptr<T> place(EntityWorld& w, ElementRecord record, eng::Vec2 at) {
  auto machine = std::dynamic_pointer_cast<T>(createMachineByType(*record.tp, MachineParams::fromRecord(record)));
  machine->_delegate = &w.host;
  machine->setPosition(at);
  w.runLayer->addChild(machine, 10);
  return machine;
}

// The rotation is in degrees and turns clockwise.
ElementRecord spring(eng::Vec2 impulse, double rotation = 0) {
  return {.uTp = ElementKind::Machine, .tp = 2, .SpringImpulse = impulse, .RotateInfo = rotation};
}
// An empty width or height stays unset in the record, so the machine falls back to its own
// defaults, 600 wide and level.
ElementRecord rope(std::optional<double> width, std::optional<double> height) {
  return {.uTp = ElementKind::Machine, .tp = 1, .LineWidth = width, .LineHeight = height};
}

TEST(Springs, ThrowTheHeroOnceWithTheFollowCamera) {
  EntityWorld w;
  auto s = place<SpringMachines>(w, spring({150, 250}), {500, 200});
  auto hero = w.hero();
  hero->doEvent(RoleEvent::beRun);
  // Gives the hero a force beforehand, so that the zero checked below shows the throw clearing it.
  hero->physicsBody()->applyForce({0, -60});
  s->catchPlayer(*hero);
  EXPECT_EQ(hero->getState(), "sjump");
  // The speed is the impulse over 1.1: 150 gives about 136.4 across and 250 about 227.3 up.
  EXPECT_NEAR(hero->physicsBody()->velocity().x, 150 / 1.1, 1e-3);  // the solver keeps floats
  EXPECT_NEAR(hero->physicsBody()->velocity().y, 250 / 1.1, 1e-3);  // the solver keeps floats
  EXPECT_EQ(hero->physicsBody()->force(), (eng::Vec2{0, 0}));
  EXPECT_TRUE(hero->IsControl);
  EXPECT_FALSE(hero->CanOnPlant);
  EXPECT_EQ(w.host.JumpDelay, 2);
  EXPECT_EQ(w.host.followCamera, 1);
  // CanOnPlant comes back and the sensor goes only once a frame has run, so both are checked after
  // it.
  w.frame();
  EXPECT_TRUE(hero->CanOnPlant);
  EXPECT_TRUE(s->physicsBody()->shapeIds().empty());  // a spring throws once
}

TEST(Springs, RefusedWhileTheCameraCannotBeStopped) {
  EntityWorld w;
  auto s = place<SpringMachines>(w, spring({150, 250}), {500, 200});
  auto hero = w.hero();
  // This flag alone makes the spring refuse: the hero gets no speed, and the sensor is still there
  // a frame later.
  hero->CanStopCarmer = false;
  s->catchPlayer(*hero);
  EXPECT_EQ(hero->physicsBody()->velocity(), (eng::Vec2{0, 0}));
  EXPECT_EQ(w.host.JumpDelay, 0);
  w.frame();
  EXPECT_FALSE(s->physicsBody()->shapeIds().empty());
}

TEST(Springs, RotationTurnsLaunchPointAndSensorButNotTheImpulse) {
  EntityWorld w;
  auto s = place<SpringMachines>(w, spring({0, 0}, 30), {500, 200});
  EXPECT_DOUBLE_EQ(s->rotation(), 30);
  const eng::Vec2 launch = s->launchPoint();
  const double a = 30 * std::numbers::pi / 180;  // clockwise
  // The local point is (-15.5, 82.5). Turned 30 degrees clockwise about (500, 200), it lands near
  // (527.8, 279.2).
  const eng::Vec2 local = eng::Vec2{-15, 83} - eng::Vec2{0.5, 0.5};
  EXPECT_NEAR(launch.x, 500 + local.x * std::cos(a) + local.y * std::sin(a), 1e-6);
  EXPECT_NEAR(launch.y, 200 - local.x * std::sin(a) + local.y * std::cos(a), 1e-6);

  // With no impulse the throw is only the 0.1 s move into the launch point.
  auto hero = w.hero({300, 300});
  s->catchPlayer(*hero);
  w.frame(8);
  const eng::Vec2 at = hero->convertToWorldSpace({0, 0});
  EXPECT_NEAR(at.x, launch.x, 1e-6);
  EXPECT_NEAR(at.y, launch.y, 1e-6);

  // This spring is turned by 30 degrees too, yet the speed keeps the direction of the unturned
  // impulse, about (90.9, 181.8).
  auto thrown = place<SpringMachines>(w, spring({100, 200}, 30), {900, 200});
  auto other = w.hero({700, 300});
  thrown->catchPlayer(*other);
  EXPECT_NEAR(other->physicsBody()->velocity().x, 100 / 1.1, 1e-3);  // the solver keeps floats
  EXPECT_NEAR(other->physicsBody()->velocity().y, 200 / 1.1, 1e-3);  // the solver keeps floats
}

TEST(Springs, EachPreviewReplacesTheRunningOne) {
  EntityWorld w;
  auto s = place<SpringMachines>(w, spring({150, 250}), {500, 200});
  // Counts the spring's children that carry a physics body, which is how a preview is told from
  // its other children.
  auto previews = [&] {
    int n = 0;
    for (auto& child : s->children()) n += child->component<eng::PhysicsBody>() ? 1 : 0;
    return n;
  };
  // Three requests with a frame between them would leave three bodies if a new preview did not
  // remove the one before.
  for (int i = 0; i < 3; ++i) {
    s->FlushEditView();
    w.frame();
  }
  EXPECT_EQ(previews(), 1);
  w.seconds(1);
  EXPECT_GT(s->EditLineView->children().size(), 10u);  // the flight curve is drawn
  w.seconds(3.5);                                      // a cycle ends and starts the next one itself
  EXPECT_EQ(previews(), 1);
}

TEST(Ropes, SlopeWidthAndHangPoint) {
  struct Case {
    std::optional<double> width, height;
    // lineRot is a slope, height over width, not an angle: 120 / 600 = 0.2. viewWidth is the line
    // width plus 50.
    double lineWidth, lineRot, viewWidth;
  };
  const Case cases[] = {
      {{}, {}, 600, 0, 650}, {600, 120, 600, 0.2, 650}, {0, 50, 1, 50, 51},  // a width of 0 is taken as 1
  };
  EntityWorld w;
  for (const Case& c : cases) {
    auto r = place<StropMachines>(w, rope(c.width, c.height), {500, 400});
    EXPECT_DOUBLE_EQ(r->LineWidth, c.lineWidth);
    EXPECT_DOUBLE_EQ(r->LineRot, c.lineRot);
    EXPECT_DOUBLE_EQ(*r->ViewWidth, c.viewWidth);
    // Matters for the zero width, where dividing the height by it would not give a finite slope.
    EXPECT_TRUE(std::isfinite(r->lineRotation));
    // Node rotation is clockwise in degrees, so a rising rope gets a negative one: slope 0.2 gives
    // about -11.3.
    EXPECT_NEAR(r->rotation(), -std::atan(c.lineRot) * 180 / std::numbers::pi, 1e-9);
  }
  // The hang point is 30 below the line and rises with the slope: at x 300 that is -30 + 300 * 0.2
  // = 30. On a flat rope it stays at -30.
  auto sloped = place<StropMachines>(w, rope(600, 120), {500, 400});
  sloped->MoveLine({300, 0});
  EXPECT_EQ(sloped->CatchPos, (eng::Vec2{300, 30}));
  auto flat = place<StropMachines>(w, rope(600, 0), {500, 400});
  flat->MoveLine({250, 0});
  EXPECT_EQ(flat->CatchPos, (eng::Vec2{250, -30}));
}

TEST(Ropes, HangPointFollowsTheHeroAlongTheRope) {
  EntityWorld w;
  auto r = place<StropMachines>(w, rope(600, 120), {200, 400});
  w.frame();
  EXPECT_EQ(r->CatchPos, (eng::Vec2{0, -30}));  // no hero: at rest
  // A hero 300 along the turned rope.
  const double a = std::atan(0.2);
  const eng::Vec2 along = r->convertToWorldSpace({300, 0});
  auto hero = w.hero(along);
  w.frame();
  EXPECT_NEAR(r->CatchPos.x, 300, 1e-6);
  EXPECT_NEAR(r->CatchPos.y, -30 + 300 * 0.2, 1e-6);
  // The rope slides past the hero as the run layer scrolls: the hang point moves back along it.
  w.runLayer->setPositionX(100);
  w.frame();
  // Only the part of the scroll that lies along the rope counts: 100 * cos(a) is about 98.1, which
  // leaves x near 201.9.
  EXPECT_NEAR(r->CatchPos.x, 300 - 100 * std::cos(a), 1e-6);
}

TEST(Ropes, GrabAnotherAndTheEndPosts) {
  EntityWorld w;
  auto a = place<StropMachines>(w, rope(600, 0), {200, 400});
  auto b = place<StropMachines>(w, rope(600, 0), {900, 400});
  auto hero = w.hero();
  // A moving hero, so that the zero velocity below shows the grab stopping him.
  hero->physicsBody()->setVelocity({20, -50});

  a->catchPlayer(*hero);
  EXPECT_EQ(hero->getState(), "catch");
  EXPECT_EQ(hero->catchObj.get(), a.get());
  EXPECT_EQ(hero->physicsBody()->velocity(), (eng::Vec2{0, 0}));
  EXPECT_FALSE(hero->IsControl);
  EXPECT_EQ(w.host.JumpDelay, 1);
  EXPECT_EQ(w.host.cameraBack, 1);

  // Taking the second rope marks the first one's IsCatchPlayer2, and that mark is what makes its
  // end post ignore him.
  b->catchPlayer(*hero);  // from rope to rope
  EXPECT_EQ(hero->catchObj.get(), b.get());
  EXPECT_TRUE(a->IsCatchPlayer2);
  a->catchPlayer2(*hero);  // A's post no longer drops him
  EXPECT_EQ(hero->getState(), "catch");
  // B is the rope he holds now, so its post does drop him and clears catchObj. Its shapes are
  // checked a frame later.
  b->catchPlayer2(*hero);
  EXPECT_EQ(hero->getState(), "down");
  EXPECT_FALSE(hero->catchObj);
  w.frame();
  EXPECT_TRUE(b->physicsBody()->shapeIds().empty());

  // An end post drops a hero who holds no rope all the same.
  auto c = place<StropMachines>(w, rope(600, 0), {1600, 400});
  // Takes him out of the "down" state left by B's post, so the last check can only pass through
  // C's.
  hero->doEvent(RoleEvent::stop);
  hero->doEvent(RoleEvent::beRun);
  c->catchPlayer2(*hero);
  EXPECT_EQ(hero->getState(), "down");
}

TEST(Ropes, AJustLeftRopeStaysCatchableAndAFiredOneIsNot) {
  EntityWorld w;
  auto r = place<StropMachines>(w, rope(600, 0), {200, 400});
  auto hero = w.hero();
  hero->IsUnCatch = true;
  r->IsCatchPlayer = true;  // as the contact handler marks it
  // The refused grab also clears the contact mark, so the rope is not left looking caught.
  r->catchPlayer(*hero);
  EXPECT_FALSE(r->IsCatchPlayer);
  EXPECT_FALSE(hero->catchObj);

  // With IsUnCatch off again, IsCatchPlayer2 alone has to block the grab.
  hero->IsUnCatch = false;
  r->IsCatchPlayer2 = true;
  r->catchPlayer(*hero);
  EXPECT_FALSE(hero->catchObj);
  EXPECT_EQ(w.host.JumpDelay, 0);
}

TEST(Ropes, EditorDragResizesTheRope) {
  EntityWorld w;
  auto r = place<StropMachines>(w, rope(600, 0), {200, 400});
  // The width is measured from x 30: 430 - 30 = 400, and 80 / 400 gives the slope 0.2. The post's
  // own y then returns to 0, as the height is now held in the slope.
  r->EndStrop->setPosition(430, 80);
  r->FlushEditView();
  ASSERT_TRUE(r->paraInfo);
  EXPECT_DOUBLE_EQ(*r->paraInfo->LineWidth, 400);
  EXPECT_DOUBLE_EQ(*r->paraInfo->LineHeight, 80);
  EXPECT_DOUBLE_EQ(r->LineRot, 0.2);
  EXPECT_DOUBLE_EQ(r->EndStrop->position().y, 0);
  // The width comes out as 30 - 30 = 0 and is raised to 1, so the slope is 10 / 1 = 10.
  r->EndStrop->setPosition(30, 10);  // dragged onto the start post
  r->FlushEditView();
  EXPECT_DOUBLE_EQ(*r->paraInfo->LineWidth, 1);
  EXPECT_DOUBLE_EQ(r->LineRot, 10);
}

TEST(GuideMarks, ShowTheirStepOnce) {
  EntityWorld w;
  auto g = place<GuidMachines>(w, {.uTp = ElementKind::Machine, .tp = 99, .GuidInd = 4}, {500, 300});
  auto hero = w.hero();
  EXPECT_FALSE(g->viewPic->isVisible());
  g->catchPlayer(*hero);
  // The second call comes before any frame has run, so showing the step once cannot depend on the
  // shapes being gone already.
  g->catchPlayer(*hero);
  w.frame(2);
  EXPECT_EQ(w.host.guides, (std::vector<std::pair<int, int>>{{4, 1}}));
  EXPECT_TRUE(g->physicsBody()->shapeIds().empty());
}

}  // namespace
}  // namespace game
