#pragma once
// A renderer that draws nothing and keeps every call, for tests that look at what a node hands
// to the renderer rather than at pixels.

#include <vector>

#include "engine/render/renderer.h"

namespace eng::test {

class RecordingRenderer : public Renderer {
 public:
  struct Call {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
  };

  ~RecordingRenderer() override { orphanTextures(); }

  void drawTriangles(const Texture* texture, std::span<const Vertex> v, std::span<const uint16_t> i,
                     BlendFunc) override {
    calls.push_back({texture, {v.begin(), v.end()}, {i.begin(), i.end()}});
  }
  void pushClip(const Rect& r) override { clips.push_back(r); }
  void popClip() override {}
  std::unique_ptr<RenderTarget> createTarget(Size) override { return nullptr; }
  void pushTarget(RenderTarget&, Color4B) override {}
  void popTarget() override {}
  void* createBackendTexture(const uint8_t*, int, int) override {
    ++uploads;
    return &uploads;  // any non-null handle
  }
  void destroyBackendTexture(void*) override {}
  bool updateBackendTexture(void*, int x, int y, int w, int h, const uint8_t*, int) override {
    if (!canUpdate) return false;
    updates.push_back(
        {{static_cast<double>(x), static_cast<double>(y)}, {static_cast<double>(w), static_cast<double>(h)}});
    return true;
  }
  void beginFrame(Color4B) override {}
  void endFrame() override {}
  RenderStats stats() const override { return {}; }

  std::vector<Call> calls;
  std::vector<Rect> clips;
  int uploads = 0;
  bool canUpdate = false;  // whether the backend offers updates of part of a texture
  std::vector<Rect> updates;
};

}  // namespace eng::test
