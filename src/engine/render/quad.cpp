#include "engine/render/quad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/fill_saving.h"
#include "engine/scene/director.h"

namespace eng {
namespace {
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

uint8_t scaled(uint8_t c, uint8_t by) { return static_cast<uint8_t>(c * by / 255); }

// A picture smaller than this on screen (units squared) is drawn whole: cutting it saves little.
constexpr double kTightArea = 96.0 * 96.0;
// Opaque parts smaller than this (texels) are drawn blended with the rest: a draw call of their
// own would cost more than blending them.
constexpr double kSolidArea = 128.0 * 128.0;
// Most rectangles sent in one call, so that their vertices fit 16-bit indices.
constexpr size_t kMostRects = 16000;

// How a rectangle of texture pixels is drawn.
enum class Fill : uint8_t { Skip, Solid, Blended };

struct TexelRect {
  double x0, y0, x1, y1;
  Fill fill;
};

// Queues rectangles of texture pixels as quads over the node's rectangle `local`, which shows the
// texture pixels `tex` (x0 left, y0 top), mirrored as asked.
class TightQuads {
 public:
  TightQuads(const SpriteFrame& frame, const Affine& world, const Rect& local, const TexelRect& tex, Color4B color,
             bool flipX, bool flipY)
      : frame_(frame), world_(world), local_(local), tex_(tex), color_(color), flipX_(flipX), flipY_(flipY) {}

  void add(const TexelRect& r, std::vector<Vertex>& to) const {
    const double lx0 = localX(r.x0), lx1 = localX(r.x1), ly0 = localY(r.y0), ly1 = localY(r.y1);
    const double tw = frame_.texture->width(), th = frame_.texture->height();
    const Vec2 uvTopLeft{r.x0 / tw, r.y0 / th}, uvBottomRight{r.x1 / tw, r.y1 / th};
    // The same corners as a whole quad: lower-left, lower-right, upper-left, upper-right.
    to.push_back(makeVertex(world_, {lx0, ly1}, {uvTopLeft.x, uvBottomRight.y}, color_));
    to.push_back(makeVertex(world_, {lx1, ly1}, {uvBottomRight.x, uvBottomRight.y}, color_));
    to.push_back(makeVertex(world_, {lx0, ly0}, {uvTopLeft.x, uvTopLeft.y}, color_));
    to.push_back(makeVertex(world_, {lx1, ly0}, {uvBottomRight.x, uvTopLeft.y}, color_));
  }

 private:
  // Node x of a texture column; the rectangle's own edges land exactly on the node's.
  double localX(double x) const {
    if (x <= tex_.x0) return flipX_ ? local_.maxX() : local_.minX();
    if (x >= tex_.x1) return flipX_ ? local_.minX() : local_.maxX();
    const double f = (x - tex_.x0) / (tex_.x1 - tex_.x0);
    return flipX_ ? local_.maxX() - f * local_.size.width : local_.minX() + f * local_.size.width;
  }
  // Node y (upwards) of a texture row (downwards).
  double localY(double y) const {
    if (y <= tex_.y0) return flipY_ ? local_.minY() : local_.maxY();
    if (y >= tex_.y1) return flipY_ ? local_.maxY() : local_.minY();
    const double f = (y - tex_.y0) / (tex_.y1 - tex_.y0);
    return flipY_ ? local_.minY() + f * local_.size.height : local_.maxY() - f * local_.size.height;
  }

