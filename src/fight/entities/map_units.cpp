/*
 * Builds the ground pieces of a run in stages. The constructors turn a kind and its record into
 * plain numbers and a static body, while InitView adds the pictures later, because the theme is
 * reached through `_delegate`, which is set after construction. Edge pictures and theme changes go
 * back through InitView, which replaces the ground picture together with the strip and decoration
 * hanging on it. The finish piece has one more stage, run a moment after InitView, that lengthens
 * its floor and adds the arch with the finish line. Where the theme has no matching entry, the
 * default pictures stay in use.
 */
#include "fight/entities/map_units.h"

#include "engine/action/perform_with_delay.h"
#include "engine/platform/random.h"
#include "fight/entities/entity_host.h"
#include "fight/rules/collision_masks.h"
#include "fight/rules/collision_type.h"
#include "stage/fight_themes.h"
#include "stage/tuning.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

using Set = GuanKaBaseSet;

constexpr double kWidth = Set::m_MapUnitWidth;    // 255
constexpr double kHeight = Set::m_MapUnitHeight;  // 110
constexpr int kPictureZ = 2;
constexpr int kFinishTiles = 15;
constexpr double kFinishPictureX = 1912.5;
constexpr double kFinishDelay = 0.05;

const char* const kDefaultGround = "#bj1/ground1-2.png";
const char* const kDefaultStrip = "#bj1/lumianBJ1-1.png";
const char* const kDefaultDecoration = "#bj1/cao1-1.png";
const char* const kDefaultLeftEdge = "#bj1/ground1-1.png";
const char* const kDefaultRightEdge = "#bj1/ground1-3.png";
const char* const kDefaultLedge = "#bj1/ground1-4.png";
const char* const kFinishArch = "#bj2/tieqiao2.png";
const char* const kDefaultFinishTile = "#ground-2.png";

// What the kinds change of the base numbers, by kind.
struct KindNumbers {
  double upHeight;             // UpHeight without offset.y
  bool upFollowsOffset;        // UpHeight adds offset.y
  std::optional<double> posY;  // posOffset.y without offset.y, when not the base -110
  double gapFactor;            // posOffset.x = gapFactor × offset.x
};

// With offset.y = 20 a flat piece gets UpHeight 20 and posOffset.y -110 + 20 = -90, while an
// upland piece gets UpHeight m_MapUnitDisHeight + 20 and posOffset.y 0 + 20 = 20. Where
// upFollowsOffset is false, UpHeight stays 0 whatever the offset.
KindNumbers numbersOf(FightMapTypeData kind) {
  switch (kind) {
    case FightMapTypeData::Lowland:
      return {Set::m_MapUnitDisHeight / 2, true, -Set::m_MapUnitDisHeight / 2, 1};
    case FightMapTypeData::Upland:
      return {Set::m_MapUnitDisHeight, true, 0.0, 1};
    case FightMapTypeData::Hole:
      return {0, false, std::nullopt, 2};
    case FightMapTypeData::TwoLand:
      return {2.5 * Set::m_MapUnitDisHeight, true, std::nullopt, 1};
    case FightMapTypeData::Precious:
    case FightMapTypeData::FinishingPoint:
      return {0, false, std::nullopt, 1};
    default:
      return {0, true, std::nullopt, 1};
  }
}

// The entry at `picInd` (from 1) of one of a theme's lists, or nothing.
const GroundPictures* entryAt(const FightTheme* theme, std::vector<GroundPictures> FightTheme::*list, int picInd) {
  if (!theme) return nullptr;
  const auto& pictures = theme->*list;
  // An index of 0 would pass the size test and then wrap around in the subtraction below, so it is
  // refused first. Callers read nullptr as "keep the default picture".
  if (picInd < 1 || static_cast<size_t>(picInd) > pictures.size()) return nullptr;
  return &pictures[static_cast<size_t>(picInd) - 1];
}

std::shared_ptr<eng::Sprite> sprite(const std::string& name) { return ZKcreateSprite(SpriteSpec(name)); }

}  // namespace

