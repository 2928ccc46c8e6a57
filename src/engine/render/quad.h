#pragma once
// Helpers that turn a node's rectangles into the renderer's triangles: parts of a picture, flat
// colour, and the colour that a node's opacity and tint give its vertices.

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

// A node's vertex colour: tint and opacity. Under a source factor of one (premultiplied pictures,
// render targets, plain additive) the tint is scaled by the opacity as well, so that fades work.
Color4B vertexColor(const DrawState& state, BlendFunc blend);
// True when drawing with this colour and blend cannot change a pixel.
bool drawsNothing(Color4B color, BlendFunc blend);

// Draws the region `picture` of the frame's upright trimmed picture (pixels, origin top-left) over
// `local` (node units, y up), optionally mirrored within the region.
void drawPictureQuad(Renderer& renderer, const SpriteFrame& frame, const Affine& world, const Rect& local,
                     const Rect& picture, Color4B color, BlendFunc blend, bool flipX = false, bool flipY = false);
// A flat rectangle.
void drawColorQuad(Renderer& renderer, const Affine& world, const Rect& local, Color4B color, BlendFunc blend);

// Where the frame's trimmed picture lies in a node of the frame's untrimmed size, in node units.
Rect trimmedRectInNode(const SpriteFrame& frame, bool flipX = false, bool flipY = false);

inline Vertex makeVertex(const Affine& world, Vec2 local, Vec2 uv, Color4B color) {
  Vec2 p = world.apply(local);
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(uv.x), static_cast<float>(uv.y), color};
}

}  // namespace eng
