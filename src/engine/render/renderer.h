#pragma once
// The drawing surface of the scene graph. Nodes hand it textured triangles in scene coordinates;
// it batches runs that share texture, blend and clip, and maps scene units onto the window's pixels.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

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
  // Draws into the target on top of what it already holds, until popTarget.
  virtual void pushTargetKeeping(RenderTarget& target) { pushTarget(target, {0, 0, 0, 0}); }
  // Uploads RGBA pixels (row-major, top row first) as a texture; without pixels, a texture whose
  // pixels come later through updateBackendTexture (nullptr when the backend cannot).
  virtual void* createBackendTexture(const uint8_t* rgba, int width, int height) = 0;
  virtual void destroyBackendTexture(void* handle) = 0;
  // Replaces a rectangle of a texture's pixels; `rgba` is its top-left pixel, rows `pitch` bytes
  // apart. False when the backend cannot, and the caller uploads the whole picture again.
  virtual bool updateBackendTexture(void* /*handle*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                                    const uint8_t* /*rgba*/, int /*pitch*/) {
    return false;
  }
  // Uploads pixels as a Texture that frees its backend texture when its last owner lets go; a
  // texture that outlives the renderer lets go of nothing. nullptr when the upload fails.
  std::shared_ptr<Texture> createTexture(std::string key, const uint8_t* rgba, int width, int height);
  // A texture whose pixels are to be filled through updateBackendTexture; nullptr when the backend
  // cannot make one without its pixels.
  std::shared_ptr<Texture> createEmptyTexture(std::string key, int width, int height);

  virtual void beginFrame(Color4B clear) = 0;
  virtual void endFrame() = 0;  // flushes and presents
  virtual RenderStats stats() const = 0;

 protected:
  // Wraps a backend texture of this renderer so that it is destroyed with its last owner.
  std::shared_ptr<Texture> adoptTexture(std::string key, int width, int height, void* handle);
  // A renderer's destructor calls this first: textures still alive forget the backend.
  void orphanTextures() { life_.reset(); }

 private:
  std::shared_ptr<Renderer*> life_ = std::make_shared<Renderer*>(this);
};

}  // namespace eng
