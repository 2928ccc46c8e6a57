/*
 * Builds sprites from the different kinds of description and compares their sizes, children and
 * texture cuts with values worked out from the fixture's plain pictures. Most checks read the node
 * right after it is made; the snapshot test also puts nodes on the screen and reads a pixel of the
 * drawn frame. The expected numbers depend on the picture sizes set in makeResources, so the two
 * must change together.
 */
#include "ui/sprite_factory.h"

#include "ui_fixture.h"

namespace game::testing {
namespace {

using SpriteFactoryTest = ToolkitTest;

TEST_F(SpriteFactoryTest, NothingGivesNothingAndAMissingPictureAnEmptySprite) {
  EXPECT_EQ(ZKcreateSprite(SpriteSpec{}), nullptr);
  d().expectMissingFile("#Nowhere/none.png");
  auto empty = ZKcreateSprite("#Nowhere/none.png");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->contentSize(), (eng::Size{0, 0}));
  EXPECT_NE(ZKcreateSprite(SpriteSpec::List{}), nullptr);  // an empty list: an empty sprite
}

TEST_F(SpriteFactoryTest, TilingLaysStripsAndSizesThem) {
  // The picture is 100 x 50. With n = 3 and a gap d = 2 the strip is 3 * 100 + 2 * 2 = 304 wide
  // and its tiles start at 0, 102 and 204; d = -1 overlaps two tiles to 199. f = 2 stacks them
  // upwards. A given w or h replaces the strip's size but leaves the tiles where they are.
  struct Case {
    TileSpec desc;
    eng::Size size;
    std::vector<eng::Vec2> tiles;  // where the further tiles' lower-left corners lie
  } cases[] = {
      {{.p = "Ui/test/tile.png", .n = 3, .d = 2}, {304, 50}, {{102, 0}, {204, 0}}},
      {{.p = "Ui/test/tile.png", .n = 3, .d = 2, .w = 250}, {250, 50}, {{102, 0}, {204, 0}}},
      {{.p = "Ui/test/tile.png", .n = 2, .d = -1}, {199, 50}, {{99, 0}}},
      {{.p = "Ui/test/tile.png", .n = 3, .f = 2}, {100, 150}, {{0, 50}, {0, 100}}},
      {{.p = "Ui/test/tile.png", .n = 2, .f = 2, .h = 70}, {100, 70}, {{0, 50}}},
  };
  for (const auto& c : cases) {
    auto strip = ZKcreateSprite(SpriteSpec::List{c.desc});
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->contentSize(), c.size);
    // The strip itself shows the first tile, so n tiles give n - 1 children.
    ASSERT_EQ(strip->children().size(), c.tiles.size());
    for (size_t i = 0; i < c.tiles.size(); ++i) EXPECT_EQ(strip->children()[i]->position(), c.tiles[i]);
  }
  // Without a picture or a count there is nothing to lay.
  EXPECT_EQ(ZKcreateTableSprite(TileSpec{.p = std::vector<std::string>{}, .n = 2}), nullptr);
  EXPECT_EQ(ZKcreateSprite(SpriteSpec::List{TileSpec{.p = std::vector<std::string>{}, .n = 1}}), nullptr);
  EXPECT_EQ(ZKcreateTableSprite(TileSpec{.p = "Ui/test/tile.png"}), nullptr);
}

TEST_F(SpriteFactoryTest, ABaseCarriesItsOverlayAtItsCentre) {
  auto framed = ZKcreateSprite(SpriteSpec::List{"Ui/test/cell.png", "Ui/test/icon.png", "Ui/test/tile.png"});
  ASSERT_EQ(framed->children().size(), 1u);  // entries after the second are ignored
  EXPECT_EQ(framed->contentSize(), (eng::Size{200, 100}));
  // Half of the base's 200 x 100, in the base's own coordinates.
  EXPECT_EQ(framed->children()[0]->position(), (eng::Vec2{100, 50}));
  EXPECT_EQ(framed->children()[0]->contentSize(), (eng::Size{40, 40}));
}

TEST_F(SpriteFactoryTest, CutsCellsAndBarsFromTheTexture) {
  // Cells count from 1 and are 20 wide here, so cell 3 starts at (3 - 1) * 20 = 40.
  auto digit = ZKcreateNumSprite("Ui/test/strip.png", 3);
  EXPECT_EQ(digit->textureRect(), (eng::Rect{{40, 0}, {20, 30}}));
  EXPECT_EQ(digit->contentSize(), (eng::Size{20, 30}));

  struct Case {
    double fraction;
    double width;
  } cases[] = {{1.5, 400}, {-0.2, 0}, {0.5, 200}};
  // The fraction is clamped to 0..1 before it scales the full width of 400: 1.5 gives 400, -0.2
  // gives 0 and 0.5 gives 200.
  for (auto c : cases) {
    auto bar = ZKcreateSprite("Ui/test/bar.png");
    setSpriteViewPercent(*bar, {400, 20}, c.fraction);
    EXPECT_EQ(bar->textureRect(), (eng::Rect{{0, 0}, {c.width, 20}})) << c.fraction;
  }
}

TEST_F(SpriteFactoryTest, ASnapshotHasTheNodesSizeAndItsLook) {
  auto cell = ZKcreateSprite("Ui/test/cell.png");
  cell->setPosition(300, 200);
  cell->setScale(2);
  screen().addChild(cell);
  auto snap = printObjView(*cell);
  // The snapshot takes the unscaled content size, although the node is drawn at twice that.
  EXPECT_EQ(snap->contentSize(), (eng::Size{200, 100}));
  snap->setPosition(900, 300);
  screen().addChild(snap);
  eng::Image frame = d().frame();
  // Image rows count from the top and scene heights from the bottom, hence 720 - 300. The scaled
  // cell ends at x = 500, so this pixel can come only from the snapshot.
  EXPECT_EQ(frame.at(900, 720 - 300), (eng::Color4B{200, 160, 80, 255}));
}

}  // namespace
}  // namespace game::testing
