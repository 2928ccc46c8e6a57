// Ground pieces: their placement numbers by kind, edges against the theme, the two-level ledge, the
// finish stretch, and pictures whose walking line lies on the body's top.

#include "fight/entities/map_units.h"

#include <gtest/gtest.h>

#include "engine/platform/random.h"
#include "fight/entities/world_fixture.h"
#include "fight/rules/collision_masks.h"

namespace game {
namespace {

using test::EntityWorld;

double frameX(const eng::Node* node) {
  auto* sprite = dynamic_cast<const eng::Sprite*>(node);
  return sprite && sprite->spriteFrame() ? sprite->spriteFrame()->rect.origin.x : -1;
}
constexpr double kLeft = 0, kPlain = 256, kRight = 512, kBoth = 768;

// A theme whose four ground pictures are the fixture's four frames.
FightTheme edgeTheme() {
  FightTheme t;
  t.Fight_MapUnit_Pic = {{.bg = "#bj1/ground1-2.png",
                          .lSide = "#bj1/ground1-1.png",
                          .rSide = "#bj1/ground1-3.png",
                          .dSide = "#bj1/ground1-4.png"}};
  t.Fight_MapUpUnit_Pic = {{.bg = "", .lSide = "", .rSide = "", .dSide = "#bj1/ground1-4.png"}};
  return t;
}

std::shared_ptr<BasicMapUnits> piece(EntityWorld& w, FightMapTypeData type, std::optional<GroundRecord> record,
                                     bool hosted = true) {
  auto unit = BasicMapUnits::create(type, std::move(record));
  if (hosted) unit->_delegate = &w.host;
  unit->setPosition(400, 200);
  w.runLayer->addChild(unit, 9);
  unit->InitView();
  return unit;
}

TEST(MapUnits, PlacementNumbersByKind) {
  struct Case {
    FightMapTypeData type;
    std::optional<GroundRecord> record;
    eng::Vec2 posOffset;
    double upHeight;
    size_t shapes;
  };
  const Case cases[] = {
      {FightMapTypeData::Flat, GroundRecord{.offset = {120, 30}}, {120, -80}, 30, 1},
      {FightMapTypeData::Hole, GroundRecord{.tp = 4, .offset = {50, 0}}, {100, -110}, 0, 0},
      {FightMapTypeData::Lowland, GroundRecord{.tp = 2, .offset = {0, 10}}, {0, -45}, 65, 1},
      {FightMapTypeData::Upland, GroundRecord{.tp = 3}, {0, 0}, 110, 1},
      {FightMapTypeData::TwoLand, GroundRecord{.tp = 5, .offset = {0, 5}}, {0, -105}, 280, 2},
      {FightMapTypeData::Precious, std::nullopt, {0, -110}, 0, 1},
      {FightMapTypeData::FinishingPoint, std::nullopt, {-300, -110}, 0, 1},
      {FightMapTypeData::UserDefined, std::nullopt, {0, -110}, 0, 1},
  };
  EntityWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto unit = BasicMapUnits::create(c.type, c.record);
    EXPECT_EQ(unit->posOffset, c.posOffset);
    EXPECT_DOUBLE_EQ(unit->UpHeight, c.upHeight);
    EXPECT_EQ(unit->physicsBody()->shapeIds().size(), c.shapes);
  }
  EXPECT_NE(dynamic_cast<PlantLandMapUnits*>(BasicMapUnits::create(FightMapTypeData::UserDefined, {}).get()), nullptr);
  EXPECT_EQ(BasicMapUnits::create(FightMapTypeData::UserDefined, {})->UnitType, FightMapTypeData::Flat);
}

TEST(MapUnits, EdgesAgainstTheTheme) {
  EntityWorld w;
  w.host.MapViewInfo = edgeTheme();

  auto unit = piece(w, FightMapTypeData::Flat, GroundRecord{});
  EXPECT_EQ(frameX(unit->viewPic.get()), kPlain);
  unit->addMapUnit(MapSide::Left);
  EXPECT_EQ(frameX(unit->viewPic.get()), kLeft);
  const eng::Node* before = unit->viewPic.get();
  unit->addMapUnit(MapSide::Left);  // given twice: nothing is rebuilt
  EXPECT_EQ(unit->viewPic.get(), before);
  unit->addMapUnit(1);
  EXPECT_EQ(frameX(unit->viewPic.get()), kBoth);
  unit->ReFlushView();  // a theme change shows the plain picture; the edges stay recorded
  EXPECT_EQ(frameX(unit->viewPic.get()), kPlain);
  unit->addMapUnit(MapSide::Right);
  EXPECT_EQ(frameX(unit->viewPic.get()), kPlain);

  auto right = piece(w, FightMapTypeData::Upland, GroundRecord{.tp = 3});
  right->addMapUnit(MapSide::Right);
  EXPECT_EQ(frameX(right->viewPic.get()), kRight);

  // Without a host (the editor) the defaults hold and a second edge keeps its own picture.
  auto bare = piece(w, FightMapTypeData::Flat, GroundRecord{}, false);
  bare->addMapUnit(MapSide::Left);
  bare->addMapUnit(MapSide::Right);
  EXPECT_EQ(frameX(bare->viewPic.get()), kRight);

  // A hole takes no edge and shows nothing.
  auto hole = piece(w, FightMapTypeData::Hole, GroundRecord{.tp = 4, .offset = {50, 0}});
  hole->addMapUnit(MapSide::Left);
  EXPECT_FALSE(hole->sideUnit[0]);
  EXPECT_FALSE(hole->viewPic->isVisible());
}

TEST(MapUnits, PictureTopMeetsTheBodyTop) {
  EntityWorld w;
  for (auto type : {FightMapTypeData::Flat, FightMapTypeData::Lowland, FightMapTypeData::Upland}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto unit = piece(w, type, GroundRecord{.tp = static_cast<int>(type)});
    w.frame();
    const double bodyTop = unit->physicsBody()->position().y + 55;
    const eng::Rect box = unit->viewPic->boundingBox();
    EXPECT_NEAR(unit->convertToWorldSpace({0, box.origin.y + box.size.height}).y, bodyTop, 1e-6);
  }
}

TEST(MapUnits, TwoLevelLedgeShapeAndPicture) {
  EntityWorld w;
  w.host.MapViewInfo = edgeTheme();
  auto unit = piece(w, FightMapTypeData::TwoLand, GroundRecord{.tp = 5, .offset = {40, 0}, .mapPara = 20});
  EXPECT_DOUBLE_EQ(unit->UpHeight, 275);
  EXPECT_EQ(frameX(unit->viewPic.get()), kPlain);  // the base never shows an edge
  EXPECT_TRUE(unit->sideUnit[0]);                  // the gap before it recorded the left edge

  const auto ids = unit->physicsBody()->shapeIds();
  ASSERT_EQ(ids.size(), 2u);
  const eng::ShapeDef* ledge = unit->physicsBody()->shape(ids[1]);
  EXPECT_EQ(ledge->tag, tagOf(CollisionType::kCollisionTypeMapPassStaticUnit));
  EXPECT_EQ(ledge->masks, profile(MaskKey::MapUnit));
  const auto& box = std::get<eng::BoxShape>(ledge->geometry);
  EXPECT_EQ(box.offset, (eng::Vec2{-5, 320}));
  EXPECT_EQ(box.size, (eng::Size{245, 55}));

  // The ledge picture starts 2.5 left of the piece's box and its top row is the ledge's top.
  eng::Node* pic = unit->viewPic_2.get();
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(frameX(pic), kBoth);
  const eng::Rect r = pic->boundingBox();
  EXPECT_DOUBLE_EQ(r.origin.x, -2.5);
  EXPECT_DOUBLE_EQ(r.origin.y + r.size.height - 55, 320 + 27.5);
  // Rebuilding replaces the ledge picture instead of adding one.
  unit->ReFlushView();
  int ledges = 0;
  for (auto& child : unit->children()) ledges += frameX(child.get()) == kBoth ? 1 : 0;
  EXPECT_EQ(ledges, 1);
}

// The landing handler lets the hero through the ledge from below and stands him on it from above;
// the shape must sit where its picture is for that to look right.
TEST(MapUnits, LedgeIsPassedFromBelowAndStoodOnFromAbove) {
  EntityWorld w;
  auto unit = piece(w, FightMapTypeData::TwoLand, GroundRecord{.tp = 5});
  w.physics->setContactBeginHandler([](const eng::ContactBegin& c) {
    const int ledge = tagOf(CollisionType::kCollisionTypeMapPassStaticUnit);
    if (c.a.tag != ledge && c.b.tag != ledge) return true;
    const eng::ContactSide& mover = c.a.tag == ledge ? c.b : c.a;
    return mover.body.velocity().y <= 0;
  });
  auto hero = w.hero({400, 320});  // standing on the base, under the ledge
  hero->physicsBody()->setGravityEnabled(true);
  hero->physicsBody()->setVelocity({0, 420});
  double highest = 0;
  for (int i = 0; i < 120; ++i) {
    w.frame();
    highest = std::max(highest, hero->physicsBody()->position().y);
  }
  const double ledgeTop = unit->physicsBody()->position().y + 300 + 27.5;
  EXPECT_GT(highest, ledgeTop + 50);
  EXPECT_NEAR(hero->physicsBody()->position().y - 50, ledgeTop, 2);
}

TEST(MapUnits, FinishStretchCompletesAfterAMoment) {
  EntityWorld w;
  auto unit = piece(w, FightMapTypeData::FinishingPoint, std::nullopt);
  const auto ids = unit->physicsBody()->shapeIds();
  ASSERT_EQ(ids.size(), 1u);
  const auto& floor = std::get<eng::BoxShape>(unit->physicsBody()->shape(ids[0])->geometry);
  EXPECT_EQ(floor.size, (eng::Size{255 * 15 - 10, 110}));
  EXPECT_EQ(floor.offset, (eng::Vec2{1657.5, 0}));
  ASSERT_EQ(unit->viewPic->children().size(), 1u);  // the strip only

  w.seconds(0.05);
  w.frame();
  eng::Node* ground = unit->viewPic.get();
  EXPECT_DOUBLE_EQ(ground->contentSize().width, 256 + 15 * (255 - 1));
  int lines = 0;
  double lineX = 0;
  for (auto& child : ground->children())
    if (auto* b = child->component<eng::PhysicsBody>())
      for (auto id : b->shapeIds())
        if (b->shape(id)->tag == tagOf(CollisionType::kCollisionTypeFinishingPoint)) {
          ++lines;
          lineX = b->position().x + std::get<eng::BoxShape>(b->shape(id)->geometry).offset.x;
        }
  EXPECT_EQ(lines, 1);
  // The arch moves left with the widening picture: the line ends up about 1245 past the anchor.
  EXPECT_NEAR(lineX - unit->physicsBody()->position().x, 1245, 10);
  unit->addMapUnit(MapSide::Left);
  EXPECT_FALSE(unit->sideUnit[0]);
}

TEST(MapUnits, AboutOnePieceInFiveCarriesADecorationNearItsMiddle) {
  EntityWorld w;
  eng::Random random(7);
  int decorated = 0;
  constexpr int kPieces = 600;
  for (int i = 0; i < kPieces; ++i) {
    auto unit = BasicMapUnits::create(FightMapTypeData::Flat, GroundRecord{});
    unit->random = &random;
    unit->InitView();
    const auto& parts = unit->viewPic->children();
    if (parts.size() < 2) continue;
    ++decorated;
    EXPECT_LE(std::abs(parts[1]->position().x - 128), 30);
  }
  EXPECT_NEAR(decorated / double(kPieces), 0.2, 0.05);
}

}  // namespace
}  // namespace game
