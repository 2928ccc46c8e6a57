#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/fill_saving.h"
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
  // Blending switched off: the rasteriser then writes without reading what lies below.
  if (b == kOpaqueBlend) return SDL_BLENDMODE_NONE;
  BlendFactor alphaSrc = b.src == BlendFactor::SrcAlpha ? BlendFactor::One : b.src;
  return SDL_ComposeCustomBlendMode(sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD, sdlFactor(alphaSrc),
                                    sdlFactor(b.dst), SDL_BLENDOPERATION_ADD);
}

// The area of a triangle (pixel corners) inside a rectangle: the triangle cut by each side in turn.
double areaInside(const float (&corners)[3][2], const FillSaving::Surface& in) {
  struct P {
    float x, y;
  };
  P poly[9];
  int n = 3;
  for (int i = 0; i < 3; ++i) poly[i] = {corners[i][0], corners[i][1]};
  const float minX = std::min({poly[0].x, poly[1].x, poly[2].x}), maxX = std::max({poly[0].x, poly[1].x, poly[2].x});
  const float minY = std::min({poly[0].y, poly[1].y, poly[2].y}), maxY = std::max({poly[0].y, poly[1].y, poly[2].y});
  if (maxX <= in.x0 || minX >= in.x1 || maxY <= in.y0 || minY >= in.y1) return 0;
  if (minX < in.x0 || maxX > in.x1 || minY < in.y0 || maxY > in.y1) {
    // Keeps the part of the polygon where `inside` holds; `at` is where an edge crosses the side.
    auto cut = [&](auto inside, auto at) {
      P out[9];
      int m = 0;
      for (int i = 0; i < n; ++i) {
        const P p = poly[i], q = poly[(i + 1) % n];
        if (inside(p)) out[m++] = p;
        if (inside(p) != inside(q)) out[m++] = at(p, q);
      }
      std::copy(out, out + m, poly);
      n = m;
    };
    auto atX = [](float x) { return [x](P p, P q) { return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; }; };
    auto atY = [](float y) { return [y](P p, P q) { return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; }; };
    cut([&](P p) { return p.x >= in.x0; }, atX(in.x0));
    cut([&](P p) { return p.x <= in.x1; }, atX(in.x1));
    cut([&](P p) { return p.y >= in.y0; }, atY(in.y0));
    cut([&](P p) { return p.y <= in.y1; }, atY(in.y1));
  }
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const P p = poly[i], q = poly[(i + 1) % n];
    twice += double(p.x) * q.y - double(q.x) * p.y;
  }
  return std::abs(twice) / 2;
}

