// What one frame of drawing costs us: 4 full-screen layers and 400 moving sprites of one atlas,
// through the scene graph and our batching into the renderer's queue. The rasteriser is timed
// apart, since it is the GL driver's work and not ours.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/color_layer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

// A scene of 4 layers and 400 sprites cut from one 256 x 256 atlas of 16 frames.
struct RenderScene {
  Director director;
  std::unique_ptr<SdlRenderer> renderer;
  std::shared_ptr<Scene> scene;
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<Vec2> velocity;

  RenderScene() {
    std::string error;
    renderer = SdlRenderer::createHidden(1280, 720, &error);
    if (!renderer) return;
    director.setFit(Fit::compute({1280, 720}, renderer->outputPixels()));
    std::vector<uint8_t> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      size_t p = i / 4;
      pixels[i] = static_cast<uint8_t>(p % 256), pixels[i + 1] = static_cast<uint8_t>(p / 256), pixels[i + 2] = 180,
      pixels[i + 3] = 255;
    }
    auto atlas = renderer->createTexture("atlas", pixels.data(), 256, 256);
    scene = Node::create<Scene>();
    director.replaceScene(scene);
    director.step();
    for (int i = 0; i < 4; ++i) scene->addChild(Node::create<ColorLayer>(Color4B{40, 60, 80, 64}));
    for (int i = 0; i < 400; ++i) {
      SpriteFrame f = SpriteFrame::whole(atlas);
      f.rect = {{double(i % 4) * 64, double(i / 4 % 4) * 64}, {64, 64}};
      f.originalSize = {64, 64};
      auto s = Sprite::createWithFrame(f);
      s->setPosition(double(i * 37 % 1280), double(i * 53 % 720));
      s->setRotation(i % 7 == 0 ? 15 : 0);
      scene->addChild(s);
      sprites.push_back(s);
      velocity.push_back({double(i % 5) - 2, double(i % 3) - 1});
    }
  }
  void move() {
    for (size_t i = 0; i < sprites.size(); ++i) {
      Vec2 p = sprites[i]->position() + velocity[i];
      if (p.x < 0 || p.x > 1280) p.x = 640;
      if (p.y < 0 || p.y > 720) p.y = 360;
      sprites[i]->setPosition(p);
    }
  }
};

void BM_VisitAndBatch(benchmark::State& state) {
  RenderScene s;
  if (!s.renderer) {
    state.SkipWithError("no OpenGL renderer (run with SDL_VIDEODRIVER=offscreen)");
    return;
  }
  RenderStats stats;
  for (auto _ : state) {
    s.move();
    s.renderer->beginFrame({0, 0, 0, 255});
    auto start = std::chrono::steady_clock::now();
    s.director.render(*s.renderer);
    s.renderer->flush();
    auto end = std::chrono::steady_clock::now();
    stats = s.renderer->stats();
    s.renderer->endFrame();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_VisitAndBatch)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole frame with the software rasteriser, for comparison only.
void BM_WholeFrameWithRasteriser(benchmark::State& state) {
  RenderScene s;
  if (!s.renderer) {
    state.SkipWithError("no OpenGL renderer (run with SDL_VIDEODRIVER=offscreen)");
    return;
  }
  for (auto _ : state) {
    s.move();
    s.renderer->beginFrame({0, 0, 0, 255});
    s.director.render(*s.renderer);
    s.renderer->endFrame();
  }
}
BENCHMARK(BM_WholeFrameWithRasteriser)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
