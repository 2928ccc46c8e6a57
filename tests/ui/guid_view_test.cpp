#include "ui/guid_view.h"

#include <cstdlib>

#include "engine/render/color_layer.h"
#include "engine/render/render_texture_node.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

class GuidViewTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The screen beneath logs every touch that reaches it.
    screen().setContentSize({1280, 720});
    screen().setTouchListener({.onBegan = [this](const eng::Touch&) { return ++beneath, true; }});
  }
  // The spotlight overlays standing over the scene now.
  std::vector<eng::Node*> overlays() {
    std::vector<eng::Node*> found;
    for (auto& c : game().scene->children())
      if (c->localZOrder() == 99) found.push_back(c.get());
    return found;
  }
  int beneath = 0;
  int called = 0;
};

TEST_F(GuidViewTest, ATapOnTheHoleCallsBackOnceAndRemovesTheSpotlight) {
  addGuidView({.spot = {300, 200}, .callback = [this] { ++called; }});
  ASSERT_EQ(overlays().size(), 1u);
  d().tap({700, 500});  // elsewhere: swallowed
  EXPECT_EQ(called, 0);
  EXPECT_EQ(beneath, 0);
  d().press({370, 200});  // inside the hole picture's box
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(overlays().empty());
  d().release({370, 200});
  EXPECT_EQ(beneath, 0);
  EXPECT_EQ(called, 1);
}

TEST_F(GuidViewTest, ATextPanelComesFirstAndTheSpotAfterIt) {
  addGuidView({.spot = {300, 200}, .text = "点击这里开始冒险", .callback = [this] { ++called; }});
  EXPECT_FALSE(d().seesText("点击这里"));  // still above the frame
  d().tap({300, 200});                     // during the drop: nothing
  d().stepSeconds(0.2);
  EXPECT_TRUE(d().seesText("点击这里"));
  EXPECT_EQ(called, 0);
  d().tap({1000, 600});  // anywhere: the panel goes up
  d().tap({300, 200});   // the spot is not shown yet
  EXPECT_EQ(called, 0);
  d().stepSeconds(0.3);
  d().tap({300, 200});
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(overlays().empty());
  EXPECT_EQ(beneath, 0);
}

TEST_F(GuidViewTest, ATextWithoutACallbackGoesAfterThePanel) {
  addGuidView({.text = "欢迎来到冒险世界"});
  d().stepSeconds(0.3);
  d().tap({100, 100});
  EXPECT_EQ(overlays().size(), 1u);
  d().stepSeconds(0.25);
  EXPECT_TRUE(overlays().empty());
}

TEST_F(GuidViewTest, OnlyATapOnTheFrameSendsThePanelUp) {
  start({2340, 1080});  // 1560 x 720 units: 140 beside the frame on either side
  addGuidView({.text = "欢迎来到冒险世界"});
  d().stepSeconds(0.3);
  d().tap({-100, 360});
  d().tap({1360, 360});
  d().stepSeconds(0.3);
  EXPECT_EQ(overlays().size(), 1u);
  d().tap({20, 360});
  d().stepSeconds(0.25);
  EXPECT_TRUE(overlays().empty());
}

TEST_F(GuidViewTest, DelayModePlaysTheTapEffectAndCallsBackOnceHalfASecondLater) {
  addGuidView({.spot = {640, 360}, .callback = [this] { ++called; }, .delayMode = 1});
  d().tap({640, 360});
  d().tap({640, 360});
  EXPECT_EQ(called, 0);
  d().stepSeconds(0.5);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(overlays().empty());
  d().stepSeconds(1);
  EXPECT_EQ(called, 1);
}

TEST_F(GuidViewTest, AChainedSpotlightStandsBeforeTheOldGoesAndIgnoresTheLift) {
  int second = 0;
  addGuidView({.spot = {640, 360}, .callback = [&] {
                 ++called;
                 EXPECT_EQ(overlays().size(), 1u);
                 addGuidView({.spot = {640, 360}, .callback = [&] { ++second; }});
                 EXPECT_EQ(overlays().size(), 2u);
               }});
  d().tap({640, 360});
  EXPECT_EQ(called, 1);
  EXPECT_EQ(second, 0);  // the lift of that tap is not the new spotlight's tap
  EXPECT_EQ(overlays().size(), 1u);
  d().tap({640, 360});
  EXPECT_EQ(second, 1);
}