// Does the clear that waits on the surface. `hidden`, when given, is a rectangle (pixels) that the
// triangles drawn first fill whole without blending: only the bands around it are cleared then,
// and nothing when it covers the surface.
void settleClear(SDL_Renderer* renderer, FillSaving& saving, const SDL_FRect* hidden = nullptr) {
  FillSaving::Surface& surface = saving.surface;
  if (!surface.clear) return;
  const Color4B c = *surface.clear;
  surface.clear.reset();
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const float w = surface.width, h = surface.height;
  if (!saving.on() || !hidden) {
    SDL_RenderClear(renderer);
    saving.addShaded(double(w) * h);
    return;
  }
  const float x0 = std::clamp(hidden->x, 0.0f, w), x1 = std::clamp(hidden->x + hidden->w, 0.0f, w);
  const float y0 = std::clamp(hidden->y, 0.0f, h), y1 = std::clamp(hidden->y + hidden->h, 0.0f, h);
  // Above, below, and left and right of it between them.
  const SDL_FRect bands[4] = {{0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  for (const SDL_FRect& band : bands) {
    if (!(band.w > 0 && band.h > 0)) continue;
    SDL_RenderFillRectF(renderer, &band);
    saving.addShaded(double(band.w) * band.h);
  }
}

// A clear of the surface: it waits for the surface's first triangles, which may hide it whole.
void askClear(SDL_Renderer* renderer, FillSaving& saving, Color4B color) {
  saving.surface.clear = color;
  if (!saving.on()) settleClear(renderer, saving);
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
  FillSaving::forget(*this);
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
  FillSaving::of(*this).startFrame();
  askClear(renderer_, FillSaving::of(*this), clear);
}

void SdlRenderer::endFrame() {
  settleClear(renderer_, FillSaving::of(*this));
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

  const size_t firstIndex = indices_.size();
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
  FillSaving& saving = FillSaving::of(*this);
  double area = 0;
  for (size_t i = firstIndex; i + 2 < indices_.size(); i += 3) {
    const PixelVertex &a = vertices_[indices_[i]], &b = vertices_[indices_[i + 1]], &c = vertices_[indices_[i + 2]];
    area += areaInside({{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, saving.surface);
  }
  saving.addShaded(area);
  if (saving.surface.clear) {
    // The surface's first triangles: when they are unblended, under no clip, and fill their box
    // (inside the surface) whole, the clear is left out under that box.
    const FillSaving::Surface& surface = saving.surface;
    float x0 = surface.width, y0 = surface.height, x1 = 0, y1 = 0;
    for (size_t i = static_cast<size_t>(base); i < vertices_.size(); ++i) {
      x0 = std::min(x0, vertices_[i].x), x1 = std::max(x1, vertices_[i].x);
      y0 = std::min(y0, vertices_[i].y), y1 = std::max(y1, vertices_[i].y);
    }
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f), x1 = std::min(x1, surface.width),
    y1 = std::min(y1, surface.height);
    const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
    const bool fillsBox = x1 > x0 && y1 > y0 && std::abs(area - double(box.w) * box.h) < 0.5;
    settleClear(renderer_, saving, blend == kOpaqueBlend && !surface.clipped && fillsBox ? &box : nullptr);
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
  FillSaving::of(*this).endDrawCall();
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
  FillSaving::Surface& surface = FillSaving::of(*this).surface;
  int w = 0, h = 0;
  if (currentTarget_) {
    SDL_QueryTexture(currentTarget_, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  surface.width = static_cast<float>(w), surface.height = static_cast<float>(h);
  surface.x0 = 0, surface.y0 = 0, surface.x1 = surface.width, surface.y1 = surface.height;
  surface.clipped = false;
  if (clips_.size() <= clipBase_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  surface.clipped = true;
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
  surface.x0 = std::max(surface.x0, static_cast<float>(x0)), surface.y0 = std::max(surface.y0, static_cast<float>(top));
  surface.x1 = std::min(surface.x1, static_cast<float>(x1)),
  surface.y1 = std::min(surface.y1, static_cast<float>(bottom));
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
  // The surface left must be cleared, if it waits for that, before anything is drawn elsewhere.
  settleClear(renderer_, FillSaving::of(*this));
  flush();
  targets_.push_back({currentTarget_, map_, clipBase_});
  clipBase_ = clips_.size();
  currentTarget_ = t->sdl();
  SDL_SetRenderTarget(renderer_, currentTarget_);
  map_ = {t->scale(), static_cast<double>(t->texture()->height())};
  applyClip();
  if (clear) askClear(renderer_, FillSaving::of(*this), *clear);
}

void SdlRenderer::pushTarget(RenderTarget& target, Color4B clear) { beginTarget(target, &clear); }

void SdlRenderer::pushTargetKeeping(RenderTarget& target) { beginTarget(target, nullptr); }

void SdlRenderer::popTarget() {
  if (targets_.empty()) {
    logError("popTarget without pushTarget");
    return;
  }
  settleClear(renderer_, FillSaving::of(*this));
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
  FillSaving::of(*this).measure(t, rgba, width, height);
  return t;
}

void SdlRenderer::destroyBackendTexture(void* handle) {
  if (!handle) return;
  // The open batch may still refer to it.
  if (handle == batchTexture_) {
    flush();
    batchTexture_ = nullptr;
  }
  FillSaving::of(*this).drop(handle);
  SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

bool SdlRenderer::updateBackendTexture(void* handle, int x, int y, int width, int height, const uint8_t* rgba,
                                       int pitch) {
  if (!handle || !rgba || width <= 0 || height <= 0) return false;
  // Triangles already queued were meant to show the pixels as they were.
  if (handle == batchTexture_) flush();
  // Its cells no longer tell its pixels.
  FillSaving::of(*this).drop(handle);
  SDL_Rect r{x, y, width, height};
  if (SDL_UpdateTexture(static_cast<SDL_Texture*>(handle), &r, rgba, pitch) != 0) {
    logError(std::string("cannot update a texture: ").append(SDL_GetError()));
    return false;
  }
  return true;
}

Image SdlRenderer::readPixels() {
  settleClear(renderer_, FillSaving::of(*this));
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
