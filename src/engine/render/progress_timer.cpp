/*
 * Draws part of a sprite's picture without drawing the sprite itself, which only supplies the
 * frame, mirroring and blend; colour and opacity come from the timer's own draw state. Both shapes
 * start from the rectangle that the trimmed picture covers in the node. The bar narrows that
 * rectangle and the picture together, while the radial form builds a fan of triangles around its
 * centre.
 */
#include "engine/render/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/quad.h"

namespace eng {

// A null sprite is replaced by an empty one, so `sprite_` can be used unchecked. The content size
// is taken once, here.
ProgressTimer::ProgressTimer(std::shared_ptr<Sprite> sprite, ProgressType type)
    : sprite_(sprite ? std::move(sprite) : Node::create<Sprite>()), type_(type) {
  setAnchorPoint({0.5, 0.5});
  setContentSize(sprite_->contentSize());
}

void ProgressTimer::setPercentage(double p) { percentage_ = std::clamp(p, 0.0, 100.0); }

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
  const auto& frame = sprite_->spriteFrame();
  if (!frame || !frame->texture || percentage_ <= 0) return;
  const Rect quad = trimmedRectInNode(*frame, sprite_->isFlippedX(), sprite_->isFlippedY());
  if (type_ == ProgressType::Bar) {
    drawBar(renderer, state, *frame, quad);
  } else {
    drawRadial(renderer, state, *frame, quad);
  }
}

void ProgressTimer::drawBar(Renderer& renderer, const DrawState& state, const SpriteFrame& frame, const Rect& quad) {
  const double f = percentage_ / 100;
  const Size px = frame.trimmedSize();
  const bool flipX = sprite_->isFlippedX();
  // At 25%, a mirrored picture 100 pixels wide gives its pixels 75 to 100 to the left quarter.
  Rect local{quad.origin, {quad.size.width * f, quad.size.height}};
  // The left part of what shows; a mirrored picture shows its right part there.
  Rect picture{{flipX ? px.width * (1 - f) : 0, 0}, {px.width * f, px.height}};
  BlendFunc blend = sprite_->blendFunc();
  drawPictureQuad(renderer, frame, state.world, local, picture, vertexColor(state, blend), blend, flipX,
                  sprite_->isFlippedY());
}

void ProgressTimer::drawRadial(Renderer& renderer, const DrawState& state, const SpriteFrame& frame, const Rect& quad) {
  const double sweep = 2 * std::numbers::pi * percentage_ / 100;
  const double hw = quad.size.width / 2, hh = quad.size.height / 2;
  const Vec2 c{quad.midX(), quad.midY()};
  // Angles are measured clockwise from 12 o'clock; a point on the box's edge at angle a.
  auto edgePoint = [&](double a) {
    Vec2 d{std::sin(a), std::cos(a)};
    // The nearer side stops the ray; 1e300 rules out sides it runs parallel to.
    double t = std::min(std::abs(d.x) > 1e-12 ? hw / std::abs(d.x) : 1e300,
                        std::abs(d.y) > 1e-12 ? hh / std::abs(d.y) : 1e300);
    return c + d * t;
  };
  const double corner = std::atan2(hw, hh);
  const double corners[4] = {corner, std::numbers::pi - corner, std::numbers::pi + corner,
                             2 * std::numbers::pi - corner};

  // At most the start, four corners and the end; with the centre that makes 7 vertices and 5
  // triangles.
  Vec2 rim[6];
  int n = 0;
  rim[n++] = {c.x, c.y + hh};
  // Corners already passed keep the fan's outline on the box. In a square at 25%, only the first
  // (45 degrees) lies before the 90 degree end, giving two triangles. A corner exactly at the end
  // is left to `edgePoint(sweep)`.
  for (double a : corners)
    if (a < sweep) rim[n++] = edgePoint(a);
  rim[n++] = edgePoint(sweep);
  // Mirrored before `uv` is applied, so the sweep turns the other way but the picture does not.
  if (reverse_)
    for (int i = 0; i < n; ++i) rim[i].x = 2 * c.x - rim[i].x;

  const Size px = frame.trimmedSize();
  const bool flipX = sprite_->isFlippedX(), flipY = sprite_->isFlippedY();
  auto uv = [&](Vec2 p) {
    double u = (p.x - quad.minX()) / quad.size.width * px.width;
    double v = (quad.maxY() - p.y) / quad.size.height * px.height;
    return frame.uvAt(flipX ? px.width - u : u, flipY ? px.height - v : v);
  };
  const BlendFunc blend = sprite_->blendFunc();
  const Color4B color = vertexColor(state, blend);
  // Checked here because the fan goes straight to the renderer, not through `drawPictureQuad`.
  if (drawsNothing(color, blend)) return;
  Vertex v[7];
  v[0] = makeVertex(state.world, c, uv(c), color);
  for (int i = 0; i < n; ++i) v[i + 1] = makeVertex(state.world, rim[i], uv(rim[i]), color);
  uint16_t idx[15];
  int k = 0;
  for (int i = 0; i + 1 < n; ++i) {
    idx[k++] = 0;
    idx[k++] = static_cast<uint16_t>(i + 1);
    idx[k++] = static_cast<uint16_t>(i + 2);
  }
  renderer.drawTriangles(frame.texture.get(), std::span<const Vertex>(v, n + 1), std::span<const uint16_t>(idx, k),
                         blend);
}

}  // namespace eng