BasicMapUnits::BasicMapUnits(FightMapTypeData kind, std::optional<GroundRecord> record) {
  GroundRecord r = record.value_or(GroundRecord{});
  if (!r.mapOffset) r.mapOffset = PartialPoint{};
  if (kind == FightMapTypeData::FinishingPoint) {
    // These values replace whatever the record says. The floor becomes 255 × 15 = 3825 wide with
    // its centre shifted by 1912.5 - 255 = 1657.5, and BodyType 2 selects the box branch of
    // addPhysics, the one that reads mapWidth and mapOffset.
    r.mapOffset = PartialPoint{.x = kWidth * kFinishTiles / 2 - kWidth, .y = 0};
    r.mapWidth = kWidth * kFinishTiles;
    r.picInd = 1;
    r.offset.x = -300;
    r.BodyType = 2;
  }
  // Must be known before addPhysics below, which adds it to the height of the ledge shape;
  // buildLedge adds it again for the picture.
  if (kind == FightMapTypeData::TwoLand) SlandUpDis = r.mapPara.value_or(0);

  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5, 0.5});
  info = std::move(r);
  // addPhysics reads both `info` and `UnitType`, so they are stored before it is called.
  UnitType = kind;

  const KindNumbers n = numbersOf(kind);
  UpHeight = n.upHeight + (n.upFollowsOffset ? info.offset.y : 0);
  posOffset = {n.gapFactor * info.offset.x, n.posY.value_or(-kHeight) + info.offset.y};
  addPhysics();
}

// Sets its picture here instead of waiting for InitView. UnitType stays Flat and UpHeight stays 0,
// so a later InitView would swap this picture for plain flat ground.
BasicMapUnits::BasicMapUnits(BridgeBuild, std::optional<GroundRecord> record) {
  info = record.value_or(GroundRecord{});
  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
  physics->setGravityEnabled(false);
  physics->addShape({.geometry = eng::edgeBox({70, 70}),
                     .tag = info.bodyType.value_or(tagOf(CollisionType::kCollisionTypeMapStaticUnit)),
                     .masks = profile(MaskKey::MapUnit)});
  body = physics.get();
  addComponent(std::move(physics));
  auto pic = sprite("Fight/map/Energy_04.png");
  pic->setAnchorPoint({0, 0});
  pic->setPosition(90, 20);
  addChild(pic);
  viewPic = pic;
}

std::shared_ptr<BasicMapUnits> BasicMapUnits::create(FightMapTypeData type, std::optional<GroundRecord> record) {
  switch (type) {
    case FightMapTypeData::Lowland:
      return eng::Node::create<LowlandMapUnits>(std::move(record));
    case FightMapTypeData::Upland:
      return eng::Node::create<UpLandMapUnits>(std::move(record));
    case FightMapTypeData::Hole:
      return eng::Node::create<HoleMapUnits>(std::move(record));
    case FightMapTypeData::TwoLand:
      return eng::Node::create<TwoLandMapUnits>(std::move(record));
    case FightMapTypeData::Precious:
      return eng::Node::create<PreciousMapUnits>(std::move(record));
    case FightMapTypeData::FinishingPoint:
      return eng::Node::create<FinishingPointMapUnits>(std::move(record));
    default:
      return eng::Node::create<PlantLandMapUnits>(std::move(record));
  }
}

void BasicMapUnits::addPhysics() {
  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
  physics->setGravityEnabled(false);
  // The node owns the body as a component; `body` is a plain pointer that is valid only as long as
  // that component is. A hole gets a body too, just without shapes, so the pointer is set for each
  // kind.
  body = physics.get();
  addComponent(std::move(physics));
  if (UnitType == FightMapTypeData::Hole) return;  // a gap stops nothing

  const int tag = info.bodyType.value_or(tagOf(CollisionType::kCollisionTypeMapStaticUnit));
  const PartialPoint mo = info.mapOffset.value_or(PartialPoint{});
  eng::ShapeGeometry geometry;
  // No BodyType, or 1, means a polygon: the record's own points or a rectangle 251 wide and 110
  // high. This branch ignores mapWidth, mapHeight and mapOffset. Other values make a box that uses
  // all three and is 10 narrower than the given width, 245 for a plain piece.
  if (!info.BodyType || *info.BodyType == 1) {
    const double hw = kWidth / 2 - 2, hh = kHeight / 2;
    geometry =
        eng::edgePolygon(info.BodyPoints.value_or(std::vector<eng::Vec2>{{-hw, hh}, {-hw, -hh}, {hw, -hh}, {hw, hh}}));
  } else {
    geometry = eng::edgeBox({info.mapWidth.value_or(kWidth) - 10, info.mapHeight.value_or(kHeight)},
                            {mo.x.value_or(0), mo.y.value_or(0)});
  }
  body->addShape({.geometry = std::move(geometry), .tag = tag, .masks = profile(MaskKey::MapUnit)});

  if (UnitType == FightMapTypeData::TwoLand) {
    const eng::Size ledge{info.mapWidth.value_or(kWidth) - 10, info.mapHeight.value_or(kHeight) / 2};
    // Shape positions count from the middle of the node. Without record values the ledge is 245 x
    // 55, centred at x = 255 - 260 = -5 and y = 110 + 190 + SlandUpDis. A change here needs the
    // same change in buildLedge, or the picture leaves the shape.
    const eng::Vec2 at{mo.x.value_or(kWidth) - 260, mo.y.value_or(kHeight) + 190 + SlandUpDis};
    body->addShape({.geometry = eng::edgeBox(ledge, at),
                    .tag = tagOf(CollisionType::kCollisionTypeMapPassStaticUnit),
                    .masks = profile(MaskKey::MapUnit)});
  }
}

