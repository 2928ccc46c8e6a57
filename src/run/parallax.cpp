/*
 * Lays five strips of scenery as rows of tiles and keeps them filled while they scroll.
 * CreateBgFgView lays the first tiles from the visible left edge, setSpeed starts the drift, and
 * recycle moves tiles that have left on the left to the strip's cursor on the right, without
 * making new ones. Each strip has its own cursor and tile list, ordered from left to right, and
 * the theme is asked for again at each laying.
 */
#include "run/parallax.h"

#include <algorithm>
#include <string>

#include "engine/platform/random.h"
#include "engine/scene/director.h"
#include "stage/tuning.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

constexpr int kTileZ = 9;
constexpr int kDecorationTag = 0xDEC0;
// Sizes for tiles without a picture: the tile still takes up room, so the cursor advances and
// recycling works as for a drawn one.
constexpr eng::Size kEmptyFront{512, 512};
constexpr eng::Size kEmptyBack{1280, 720};

bool hasPicture(const TileSpec& desc) {
  if (auto* one = std::get_if<std::string>(&desc.p)) return !one->empty();
  auto& many = std::get<std::vector<std::string>>(desc.p);
  return !many.empty();
}

bool isFront(Strip s) { return s == Strip::Fir || s == Strip::Fir2; }

}  // namespace

Parallax::Parallax(std::array<eng::Handle<eng::Node>, 5> strips, std::function<const FightTheme&()> theme,
                   eng::Random& random)
    : theme_(std::move(theme)), random_(random) {
  // The handles must come in the order of the Strip values, since CreateBgFgView turns the same
  // index back into a Strip.
  for (size_t i = 0; i < strips.size(); ++i) strips_[i].layer.node = strips[i];
}

std::shared_ptr<eng::Node> Parallax::makeTile(Strip strip) const {
  const FightTheme& theme = theme_();
  const BackViewPic& back = theme.Fight_BackView_Pic;
  const FrontViewPic& front = theme.Fight_FrontView_Pic;
  const TileSpec* desc = nullptr;
  switch (strip) {
    case Strip::End:
      desc = &back.bg1.tile;
      break;
    case Strip::End2:
      desc = &back.bg2.tile;
      break;
    case Strip::End3:
      desc = &back.bg3.tile;
      break;
    case Strip::Fir:
      desc = &front.f1.tile;
      break;
    case Strip::Fir2:
      desc = &front.f2.tile;
      break;
  }
  std::shared_ptr<eng::Node> tile;
  // A missing picture, a zero n or a failed sprite all end in the empty tile below, so this never
  // returns null.
  if (hasPicture(*desc) && desc->n) tile = ZKcreateTableSprite(SpriteSpec(*desc));
  if (!tile) {
    tile = eng::Node::create();
    tile->setContentSize(isFront(strip) ? kEmptyFront : kEmptyBack);
  }
  // The first front strip stands on its lower edge, the second hangs from the top.
  tile->setAnchorPoint(strip == Strip::Fir2 ? eng::Vec2{0, 1} : eng::Vec2{0, 0});
  return tile;
}

void Parallax::lay(Strip strip, std::shared_ptr<eng::Node> tile) {
  StripState& s = strips_[index(strip)];
  eng::Node* layer = s.layer.node.get();
  if (!layer || !tile) return;
  const FightTheme& theme = theme_();
  double shiftY = 0;
  switch (strip) {
    case Strip::End:
      shiftY = theme.Fight_BackView_Pic.bg1Offset.y;
      break;
    case Strip::End2:
      shiftY = theme.Fight_BackView_Pic.bg2Offset.y;
      break;
    case Strip::End3:
      shiftY = theme.Fight_BackView_Pic.bg3Offset.y;
      break;
    case Strip::Fir:
      shiftY = theme.Fight_FrontView_Pic.f1.posY;
      break;
    case Strip::Fir2:
      shiftY = theme.Fight_FrontView_Pic.f2.posY;
      break;
  }
  tile->setPosition(s.cursor.x, s.cursor.y + shiftY);
  // A recycled tile is still a child of its layer and is only moved; a new one is added here.
  if (!tile->parent()) layer->addChild(tile, kTileZ);
  // Back tiles are decorated at every laying, so a recycled one comes back with a new random set.
  if (!isFront(strip)) decorate(strip, *tile);
  s.tiles.push_back(tile);
  // Neighbours overlap by one pixel, so that no seam shows: a tile 512 wide advances the cursor by
  // 511.
  s.cursor.x += tile->contentSize().width - 1;
}

