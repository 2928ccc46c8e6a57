#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

SDL_BlendFactor sdlFactor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One:
      return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcAlpha:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
      return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusSrcColor:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
  }
  return SDL_BLENDFACTOR_ONE;
}

// Colour blends as asked. Alpha takes the same factors except that a source weighted by its own
// alpha adds its alpha once: drawing onto a transparent target then leaves the picture's alpha.
SDL_BlendMode sdlBlend(BlendFunc b) {
  BlendFactor alphaSrc = b.src == BlendFactor::SrcAlpha ? BlendFactor::One : b.src;
  return SDL_ComposeCustomBlendMode(sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD, sdlFactor(alphaSrc),
                                    sdlFactor(b.dst), SDL_BLENDOPERATION_ADD);
}

void report(std::string* error, const std::string& text) {
  if (error) {
    *error = text;
  } else {
    logError(text);
  }
}

// An offscreen picture of the SDL renderer.
class SdlRenderTarget : public RenderTarget {
 public:
  SdlRenderTarget(std::shared_ptr<Texture> texture, Size size, double scale)
      : texture_(std::move(texture)), size_(size), scale_(scale) {}
  std::shared_ptr<Texture> texture() const override { return texture_; }
  Size size() const override { return size_; }
  double scale() const { return scale_; }
  SDL_Texture* sdl() const { return static_cast<SDL_Texture*>(texture_->backendHandle()); }