const FightTheme* BasicMapUnits::theme() const {
  if (!_delegate) return nullptr;
  return _delegate->MapPlayType == MapPlay::Treasure ? &_delegate->MapPreViewInfo : &_delegate->MapViewInfo;
}

// Edge pictures and finish tiles are looked up here, so they come from MapViewInfo even in
// Treasure play, where theme() gives MapPreViewInfo.
const FightTheme* BasicMapUnits::mainTheme() const { return _delegate ? &_delegate->MapViewInfo : nullptr; }

// Prefers the piece's own generator, then the current cosmetic one. The last resort is a single
// generator with a fixed seed, shared by the pieces that reach it.
eng::Random& BasicMapUnits::draws() {
  if (random) return *random;
  if (auto* cosmetic = eng::CosmeticRandom::current()) return *cosmetic;
  static eng::Random fallback(1);
  return fallback;
}

void BasicMapUnits::buildBase(std::optional<std::string> picture) {
  // The strip and the decoration are children of the old picture and leave with it, so a rebuild
  // does not pile them up.
  if (auto* old = viewPic.get()) old->removeFromParent();

  std::string ground = kDefaultGround, strip = kDefaultStrip, decoration = kDefaultDecoration;
  double stripShift = 0;
  const FightTheme* t = theme();
  const int picInd = info.picInd.value_or(1);
  if (const GroundPictures* entry = entryAt(t, &FightTheme::Fight_MapUnit_Pic, picInd)) {
    ground = entry->bg;
    if (!t->Fight_MapDownUnit_Pic.empty()) {
      const auto k = static_cast<size_t>(draws().range(1, static_cast<int64_t>(t->Fight_MapDownUnit_Pic.size())));
      strip = t->Fight_MapDownUnit_Pic[k - 1];
      // The shift list may be shorter than the strip list; a strip without an entry keeps a shift
      // of 0.
      if (k <= t->Fight_MapDownUnit_PosY.size()) stripShift = t->Fight_MapDownUnit_PosY[k - 1];
    }
    const auto& p = t->Fight_MapUnitView_Pic.p;
    if (!p.empty()) decoration = p[static_cast<size_t>(draws().range(1, static_cast<int64_t>(p.size()))) - 1];
  }
  // Comes after the theme lookup so that a given edge picture wins over the theme's ground, while
  // the strip and decoration still follow the theme.
  if (picture) ground = *picture;

  // The picture's top row is the walking line: it lies on the body's top, the node's upper edge.
  auto view = sprite(ground);
  view->setAnchorPoint({0.5, 1});
  view->setPosition(kWidth / 2, kHeight);
  addChild(view, kPictureZ);
  viewPic = view;
  const double w = view->contentSize().width / 2;

  auto under = sprite(strip);
  under->setAnchorPoint({0.5, 1});
  under->setPosition(w, 10 + stripShift);
  view->addChild(under, kPictureZ);

  // One piece in five shows the decoration. All three numbers are drawn even when it is not shown,
  // so the generator advances equally either way; drawing inside the branch would change the later
  // draws of a seeded run.
  const int64_t d = draws().range(1, 5);
  const int64_t h = draws().range(-30, 30);
  const int64_t r = draws().range(0, 10);
  if (d == 1) {
    auto deco = sprite(decoration);
    deco->setAnchorPoint({0.5, 0});
    deco->setPosition(w + static_cast<double>(h), 25 + static_cast<double>(r));
    view->addChild(deco, kPictureZ);
  }
}

void BasicMapUnits::buildLedge() {
  std::string name = kDefaultLedge;
  const FightTheme* t = theme();
  const int picInd = info.picInd.value_or(1);
  if (entryAt(t, &FightTheme::Fight_MapUnit_Pic, picInd)) {
    if (const GroundPictures* up = entryAt(t, &FightTheme::Fight_MapUpUnit_Pic, picInd)) name = up->dSide;
  }
  if (auto* old = viewPic_2.get()) old->removeFromParent();
  // The ledge picture's top row meets the top of the ledge shape.
  const PartialPoint mo = info.mapOffset.value_or(PartialPoint{});
  // Half the node height turns the shape's middle-based y into node coordinates, and a quarter of
  // mapHeight is half the ledge's height. With no record values: 55 + 110 + 190 + 0 + 27.5 =
  // 382.5.
  const double ledgeTop =
      kHeight / 2 + mo.y.value_or(kHeight) + 190 + SlandUpDis + info.mapHeight.value_or(kHeight) / 4;
  auto ledge = sprite(name);
  ledge->setAnchorPoint({0, 1});
  ledge->setPosition(mo.x.value_or(kWidth / 2) - 130, ledgeTop);
  addChild(ledge, kPictureZ);
  viewPic_2 = ledge;
}

