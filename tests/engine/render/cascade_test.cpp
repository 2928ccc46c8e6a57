#include <gtest/gtest.h>

#include "engine/render/color_layer.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class CascadeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    writeSolidPng("white.png", 10, 10, kWhite);
  }
  // A parent at `x` with a child beside it and a grandchild beside that, 10 units apart.
  std::shared_ptr<Sprite> family(double x, std::shared_ptr<Sprite>* child = nullptr) {
    auto parent = Sprite::create("white.png");
    parent->setAnchorPoint({0, 0});
    parent->setPosition(x, 100);
    auto c = Sprite::create("white.png");
    c->setAnchorPoint({0, 0});
    c->setPosition(10, 0);
    auto g = Sprite::create("white.png");
    g->setAnchorPoint({0, 0});
    g->setPosition(10, 0);
    c->addChild(g);
    parent->addChild(c);
    scene_->addChild(parent);
    if (child) *child = c;
    return parent;
  }
};

TEST_F(CascadeTest, OpacityAndTintReachDescendantsOnlyWhenSwitchedOn) {
  auto plain = family(100);
  plain->setOpacity(128);
  plain->setColor({255, 0, 0});
  auto cascading = family(200);
  cascading->setOpacity(128);
  cascading->setCascadeOpacityEnabled(true);
  cascading->setColor({255, 0, 0});
  cascading->setCascadeColorEnabled(true);
  std::shared_ptr<Sprite> child;
  auto twice = family(300, &child);  // both levels cascade: the grandchild gets a quarter
  twice->setOpacity(128);
  twice->setCascadeOpacityEnabled(true);
  child->setOpacity(128);
  child->setCascadeOpacityEnabled(true);

  Image img = render();
  // Own values always show on the node itself.
  EXPECT_TRUE(near(probe(img, 105, 105), {128, 0, 0, 255}));
  EXPECT_TRUE(near(probe(img, 115, 105), kWhite));
  EXPECT_TRUE(near(probe(img, 125, 105), kWhite));
  EXPECT_TRUE(near(probe(img, 215, 105), {128, 0, 0, 255}));
  EXPECT_TRUE(near(probe(img, 225, 105), {128, 0, 0, 255}));  // grandchild, through a non-cascading child
  EXPECT_TRUE(near(probe(img, 315, 105), {64, 64, 64, 255}));
  EXPECT_TRUE(near(probe(img, 325, 105), {64, 64, 64, 255}));
}

TEST_F(CascadeTest, NegativeZDrawsUnderTheParentAndEqualZInOrderOfAdding) {
  auto parent = Node::create<ColorLayer>(Color4B{0, 0, 255, 255}, Size{40, 40});
  parent->setPosition(100, 100);
  auto under = Node::create<ColorLayer>(Color4B{255, 0, 0, 255}, Size{60, 20});
  parent->addChild(under, -1);
  auto first = Node::create<ColorLayer>(Color4B{0, 255, 0, 255}, Size{20, 20});
  first->setPosition(0, 20);
  auto second = Node::create<ColorLayer>(Color4B{255, 255, 0, 255}, Size{20, 20});
  second->setPosition(10, 20);
  parent->addChild(first, 1);
  parent->addChild(second, 1);
  scene_->addChild(parent);

  Image img = render();
  EXPECT_TRUE(near(probe(img, 105, 105), {0, 0, 255, 255}));    // parent over the z -1 child
  EXPECT_TRUE(near(probe(img, 150, 105), {255, 0, 0, 255}));    // the child shows beyond the parent
  EXPECT_TRUE(near(probe(img, 105, 125), {0, 255, 0, 255}));    // first where only it lies
  EXPECT_TRUE(near(probe(img, 115, 125), {255, 255, 0, 255}));  // the later of equal z on top
  EXPECT_TRUE(near(probe(img, 90, 105), kBlack));
}

}  // namespace
}  // namespace eng::test
