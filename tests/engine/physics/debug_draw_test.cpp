// The debug outlines drawn for real: every shape's outline where its body is, nothing inside.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/physics_debug_node.h"
#include "engine/render/sdl_renderer.h"
#include "physics_test_world.h"

namespace eng::test {
namespace {

// The scene is drawn off screen into a 1280 x 720 window, and single pixels are then sampled where
// an outline should or should not run. The turned node's shapes are not sampled and show only in
// the saved picture.
TEST(DebugDraw, OutlinesEveryShapeWhereItsBodyIs) {
  std::string error;
  SdlRenderer::keepGraphicsLoaded();  // as every test program that draws: the driver loads once
  auto renderer = SdlRenderer::createHidden(1280, 720, &error);
  ASSERT_TRUE(renderer) << error;
  TestWorld w;
  w.director.setFit(Fit::compute({1280, 720}, renderer->outputPixels()));
  auto map = Node::create();
  w.scene->addChild(map);
  // Centres run 130, 385, 640, 895, 1150; pieces 251 wide leave a 4 px gap, so neighbouring
  // outlines stay apart.
  for (int i = 0; i < 5; ++i)
    TestWorld::add(*map, {130.0 + i * 255, 125}, BodyType::Kinematic,
                   {ShapeDef{.geometry = edgePolygon({{-125.5, 55}, {-125.5, -55}, {125.5, -55}, {125.5, 55}}),
                             .masks = profile::kGround}});
  BodyNode hero = TestWorld::add(*w.scene, {300, 300}, BodyType::Dynamic,
                                 {TestWorld::box({100, 100}, 1, profile::kPlayer),
                                  TestWorld::box({125, 125}, 6, {.category = 4, .contact = 32, .collision = 0})});
  auto turned = Node::create();
  turned->setPosition(800, 450);
  turned->setRotation(30);
  w.scene->addChild(turned);
  TestWorld::add(*turned, {0, 0}, BodyType::Static,
                 {TestWorld::box({200, 40}, 5, profile::kGround),
                  {.geometry = CircleShape{.radius = 60, .offset = {0, 150}}, .masks = profile::kProjectile},
                  {.geometry = edgePolygon({{-100, -150}, {100, -150}, {100, -100}, {0, -120}, {-100, -100}}),
                   .masks = profile::kGround}});
  w.scene->addChild(Node::create<PhysicsDebugNode>(2), 100);
  map->setPositionX(-40);  // the ground's outlines follow the scroll
  w.frames(3);

  // The pixels are read before endFrame, while the frame just drawn is still open.
  renderer->beginFrame({0, 0, 0, 255});
  w.director.render(*renderer);
  Image img = renderer->readPixels();
  renderer->endFrame();
  auto dir = std::filesystem::temp_directory_path() / "physics_test";
  std::filesystem::create_directories(dir);
  img.savePng(dir / "debug_outlines.png");

  double scale = renderer->outputPixels().width / 1280;
  // Scene y grows upwards and image rows grow downwards, hence 720 - y: at scale 1, y 125 is row
  // 595. The black background sums to 0, so a sum above 150 means something was drawn.
  auto lit = [&](double x, double y) {
    Color4B c = img.at(static_cast<int>(x * scale), static_cast<int>((720 - y) * scale));
    return c.r + c.g + c.b > 150;
  };
  // The second piece is centred at 385, so its left side is sampled at 219.5.
  EXPECT_TRUE(lit(385 - 125.5 - 40, 125));  // a ground piece's left side, scrolled
  EXPECT_FALSE(lit(385 - 40, 125));         // its inside
  // A dynamic body may have moved during the three steps, so the samples start from its present
  // position, not from 300.
  Vec2 h = hero.body->position();
  EXPECT_TRUE(lit(h.x + 50, h.y));    // the hero's body box
  EXPECT_TRUE(lit(h.x, h.y + 62.5));  // its catch box
  EXPECT_FALSE(lit(h.x, h.y));
}

}  // namespace
}  // namespace eng::test
