#pragma once
// The drawing surface of the scene graph. Nodes hand it textured triangles in scene coordinates;
// it batches runs that share texture, blend and clip, and maps scene units onto the window's pixels.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace eng {

class Texture;

struct Vertex {
  float x = 0, y = 0;  // scene coordinates, y up
  float u = 0, v = 0;  // texture coordinates 0..1, v down
  Color4B color;
};

// An offscreen picture that nodes can be drawn into and then drawn as a texture.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual std::shared_ptr<Texture> texture() const = 0;
  virtual Size size() const = 0;  // design units
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Queues triangles; consecutive calls with equal texture, blend and clip join one draw call.
  // A null texture draws flat colour.
  virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const uint16_t> indices, BlendFunc blend) = 0;
  // Scissor in scene coordinates, intersected with the one outside it.
  virtual void pushClip(const Rect& sceneRect) = 0;
  virtual void popClip() = 0;
  // Draws into the target until popTarget; the target's lower-left is scene (0, 0).
  virtual std::unique_ptr<RenderTarget> createTarget(Size designSize) = 0;
  virtual void pushTarget(RenderTarget& target, Color4B clear) = 0;
  virtual void popTarget() = 0;
  // Uploads RGBA pixels (row-major, top row first) as a texture.
  virtual void* createBackendTexture(const uint8_t* rgba, int width, int height) = 0;
  virtual void destroyBackendTexture(void* handle) = 0;

  virtual void beginFrame(Color4B clear) = 0;
  virtual void endFrame() = 0;  // flushes and presents
  virtual RenderStats stats() const = 0;
};

}  // namespace eng