TEST_F(GuidViewTest, RingsAndPointersFollowTheKindAndTheTiming) {
  auto pointers = [&](eng::Node& overlay) {
    std::vector<eng::Node*> found;
    for (auto& c : overlay.children())
      if (dynamic_cast<eng::RenderTextureNode*>(c.get()))
        for (auto& p : c->children())
          if (p->position() == eng::Vec2{300 + 50, 200 - 50}) found.push_back(p.get());
    return found;
  };
  addGuidView({.spot = {300, 200}, .kind = 2});
  EXPECT_TRUE(d().seesPicture("Ui/GuidLayer/xinshouyindao_01.png") ||
              d().pictures("Ui/GuidLayer/xinshouyindao_01.png").empty());  // fades in from nothing
  d().stepSeconds(0.25);
  EXPECT_TRUE(d().seesPicture("Ui/GuidLayer/xinshouyindao_01.png"));
  EXPECT_FALSE(d().seesPicture("Ui/GuidLayer/ui_gongnengyindaoanniu_01.png"));
  auto shown = pointers(*overlays()[0]);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[1]->isVisible());  // pointer b first
  EXPECT_FALSE(shown[0]->isVisible());
  d().stepSeconds(0.3);
  EXPECT_TRUE(shown[0]->isVisible());  // a at 0.5 s
  EXPECT_FALSE(shown[1]->isVisible());
  d().stepSeconds(0.5);
  EXPECT_TRUE(shown[1]->isVisible());

  overlays()[0]->removeFromParent();
  addGuidView({.spot = {300, 200}, .kind = 3});
  d().stepSeconds(0.3);
  EXPECT_FALSE(d().seesPicture("Ui/GuidLayer/xinshouyindao_01.png"));
  EXPECT_FALSE(d().seesPicture("Ui/GuidLayer/ui_gongnengyindaoanniu_01.png"));
}

TEST_F(GuidViewTest, ARingFadesInAtTheSpotFromItsFirstFrame) {
  // Nothing of the ring may show before its pulse has begun: not at the corner, not at full strength.
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    const char* ring = kind == 1 ? "Ui/GuidLayer/ui_gongnengyindaoanniu_01.png" : "Ui/GuidLayer/xinshouyindao_01.png";
    addGuidView({.spot = {300, 200}, .kind = kind});
    EXPECT_FALSE(d().seesPicture(ring));
    d().stepSeconds(0.25);
    const std::vector<eng::Sprite*> shown = d().pictures(ring);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->position(), (eng::Vec2{300, 200}));
    overlays()[0]->removeFromParent();
  }
}

TEST_F(GuidViewTest, ASpotlightBoundToItsScreenGoesWithIt) {
  addGuidView({.callback = [this] { ++called; }, .screen = &screen()});
  ASSERT_EQ(overlays().size(), 1u);
  game().screen->removeFromParent();  // the back key left the screen
  EXPECT_TRUE(overlays().empty());
}

TEST_F(GuidViewTest, TheShadeCoversTheDisplayWithAClearHole) {
  start({2340, 1080});  // 1560 x 720 units: the display is wider than the frame
  auto white = eng::Node::create<eng::ColorLayer>(eng::Color4B{255, 255, 255, 255}, eng::Size{1560, 720});
  white->setPosition(-140, 0);
  screen().addChild(white);
  addGuidView({.spot = {300, 200}, .kind = 3});
  d().stepSeconds(0.1);
  eng::Image frame = d().frame();
  if (const char* look = std::getenv("UI_TEST_PICTURES")) frame.savePng(std::filesystem::path(look) / "spotlight.png");
  auto pixel = [&](eng::Vec2 design) {
    const eng::Vec2 s = d().toScene(design);
    return frame.at(static_cast<int>(s.x * 1.5), static_cast<int>(1080 - s.y * 1.5));
  };
  EXPECT_EQ(pixel({270, 230}).r, 255);                  // the hole shows what lies beneath
  EXPECT_NEAR(pixel({600, 500}).r, 255 - 200, 2);       // the shade
  EXPECT_NEAR(pixel({-100, 400}).r, 255 - 200, 2);      // also beyond the frame, at the side
  EXPECT_NEAR(pixel({300, 200 + 75}).r, 255 - 200, 2);  // the hole picture's opaque rim
}

}  // namespace
}  // namespace game::testing