 private:
  std::shared_ptr<Texture> texture_;
  Size size_;
  double scale_;
};

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, SdlRendererOptions options, std::string* error) {
  if (!window) {
    report(error, "no window to draw in");
    return nullptr;
  }
  // Custom blends (masks, additive light) exist only on the OpenGL renderer; SDL's software one refuses them.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) {
    report(error, std::string("cannot create an OpenGL renderer: ").append(SDL_GetError()));
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  if (std::strcmp(info.name, "opengl") != 0) {
    SDL_DestroyRenderer(r);
    report(
        error,
        std::string("OpenGL is required for drawing, but SDL offered the \"").append(info.name).append("\" renderer"));
    return nullptr;
  }
  if (SDL_SetRenderDrawBlendMode(r, sdlBlend({BlendFactor::Zero, BlendFactor::SrcAlpha})) != 0) {
    SDL_DestroyRenderer(r);
    report(error, std::string("the OpenGL renderer refuses custom blending: ").append(SDL_GetError()));
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(Passkey{}, window, r);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHidden(int width, int height, std::string* error) {
  // Hidden renderers are made and dropped many times in one process (tests, tools); keeping the
  // GL driver loaded spares it an unload that leaks inside the driver each time.
  keepGraphicsLoaded();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    report(error, std::string("cannot start video: ").append(SDL_GetError()));
    return nullptr;
  }
  SDL_Window* w =
      SDL_CreateWindow("runner", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_HIDDEN);
  if (!w) {
    report(error, std::string("cannot open a window: ").append(SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto r = create(w, {}, error);
  if (!r) {
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  r->ownsWindow_ = true;
  return r;
}

bool SdlRenderer::keepGraphicsLoaded() {
  static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  return loaded;
}

SdlRenderer::SdlRenderer(Passkey, SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), ownsWindow_(false) {
  vertices_.reserve(4096);
  indices_.reserve(6144);
  clips_.reserve(16);
  targets_.reserve(4);
  Size px = outputPixels();
  map_ = {1, px.height};
}

SdlRenderer::~SdlRenderer() {
  // SDL frees every texture with the renderer; textures still held must not free them again.
  orphanTextures();
  SDL_DestroyRenderer(renderer_);
  if (ownsWindow_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

Size SdlRenderer::outputPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<double>(w), static_cast<double>(h)};
}

void SdlRenderer::beginFrame(Color4B clear) {
  flush();
  while (!targets_.empty()) popTarget();
  clips_.clear();
  clipBase_ = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  currentTarget_ = nullptr;
  Size px = outputPixels();
  const Director* d = Director::current();
  Fit fit = d ? d->fit() : Fit::compute({1280, 720}, px);
  map_ = {fit.scale > 0 ? fit.scale : 1, px.height};
  applyClip();
  stats_ = {};
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
  flush();
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const uint16_t> indices, BlendFunc blend) {
  if (clipEmpty_ || vertices.empty()) return;
  auto* tex = texture ? static_cast<SDL_Texture*>(texture->backendHandle()) : nullptr;
  if (texture && !tex) return;
  if (!vertices_.empty() && (tex != batchTexture_ || !(blend == batchBlend_))) flush();
  if (trace_ && vertices_.empty()) batchKey_ = texture ? texture->key() : std::string();
  batchTexture_ = tex;
  batchBlend_ = blend;

  const int base = static_cast<int>(vertices_.size());
  const float s = static_cast<float>(map_.scale);
  const float h = static_cast<float>(map_.heightPx);
  for (const Vertex& v : vertices) vertices_.push_back({v.x * s, h - v.y * s, v.color, v.u, v.v});
  if (indices.empty()) {
    // A plain triangle list.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
      for (size_t k = 0; k < 3; ++k) indices_.push_back(base + static_cast<int>(i + k));
  } else {
    for (uint16_t i : indices)
      if (i < vertices.size()) indices_.push_back(base + i);
    indices_.resize(indices_.size() - indices_.size() % 3);
  }
}

void SdlRenderer::flush() {
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  SDL_BlendMode mode = sdlBlend(batchBlend_);
  if (batchTexture_) {
    SDL_SetTextureBlendMode(batchTexture_, mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  const PixelVertex* v = vertices_.data();
  static_assert(sizeof(Color4B) == sizeof(SDL_Color));
  SDL_RenderGeometryRaw(renderer_, batchTexture_, &v->x, sizeof(PixelVertex),
                        reinterpret_cast<const SDL_Color*>(&v->color), sizeof(PixelVertex),
                        batchTexture_ ? &v->u : nullptr, sizeof(PixelVertex), static_cast<int>(vertices_.size()),
                        indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
  ++stats_.drawCalls;
  if (trace_) trace_->push_back(batchKey_);
  stats_.triangles += static_cast<int>(indices_.size() / 3);
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::pushClip(const Rect& sceneRect) {
  flush();
  Rect r = sceneRect;
  if (clips_.size() > clipBase_) {
    const Rect& o = clips_.back();
    double x0 = std::max(r.minX(), o.minX()), y0 = std::max(r.minY(), o.minY());
    double x1 = std::min(r.maxX(), o.maxX()), y1 = std::min(r.maxY(), o.maxY());
    r = {{x0, y0}, {std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)}};
  }
  clips_.push_back(r);
  applyClip();
}

void SdlRenderer::popClip() {
  if (clips_.size() <= clipBase_) {
    logError("popClip without pushClip");
    return;
  }
  flush();
  clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  clipEmpty_ = false;
  if (clips_.size() <= clipBase_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  const double s = map_.scale;
  long x0 = std::lround(c.minX() * s), x1 = std::lround(c.maxX() * s);
  long top = std::lround(map_.heightPx - c.maxY() * s), bottom = std::lround(map_.heightPx - c.minY() * s);
  if (x1 <= x0 || bottom <= top) {
    clipEmpty_ = true;
    return;
  }
  SDL_Rect px{static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0), static_cast<int>(bottom - top)};
  SDL_RenderSetClipRect(renderer_, &px);
}

std::unique_ptr<RenderTarget> SdlRenderer::createTarget(Size designSize) {
  const Director* d = Director::current();
  double s = d ? d->fit().scale : Fit::compute({1280, 720}, outputPixels()).scale;
  if (!(s > 0)) s = 1;
  int w = std::max(1, static_cast<int>(std::ceil(designSize.width * s - 1e-6)));
  int h = std::max(1, static_cast<int>(std::ceil(designSize.height * s - 1e-6)));
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    logError(std::string("cannot create an offscreen picture: ").append(SDL_GetError()));
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto texture = adoptTexture("<render target>", w, h, t);
  texture->setPixelsPerUnit(s);
  return std::make_unique<SdlRenderTarget>(std::move(texture), designSize, s);
}

void SdlRenderer::beginTarget(RenderTarget& target, const Color4B* clear) {
  auto* t = dynamic_cast<SdlRenderTarget*>(&target);
  if (!t) {
    logError("pushTarget: not a target of this renderer");
    return;
  }
  flush();
  targets_.push_back({currentTarget_, map_, clipBase_});
  clipBase_ = clips_.size();
  currentTarget_ = t->sdl();
  SDL_SetRenderTarget(renderer_, currentTarget_);
  map_ = {t->scale(), static_cast<double>(t->texture()->height())};
  applyClip();
  if (clear) {
    SDL_SetRenderDrawColor(renderer_, clear->r, clear->g, clear->b, clear->a);
    SDL_RenderClear(renderer_);
  }
}

void SdlRenderer::pushTarget(RenderTarget& target, Color4B clear) { beginTarget(target, &clear); }

void SdlRenderer::pushTargetKeeping(RenderTarget& target) { beginTarget(target, nullptr); }

void SdlRenderer::popTarget() {
  if (targets_.empty()) {
    logError("popTarget without pushTarget");
    return;
  }
  flush();
  TargetFrame f = targets_.back();
  targets_.pop_back();
  clips_.resize(clipBase_);
  clipBase_ = f.clipBase;
  map_ = f.map;
  currentTarget_ = f.previous;
  SDL_SetRenderTarget(renderer_, currentTarget_);
  applyClip();
}

void* SdlRenderer::createBackendTexture(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    logError(std::string("cannot create a texture: ").append(SDL_GetError()));
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void SdlRenderer::destroyBackendTexture(void* handle) {
  if (!handle) return;
  // The open batch may still refer to it.
  if (handle == batchTexture_) {
    flush();
    batchTexture_ = nullptr;
  }
  SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

bool SdlRenderer::updateBackendTexture(void* handle, int x, int y, int width, int height, const uint8_t* rgba,
                                       int pitch) {
  if (!handle || !rgba || width <= 0 || height <= 0) return false;
  // Triangles already queued were meant to show the pixels as they were.
  if (handle == batchTexture_) flush();
  SDL_Rect r{x, y, width, height};
  if (SDL_UpdateTexture(static_cast<SDL_Texture*>(handle), &r, rgba, pitch) != 0) {
    logError(std::string("cannot update a texture: ").append(SDL_GetError()));
    return false;
  }
  return true;
}

Image SdlRenderer::readPixels() {
  flush();
  int w = 0, h = 0;
  if (currentTarget_) {
    SDL_QueryTexture(currentTarget_, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
    logError(std::string("cannot read the frame back: ").append(SDL_GetError()));
    return {};
  }
  return img;
}

}  // namespace eng