void BasicMapUnits::InitView(std::optional<std::string> picture) {
  switch (UnitType) {
    case FightMapTypeData::Hole:
      buildBase(std::move(picture));
      // Hiding the ground picture hides its strip and decoration as well.
      if (auto* v = viewPic.get()) v->setVisible(false);
      return;
    case FightMapTypeData::TwoLand:
      buildBase(std::nullopt);  // edges never show on the base
      // addMapUnit calls InitView again from inside this call. It ends there because the left side
      // is marked before that call, so the nested pass finds it taken and goes on to buildLedge;
      // the outer pass then replaces that ledge with its own.
      if (info.offset.x > 20) addMapUnit(MapSide::Left);
      buildLedge();
      return;
    case FightMapTypeData::FinishingPoint:
      buildBase(std::nullopt);
      if (auto* v = viewPic.get()) v->setPositionX(kFinishPictureX);
      if (!finishBooked_) {
        finishBooked_ = true;
        // Captures a handle instead of `this`, so nothing is touched if the piece is gone when the
        // delay ends.
        eng::performWithDelay(this, kFinishDelay, [self = handle<BasicMapUnits>()] {
          if (auto* unit = self.get()) unit->completeFinish();
        });
      }
      return;
    default:
      buildBase(std::move(picture));
  }
}

void BasicMapUnits::completeFinish() {
  eng::Sprite* ground = viewPic.get();
  if (!ground) return;
  auto arch = sprite(kFinishArch);
  arch->setAnchorPoint({0.5, 0});
  arch->setPosition(2000, 30);
  auto line = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
  line->setGravityEnabled(false);
  // A sensor column 50 wide and 2560 high, centred 500 to the left of the arch's body and 1000
  // above it, so height does not let an actor pass over it easily.
  line->addShape({.geometry = eng::edgeBox({50, 2560}, {-500, 1000}),
                  .tag = tagOf(CollisionType::kCollisionTypeFinishingPoint),
                  .masks = profile(MaskKey::FinishingPoint)});
  arch->addComponent(std::move(line));
  ground->addChild(arch);

  std::string tile = kDefaultFinishTile;
  if (const GroundPictures* e = entryAt(mainTheme(), &FightTheme::Fight_MapUnit_Pic, info.picInd.value_or(1)))
    tile = e->bg;
  for (int i = 0; i < kFinishTiles; ++i) {
    auto piece = sprite(tile);
    piece->setAnchorPoint({0, 0});
    eng::Size size = ground->contentSize();
    // Each tile overlaps the floor so far by one pixel, which hides the seam. With a ground and
    // tiles 255 wide, the first tile sits at 254 and the width grows to 509, the second at 508.
    // The next round reads the new width back from the ground, so it must be stored each time.
    piece->setPosition(size.width - 1, 0);
    ground->addChild(piece);
    size.width += piece->contentSize().width - 1;
    ground->setContentSize(size);
  }
}

void BasicMapUnits::ReFlushView() { InitView(); }

void BasicMapUnits::addMapUnit(MapSide side, std::optional<eng::Vec2> /*pos*/) {
  if (UnitType == FightMapTypeData::Hole || UnitType == FightMapTypeData::FinishingPoint) return;
  const auto index = static_cast<size_t>(side);
  if (sideUnit[index] || !body) return;
  // Marked before InitView, since a two-level piece comes back here from it.
  sideUnit[index] = true;

  const bool both = sideUnit[0] && sideUnit[1];
  std::string picture = side == MapSide::Left ? kDefaultLeftEdge : kDefaultRightEdge;
  const FightTheme* t = mainTheme();
  // The second side to arrive switches the piece to the picture with both edges: left first gives
  // lSide, then right gives dSide. Without a theme entry the default of the side just added is
  // used.
  if (const GroundPictures* e = entryAt(t, &FightTheme::Fight_MapUnit_Pic, info.picInd.value_or(1)))
    picture = both ? e->dSide : (side == MapSide::Left ? e->lSide : e->rSide);
  InitView(picture);
}

}  // namespace game
