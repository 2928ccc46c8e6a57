#include "engine/render/quad.h"

namespace eng {
namespace {
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

uint8_t scaled(uint8_t c, uint8_t by) { return static_cast<uint8_t>(c * by / 255); }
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