  const SpriteFrame& frame_;
  const Affine& world_;
  const Rect& local_;
  TexelRect tex_;
  Color4B color_;
  bool flipX_, flipY_;
};

void sendQuads(Renderer& renderer, const Texture* texture, const std::vector<Vertex>& vertices, BlendFunc blend) {
  static std::vector<uint16_t> indices;
  for (size_t first = 0; first < vertices.size(); first += kMostRects * 4) {
    const size_t count = std::min(vertices.size() - first, kMostRects * 4);
    indices.clear();
    for (size_t q = 0; q < count / 4; ++q)
      for (uint16_t i : kQuadIndices) indices.push_back(static_cast<uint16_t>(q * 4 + i));
    renderer.drawTriangles(texture, std::span(vertices).subspan(first, count), indices, blend);
  }
}

// Draws the picture's part `picture` in rectangles that follow its clear and opaque cells: clear
// ones left out, opaque ones without blending (first: they overlap nothing of the rest), the rest
// blended as asked. False, having drawn nothing, when the picture is better drawn whole.
bool drawTight(Renderer& renderer, const SpriteFrame& frame, const Affine& world, const Rect& local,
               const Rect& picture, Color4B color, BlendFunc blend, bool flipX, bool flipY) {
  const Texture* texture = frame.texture.get();
  if (!texture || frame.rotated) return false;
  const FillSaving& saving = FillSaving::of(renderer);
  const AlphaCells* cells = saving.on() ? saving.cells(*texture) : nullptr;
  if (!cells) return false;
  // Clear pixels change nothing under a blend that weighs the source by its alpha and keeps what
  // lies below; opaque ones replace it under plain alpha blending at full opacity.
  const bool skipClear = blend.src == BlendFactor::SrcAlpha &&
                         (blend.dst == BlendFactor::OneMinusSrcAlpha || blend.dst == BlendFactor::One);
  const bool solidOpaque = color.a == 255 && (blend == BlendFunc::alpha() || blend == BlendFunc::premultiplied());
  if (!skipClear && !solidOpaque) return false;
  const double onScreen = std::abs(world.a * world.d - world.b * world.c) * local.size.width * local.size.height;
  if (!(onScreen >= kTightArea)) return false;

  const TexelRect tex{frame.rect.minX() + picture.minX(), frame.rect.minY() + picture.minY(),
                      frame.rect.minX() + picture.maxX(), frame.rect.minY() + picture.maxY(), Fill::Blended};
  if (!(tex.x1 > tex.x0 && tex.y1 > tex.y0)) return false;
  const double size = AlphaCells::kSize;
  const int c0 = std::max(0, static_cast<int>(std::floor(tex.x0 / size)));
  const int c1 = std::min(cells->columns(), static_cast<int>(std::ceil(tex.x1 / size)));
  const int r0 = std::max(0, static_cast<int>(std::floor(tex.y0 / size)));
  const int r1 = std::min(cells->rows(), static_cast<int>(std::ceil(tex.y1 / size)));
  if (c1 <= c0 || r1 <= r0) return false;
  auto fillOf = [&](AlphaCells::Kind k) {
    if (k == AlphaCells::Kind::Clear && skipClear) return Fill::Skip;
    if (k == AlphaCells::Kind::Opaque && solidOpaque) return Fill::Solid;
    return Fill::Blended;
  };

  // Runs of equal cells along each row of cells; a row that repeats the runs of the row above
  // lengthens its rectangles instead of starting new ones.
  static std::vector<TexelRect> done, open, row;
  done.clear(), open.clear();
  for (int r = r0; r < r1; ++r) {
    const double y0 = std::max(tex.y0, r * size), y1 = std::min(tex.y1, (r + 1) * size);
    row.clear();
    for (int c = c0; c < c1; ++c) {
      const Fill f = fillOf(cells->at(c, r));
      const double x0 = std::max(tex.x0, c * size), x1 = std::min(tex.x1, (c + 1) * size);
      if (!row.empty() && row.back().fill == f) {
        row.back().x1 = x1;
      } else {
        row.push_back({x0, y0, x1, y1, f});
      }
    }
    const bool same = row.size() == open.size() &&
                      std::equal(row.begin(), row.end(), open.begin(),
                                 [](auto& a, auto& b) { return a.x0 == b.x0 && a.x1 == b.x1 && a.fill == b.fill; });
    if (same) {
      for (auto& o : open) o.y1 = y1;
    } else {
      done.insert(done.end(), open.begin(), open.end());
      open.swap(row);
    }
  }
  done.insert(done.end(), open.begin(), open.end());
  // One blended rectangle over everything: nothing to save.
  if (done.size() == 1 && done.front().fill == Fill::Blended) return false;

  const TightQuads quads(frame, world, local, tex, color, flipX, flipY);
  // The opaque part's share that shows: the picture's box against the display's.
  double solidArea = 0;
  for (const TexelRect& r : done)
    if (r.fill == Fill::Solid) solidArea += (r.x1 - r.x0) * (r.y1 - r.y0);
  const Rect box = world.applyRect(local);
  const Director* director = Director::current();
  const Size shown = director ? director->fit().visible : Size{1280, 720};
  const double w = std::min(box.maxX(), shown.width) - std::max(box.minX(), 0.0);
  const double h = std::min(box.maxY(), shown.height) - std::max(box.minY(), 0.0);
  const double boxArea = box.size.width * box.size.height;
  const double showing = w > 0 && h > 0 && boxArea > 0 ? w * h / boxArea : 0;
  const bool apart = solidArea * showing >= kSolidArea;
  static std::vector<Vertex> solid, blended;
  solid.clear(), blended.clear();
  for (const TexelRect& r : done) {
    if (r.fill == Fill::Solid) quads.add(r, apart ? solid : blended);
    if (r.fill == Fill::Blended) quads.add(r, blended);
  }
  sendQuads(renderer, texture, solid, kOpaqueBlend);
  sendQuads(renderer, texture, blended, blend);
  return true;
}

}  // namespace

Color4B vertexColor(const DrawState& state, BlendFunc blend) {
  Color4B c{state.color.r, state.color.g, state.color.b, state.opacity};
  if (blend.src == BlendFactor::One) {
    c.r = scaled(c.r, c.a);
    c.g = scaled(c.g, c.a);
    c.b = scaled(c.b, c.a);
  }
  return c;
}

bool drawsNothing(Color4B color, BlendFunc blend) {
  const bool keepsDst = blend.dst == BlendFactor::One || blend.dst == BlendFactor::OneMinusSrcAlpha;
  if (!keepsDst) return false;
  if (blend.src == BlendFactor::SrcAlpha) return color.a == 0;
  if (blend.src == BlendFactor::One) return color == Color4B{0, 0, 0, 0};
  return false;
}

void drawPictureQuad(Renderer& renderer, const SpriteFrame& frame, const Affine& world, const Rect& local,
                     const Rect& picture, Color4B color, BlendFunc blend, bool flipX, bool flipY) {
  if (drawsNothing(color, blend)) return;
  if (drawTight(renderer, frame, world, local, picture, color, blend, flipX, flipY)) return;
  double left = picture.minX(), right = picture.maxX(), top = picture.minY(), bottom = picture.maxY();
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  const Vertex v[4] = {
      makeVertex(world, {local.minX(), local.minY()}, frame.uvAt(left, bottom), color),
      makeVertex(world, {local.maxX(), local.minY()}, frame.uvAt(right, bottom), color),
      makeVertex(world, {local.minX(), local.maxY()}, frame.uvAt(left, top), color),
      makeVertex(world, {local.maxX(), local.maxY()}, frame.uvAt(right, top), color),
  };
  renderer.drawTriangles(frame.texture.get(), v, kQuadIndices, blend);
}

void drawColorQuad(Renderer& renderer, const Affine& world, const Rect& local, Color4B color, BlendFunc blend) {
  if (drawsNothing(color, blend)) return;
  const Vertex v[4] = {
      makeVertex(world, {local.minX(), local.minY()}, {}, color),
      makeVertex(world, {local.maxX(), local.minY()}, {}, color),
      makeVertex(world, {local.minX(), local.maxY()}, {}, color),
      makeVertex(world, {local.maxX(), local.maxY()}, {}, color),
  };
  renderer.drawTriangles(nullptr, v, kQuadIndices, blend);
}

Rect trimmedRectInNode(const SpriteFrame& frame, bool flipX, bool flipY) {
  const double ppu = frame.texture ? frame.texture->pixelsPerUnit() : 1;
  const Size trimmed = frame.trimmedSize();
  const Size whole = frame.originalSize;
  double x0 = (whole.width - trimmed.width) / 2 + frame.offset.x;
  double y0 = (whole.height - trimmed.height) / 2 + frame.offset.y;
  if (flipX) x0 = whole.width - x0 - trimmed.width;
  if (flipY) y0 = whole.height - y0 - trimmed.height;
  return {{x0 / ppu, y0 / ppu}, {trimmed.width / ppu, trimmed.height / ppu}};
}

}  // namespace eng
