#pragma once
// The game's renderer: SDL's OpenGL renderer, fed with batched triangles. Scene units map onto
// the window's pixels by the Director's fit: scene (0, 0) is the display's lower-left, y up,
// fit.scale pixels a unit, measured in the renderer's output pixels (so HiDPI stays sharp).

#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct SdlRendererOptions {
  bool vsync = false;
};

class SdlRenderer : public Renderer {
 public:
  // nullptr when the window cannot get an OpenGL renderer with custom blending; `error` (or the
  // log when it is null) says why. SDL's video must be running; the window stays the caller's.
  static std::unique_ptr<SdlRenderer> create(SDL_Window* window, SdlRendererOptions options = {},
                                             std::string* error = nullptr);
  // A hidden window of its own of `width` x `height` pixels, for tests and tools; starts and stops
  // SDL's video itself. Under SDL_VIDEODRIVER=offscreen this is real OpenGL without a display.
  static std::unique_ptr<SdlRenderer> createHidden(int width, int height, std::string* error = nullptr);
  ~SdlRenderer() override;
  // Keeps SDL's video and its OpenGL library loaded until the process ends, so that renderers
  // opened and closed one after another (tests) do not reload the driver, which is slow and leaks
  // inside the driver. False when video cannot start.
  static bool keepGraphicsLoaded();

  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                     BlendFunc blend) override;
  void pushClip(const Rect& sceneRect) override;
  void popClip() override;
  std::unique_ptr<RenderTarget> createTarget(Size designSize) override;
  void pushTarget(RenderTarget& target, Color4B clear) override;
  void pushTargetKeeping(RenderTarget& target) override;
  void popTarget() override;
  void* createBackendTexture(const uint8_t* rgba, int width, int height) override;
  void destroyBackendTexture(void* handle) override;
  bool updateBackendTexture(void* handle, int x, int y, int width, int height, const uint8_t* rgba, int pitch) override;
  void beginFrame(Color4B clear) override;
  void endFrame() override;
  RenderStats stats() const override { return stats_; }

  // The window's drawable size in pixels.
  Size outputPixels() const;
  // Pixels per design unit of the frame being drawn.
  double scale() const { return map_.scale; }
  // What has been drawn into the window (or the current target) so far; call before endFrame.
  Image readPixels();
  // Sends the queued batch to SDL now.
  void flush();
  // While set, every draw call appends the key of the texture it drew with ("" for flat colour),
  // to see what breaks the batches of a frame.
  void traceDrawCalls(std::vector<std::string>* out) { trace_ = out; }

  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* window() const { return window_; }

 private:
  struct Passkey {};

 public:
  SdlRenderer(Passkey, SDL_Window* window, SDL_Renderer* renderer);

 private:
  struct Mapping {
    double scale = 1;     // pixels per unit
    double heightPx = 0;  // height of the surface drawn on, for turning y downwards
  };
  struct TargetFrame {
    SDL_Texture* previous = nullptr;
    Mapping map;
    size_t clipBase = 0;
  };
  // A batch vertex: pixel position, colour, texture coordinates, laid out for SDL.
  struct PixelVertex {
    float x, y;
    Color4B color;
    float u, v;
  };

  void applyClip();
  void beginTarget(RenderTarget& target, const Color4B* clear);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool ownsWindow_;
  Mapping map_;
  SDL_Texture* currentTarget_ = nullptr;

  // The open batch.
  std::vector<PixelVertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  BlendFunc batchBlend_;
  std::vector<std::string>* trace_ = nullptr;
  std::string batchKey_;

  // Clips in scene coordinates, each already cut by the one below; those below clipBase_ belong to
  // the surface under the current target.
  std::vector<Rect> clips_;
  size_t clipBase_ = 0;
  bool clipEmpty_ = false;
  std::vector<TargetFrame> targets_;

  RenderStats stats_;
};

}  // namespace eng
