#include "ui/sprite_factory.h"

#include <algorithm>

#include "engine/armature/armature_library.h"
#include "engine/base/log.h"
#include "engine/platform/random.h"
#include "engine/render/render_texture_node.h"

namespace game {
namespace {

std::shared_ptr<eng::Sprite> pictureSprite(const std::string& name) { return eng::Sprite::create(name); }

// The picture of the first tile: the name, or one of the names at random.
const std::string* firstTileName(const TileSpec& tiles) {
  if (auto* one = std::get_if<std::string>(&tiles.p)) return one->empty() ? nullptr : one;
  const auto& names = std::get<std::vector<std::string>>(tiles.p);
  if (names.empty()) return nullptr;
  size_t pick = 0;
  if (names.size() > 1) {
    auto* chance = eng::CosmeticRandom::current();
    pick = chance ? static_cast<size_t>(chance->range(0, static_cast<int64_t>(names.size()) - 1)) : 0;
  }
  return &names[pick];
}

// The further tiles are made from `p` as it stands: a list of names makes a base with an overlay,
// which is why the stage data gives a list only with one tile.
std::shared_ptr<eng::Sprite> furtherTile(const TileSpec& tiles) {
  if (auto* one = std::get_if<std::string>(&tiles.p)) return pictureSprite(*one);
  SpriteSpec::List entries;
  for (const auto& name : std::get<std::vector<std::string>>(tiles.p)) entries.emplace_back(name);
  auto tile = ZKcreateSprite(SpriteSpec(std::move(entries)));
  return tile ? tile : eng::Node::create<eng::Sprite>();
}

// Draws a node and its subtree into a snapshot, leaving out the snapshot itself when it hangs
// below the node (a glow made from a node is added to that node), so that it never draws into its
// own picture.
class SnapshotSource : public eng::Node {
 public:
  SnapshotSource(eng::Node& target, const eng::Node* skip) : target_(target.shared_from_this()), skip_(skip) {}

  void visit(eng::Renderer& renderer, const eng::DrawState& parent) override {
    eng::Node* t = target_.get();
    if (!t || !t->isVisible()) return;
    t->sortChildren();
    const eng::DrawState mine{parent.world * t->nodeToParentTransform(),
                              static_cast<uint8_t>(t->opacity() * parent.opacity / 255),
                              eng::modulate(t->color(), parent.color)};
    eng::DrawState down = mine;
    if (!t->isCascadeOpacityEnabled()) down.opacity = parent.opacity;
    if (!t->isCascadeColorEnabled()) down.color = parent.color;
    const auto children = t->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
      if (children[i].get() != skip_) children[i]->visit(renderer, down);
    t->draw(renderer, mine);
    for (; i < children.size(); ++i)
      if (children[i].get() != skip_) children[i]->visit(renderer, down);
  }

 private:
  eng::Handle<eng::Node> target_;
  const eng::Node* skip_;
};

std::shared_ptr<eng::Sprite> tileStrip(const TileSpec& tiles) {
  const std::string* first = firstTileName(tiles);
  if (!first || !tiles.n) return nullptr;
  auto strip = pictureSprite(*first);
  const eng::Size one = strip->contentSize();
  const int n = std::max(*tiles.n, 1);
  const bool across = tiles.f == 1;
  const double step = (across ? one.width : one.height) + tiles.d;
  for (int i = 1; i < n; ++i) {
    auto tile = furtherTile(tiles);
    tile->setAnchorPoint({0, 0});
    tile->setPosition(across ? eng::Vec2{step * i, 0} : eng::Vec2{0, step * i});
    strip->addChild(tile);
  }
  const double length = (across ? one.width : one.height) + (n - 1) * step;
  if (across) {
    strip->setContentSize({tiles.w.value_or(length), one.height});
  } else {
    strip->setContentSize({one.width, tiles.h.value_or(length)});
  }
  return strip;
}

}  // namespace

std::shared_ptr<eng::Sprite> ZKcreateTableSprite(const SpriteSpec& desc) {
  if (auto* name = std::get_if<std::string>(&desc.value)) return pictureSprite(*name);
  if (auto* tiles = std::get_if<TileSpec>(&desc.value)) return tileStrip(*tiles);
  return nullptr;
}

std::shared_ptr<eng::Sprite> ZKcreateSprite(const SpriteSpec& desc) {
  if (auto* name = std::get_if<std::string>(&desc.value)) return pictureSprite(*name);
  auto* list = std::get_if<SpriteSpec::List>(&desc.value);
  if (!list) return nullptr;
  if (list->empty()) return eng::Node::create<eng::Sprite>();
  if (list->size() == 1) return ZKcreateTableSprite(list->front());
  auto base = ZKcreateTableSprite(list->front());
  if (!base) return eng::Node::create<eng::Sprite>();
  if (auto overlay = ZKcreateSprite((*list)[1])) {
    const eng::Size s = base->contentSize();
    overlay->setPosition(s.width / 2, s.height / 2);
    base->addChild(overlay);
  }
  return base;
}

std::shared_ptr<eng::Sprite> ZKcreateNumSprite(std::string_view path, int cell, int count) {
  return ZKcreateNumSprite(ZKcreateSprite(std::string(path)), cell, count);
}

std::shared_ptr<eng::Sprite> ZKcreateNumSprite(std::shared_ptr<eng::Sprite> sprite, int cell, int count) {
  if (!sprite || count < 1) return sprite;
  const eng::Size whole = sprite->contentSize();
  const double width = whole.width / count;
  sprite->setTextureRect({{width * (cell - 1), 0}, {width, whole.height}});
  return sprite;
}

void setSpriteViewPercent(eng::Sprite& sprite, eng::Size fullSize, double fraction) {
  setSpriteViewPercent(sprite, fullSize, fraction, sprite.textureRect());
}

void setSpriteViewPercent(eng::Sprite& sprite, eng::Size fullSize, double fraction, const eng::Rect& rect) {
  const double shown = std::clamp(fraction, 0.0, 1.0);
  sprite.setTextureRect({rect.origin, {fullSize.width * shown, fullSize.height}});
}

std::shared_ptr<eng::Sprite> printObjView(eng::Node& node) {
  // The box drawn: the node's own content, or for a plain node the box of its children, both in
  // the node's own coordinates.
  eng::Rect box{{0, 0}, node.contentSize()};
  if (box.empty()) {
    const eng::Rect world = node.worldBoundsWithChildren();
    box = node.worldToNodeTransform().applyRect(world);
  }
  auto picture = eng::Node::create<eng::RenderTextureNode>(box.size);
  // Undo the node's place in its parent, so that its box lands on the picture.
  const eng::Affine placement =
      eng::Affine::translation(-box.origin.x, -box.origin.y) * node.nodeToParentTransform().inverse();
  picture->drawNode(eng::Node::create<SnapshotSource>(node, picture.get()), placement);
  return picture;
}

void LoadArmatureFileInfo(std::string_view path, eng::PageReading reading) {
  if (auto* library = eng::ArmatureLibrary::current()) {
    library->registerFile(path, reading);
  } else {
    eng::logError("armature file registered without an armature library: " + std::string(path));
  }
}

}  // namespace game