void Parallax::decorate(Strip strip, eng::Node& tile) {
  while (tile.getChildByTag(kDecorationTag)) tile.removeChildByTag(kDecorationTag);
  const BackViewBuild& build = theme_().Fight_BackView_Build;
  // The build tables have entries for the three back strips only, so this must not be called for a
  // front strip.
  const size_t k = index(strip);  // 0 far, 1 middle, 2 near
  const std::vector<std::string>& list = build.lists[k];
  if (list.empty()) return;
  // A rdNum of zero or less falls back to at most 2 pictures on the far strip and 3 on the others;
  // at least one is always drawn.
  const int most = build.rdNum[k] > 0 ? build.rdNum[k] : (k == 0 ? 2 : 3);
  const int count = static_cast<int>(random_.range(1, most));
  for (int i = 1; i <= count; ++i) {
    auto pic = ZKcreateSprite(list[static_cast<size_t>(random_.range(0, static_cast<int64_t>(list.size()) - 1))]);
    if (!build.tp[k]) {
      static constexpr std::array<double, 3> kRowY{400, 300, 100};
      pic->setAnchorPoint({0.5, 0});
      // Fixed rows: the pictures stand at x 500, 1000 and so on, at a height set by the strip.
      pic->setPosition(500.0 * i, kRowY[k]);
    } else {
      pic->setAnchorPoint({0, 0});
      if (k == 0) {
        // Each picture gets its own range of x, 151 to 300 for the first and 301 to 450 for the
        // second, so their left edges never coincide.
        pic->setPosition(static_cast<double>(random_.range(1 + 150 * i, 150 + 150 * i)),
                         400.0 + static_cast<double>(random_.range(50, 150)));
      } else {
        pic->setPosition(static_cast<double>(random_.range(1 + 100 * i, 100 + 100 * i)),
                         static_cast<double>(random_.range(30, 100)));
      }
      pic->setScale(static_cast<double>(random_.range(70, 130)) / 100.0);
    }
    tile.addChild(pic, 0, kDecorationTag);
  }
}

double Parallax::visibleLeft() {
  const eng::Director* director = eng::Director::current();
  // A frame origin of 80 gives -80, so the tiles start further left; a negative origin gives 0.
  return director ? std::min(0.0, -director->fit().frameOrigin().x) : 0;
}

void Parallax::CreateBgFgView() {
  const double left = visibleLeft();
  for (size_t i = 0; i < strips_.size(); ++i) {
    StripState& s = strips_[i];
    s.cursor = {left, static_cast<Strip>(i) == Strip::Fir2 ? GuanKaBaseSet::FightFir2ViewHeight
                                                           : GuanKaBaseSet::FightEndViewHeight};
    // Only the list is emptied; tiles from an earlier view must already be out of the scene, as
    // removeAllView sees to.
    s.tiles.clear();
    if (eng::Node* n = s.layer.node.get()) n->setPositionX(0);
  }
  // The order in which the strips are laid.
  for (Strip strip : {Strip::Fir, Strip::Fir2, Strip::End, Strip::End2, Strip::End3})
    for (int i = 0; i < kTileCounts[index(strip)]; ++i) lay(strip, makeTile(strip));
}

void Parallax::recycle(Strip strip) {
  StripState& s = strips_[index(strip)];
  eng::Node* layer = s.layer.node.get();
  if (!layer) return;
  const double leaveX = visibleLeft() + kLeaveX;
  std::vector<std::shared_ptr<eng::Node>> taken;
  size_t first = 0;
  for (; first < s.tiles.size(); ++first) {
    auto tile = s.tiles[first].lock();
    // Vanished tiles are passed over here and dropped from the list by the next erase.
    if (!tile) continue;
    if (layer->position().x + tile->position().x + tile->contentSize().width > leaveX) break;
    taken.push_back(tile);
  }
  if (taken.empty()) return;
  // Erased before laying, because lay appends the same tiles to the end of this list.
  s.tiles.erase(s.tiles.begin(), s.tiles.begin() + static_cast<std::ptrdiff_t>(first));
  // The tile keeps the picture it was made with, even if the theme has changed since;
  // removeAllView is what rebuilds the pictures.
  for (auto& tile : taken) lay(strip, tile);
}

void Parallax::recycle() {
  for (Strip strip : {Strip::End, Strip::End2, Strip::End3, Strip::Fir, Strip::Fir2}) recycle(strip);
}

void Parallax::removeAllView() {
  for (StripState& s : strips_) {
    for (auto& t : s.tiles)
      if (eng::Node* n = t.get()) n->removeFromParent();
    s.tiles.clear();
  }
  CreateBgFgView();
}

void Parallax::setSpeed(double v) {
  // Strip::End is left out, so this never sets it moving. Drift stops a layer's earlier actions,
  // so a new speed replaces the old one and does not add to it.
  for (Strip strip : {Strip::End2, Strip::End3, Strip::Fir, Strip::Fir2})
    strips_[index(strip)].layer.start(v * kSpeedShare[index(strip)], ScrollKind::Drift);
}

void Parallax::stop() {
  for (StripState& s : strips_) s.layer.stop();
}

}  // namespace game
