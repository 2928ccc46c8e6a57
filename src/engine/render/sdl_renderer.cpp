/*
 * Turns triangles in scene units into SDL geometry in pixels, in stages. drawTriangles gathers an
 * open batch while texture and blend stay the same, flush moves that batch to the FillSaving state
 * as a held draw call, and submitSurface sends the held calls to SDL. With saving on,
 * submitSurface leaves out what later unblended squares cover; with it off, flush submits at once.
 * A change of clip has to flush first, and a change of target or a read of the pixels has to
 * submit as well, or triangles would land under the wrong state.
 */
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
  // Reached only by a value that none of the cases lists; it counts as One.
  return SDL_BLENDFACTOR_ONE;
}

// Colour blends as asked. Alpha takes the same factors except that a source weighted by its own
// alpha adds its alpha once: drawing onto a transparent target then leaves the picture's alpha.
SDL_BlendMode sdlBlend(BlendFunc b) {
  // Blending switched off: the rasteriser then writes without reading what lies below.
  if (b == kOpaqueBlend) return SDL_BLENDMODE_NONE;
  // With SrcAlpha and OneMinusSrcAlpha, a source alpha of 0.5 on a transparent target leaves 0.5 *
  // 1 + 0 = 0.5. Weighted by itself it would leave 0.25, and the picture would look too thin when
  // drawn later.
  BlendFactor alphaSrc = b.src == BlendFactor::SrcAlpha ? BlendFactor::One : b.src;
  return SDL_ComposeCustomBlendMode(sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD, sdlFactor(alphaSrc),
                                    sdlFactor(b.dst), SDL_BLENDOPERATION_ADD);
}

// The area of a triangle (pixel corners) inside a rectangle: the triangle cut by each side in turn.
double areaInside(const float (&corners)[3][2], const FillSaving::Surface& in) {
  struct P {
    float x, y;
  };
  // Cutting a convex polygon by one line adds at most one corner, so four cuts make at most 7 out
  // of 3 and the array holds them.
  P poly[9];
  int n = 3;
  for (int i = 0; i < 3; ++i) poly[i] = {corners[i][0], corners[i][1]};
  const float minX = std::min({poly[0].x, poly[1].x, poly[2].x}), maxX = std::max({poly[0].x, poly[1].x, poly[2].x});
  const float minY = std::min({poly[0].y, poly[1].y, poly[2].y}), maxY = std::max({poly[0].y, poly[1].y, poly[2].y});
  if (maxX <= in.x0 || minX >= in.x1 || maxY <= in.y0 || minY >= in.y1) return 0;
  // A triangle wholly inside skips the cutting and goes straight to the sum.
  if (minX < in.x0 || maxX > in.x1 || minY < in.y0 || maxY > in.y1) {
    // Keeps the part of the polygon where `inside` holds; `at` is where an edge crosses the side.
    auto cut = [&](auto inside, auto at) {
      P out[9];
      int m = 0;
      for (int i = 0; i < n; ++i) {
        const P p = poly[i], q = poly[(i + 1) % n];
        if (inside(p)) out[m++] = p;
        // An edge that changes sides adds its crossing point, whichever way it runs, so the
        // corners stay in order round the polygon.
        if (inside(p) != inside(q)) out[m++] = at(p, q);
      }
      std::copy(out, out + m, poly);
      n = m;
    };
    // Called only for an edge whose ends lie on different sides of the line, so the divisor is not
    // zero.
    auto atX = [](float x) { return [x](P p, P q) { return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; }; };
    auto atY = [](float y) { return [y](P p, P q) { return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; }; };
    cut([&](P p) { return p.x >= in.x0; }, atX(in.x0));
    cut([&](P p) { return p.x <= in.x1; }, atX(in.x1));
    cut([&](P p) { return p.y >= in.y0; }, atY(in.y0));
    cut([&](P p) { return p.y <= in.y1; }, atY(in.y1));
  }
  // Twice the area, summed edge by edge. The triangle (0,0) (10,0) (0,10) cut to the square 0..5
  // becomes that square: the sum is 50 and the area 25. A corner that the cutting doubled adds
  // nothing.
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const P p = poly[i], q = poly[(i + 1) % n];
    twice += double(p.x) * q.y - double(q.x) * p.y;
  }
  // The corners may run either way round, as in a mirrored picture, so the sum may be negative.
  return std::abs(twice) / 2;
}

using PixelRect = SDL_FRect;

float right(const SDL_FRect& r) { return r.x + r.w; }
float bottom(const SDL_FRect& r) { return r.y + r.h; }

// A quad as pictures send it (corners 0 1 2 3, triangles 0 1 2 and 2 1 3) that lies square to the
// pixels, with texture coordinates square to it and one colour.
struct SquareQuad {
  // Width and height are not negative; a mirrored quad shows in the order of u0 and u1, or v0 and
  // v1.
  PixelRect rect;
  float u0, u1, v0, v1;  // at the left and right edges, the top and bottom edges
  Color4B color;
};

// Reads six indices from `i`, so the caller checks first that as many are left. nullopt means that
// the triangles have to be treated one by one.
std::optional<SquareQuad> squareQuad(const FillSaving::PixelVertex* v, const int* i) {
  const int b = i[0];
  // Indices 4 5 6 6 5 7 pass. This comes before the vertices are read: v[b + 1] to v[b + 3] are
  // then corners that the index list itself names.
  if (i[1] != b + 1 || i[2] != b + 2 || i[3] != b + 2 || i[4] != b + 1 || i[5] != b + 3) return std::nullopt;
  const auto &p = v[b], &q = v[b + 1], &r = v[b + 2], &t = v[b + 3];
  // Compared exactly: a quad that is turned, even by a hair, is no rectangle of pixels and must
  // not count as one.
  if (p.y != q.y || r.y != t.y || p.x != r.x || q.x != t.x) return std::nullopt;
  if (p.v != q.v || r.v != t.v || p.u != r.u || q.u != t.u) return std::nullopt;
  if (!(p.color == q.color && p.color == r.color && p.color == t.color)) return std::nullopt;
  // A quad with p.x = 30, u = 0 and q.x = 10, u = 1 becomes a rectangle from x = 10, 20 wide, with
  // u0 = 1 and u1 = 0, so it still shows mirrored.
  const bool flipX = p.x > q.x, flipY = p.y > r.y;
  SquareQuad s;
  s.rect = {std::min(p.x, q.x), std::min(p.y, r.y), std::abs(q.x - p.x), std::abs(r.y - p.y)};
  s.u0 = flipX ? q.u : p.u, s.u1 = flipX ? p.u : q.u;
  s.v0 = flipY ? r.v : p.v, s.v1 = flipY ? p.v : r.v;
  s.color = p.color;
  return s;
}

// The parts of `pieces` that `cover` leaves, in place; false, leaving them as they were, when that
// would make more than `most` parts.
bool cutAway(std::vector<PixelRect>& pieces, const PixelRect& cover, size_t most) {
  // Kept between calls for its memory, which the swap below trades with `pieces`. The function
  // must therefore not run on two threads at once.
  static std::vector<PixelRect> out;
  out.clear();
  for (const PixelRect& r : pieces) {
    // The overlap of piece and cover. A cover of 50 by 40 at (20, 30) in a piece of 100 by 100 at
    // (0, 0) leaves 100 by 30 above, 100 by 30 below, 20 by 40 left and 30 by 40 right: 8000 of
    // 10000 pixels, none of them twice.
    const float x0 = std::max(r.x, cover.x), x1 = std::min(right(r), right(cover));
    const float y0 = std::max(r.y, cover.y), y1 = std::min(bottom(r), bottom(cover));
    // Touching edges are no overlap, and a rectangle without width or height passes through whole.
    if (x1 <= x0 || y1 <= y0) {
      out.push_back(r);
      continue;
    }
    // Above and below the cover, then left and right of it between them.
    if (y0 > r.y) out.push_back({r.x, r.y, r.w, y0 - r.y});
    if (y1 < bottom(r)) out.push_back({r.x, y1, r.w, bottom(r) - y1});
    if (x0 > r.x) out.push_back({r.x, y0, x0 - r.x, y1 - y0});
    if (x1 < right(r)) out.push_back({x1, y0, right(r) - x1, y1 - y0});
  }
  if (out.size() > most) return false;
  pieces.swap(out);
  // An empty list is a success too: the cover hid everything.
  return true;
}

// Most parts one quad is cut into; past that the rest of it is drawn even where covered.
constexpr size_t kMostPieces = 512;

// Sends the surface's held draw calls to the backend, its clear first. Saving fill, whatever an
// unblended square of a later call covers (under no clip) is left out of the clear and of the
// calls before it: that square's pixels replace it all.
void submitSurface(SDL_Renderer* renderer, FillSaving& saving) {
  FillSaving::Surface& surface = saving.surface;
  auto& batches = saving.batches;
  const auto& vertices = saving.vertices;
  const auto& indices = saving.indices;
  // An unblended square, and where it is drawn: its call and its first index in the call.
  struct Cover {
    PixelRect rect;
    size_t batch, index;
  };
  static std::vector<Cover> covers;
  // Covers are gathered in draw order, by call and then by index; passCovers relies on that order.
  covers.clear();
  if (saving.on()) {
    for (size_t b = 0; b < batches.size(); ++b) {
      const FillSaving::Batch& batch = batches[b];
      // A clip may hide part of the square, and what lies below would still show there.
      if (batch.blendMode != SDL_BLENDMODE_NONE || batch.clipped) continue;
      const FillSaving::PixelVertex* v = vertices.data() + batch.firstVertex;
      const int* i = indices.data() + batch.firstIndex;
      // Looks at whole groups of six indices. A square that begins between them is missed as a
      // cover, which costs fill but leaves the picture right.
      for (size_t k = 0; k + 6 <= batch.indexCount; k += 6)
        if (auto q = squareQuad(v, i + k)) covers.push_back({q->rect, b, k});
    }
  }
  static std::vector<PixelRect> pieces;
  const PixelRect whole{0, 0, surface.width, surface.height};
  if (surface.clear) {
    const Color4B c = *surface.clear;
    // Taken off the surface before drawing, so that a second submit of the same surface does not
    // wipe what this one drew.
    surface.clear.reset();
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    pieces.assign(1, whole);
    for (const Cover& cover : covers)
      if (!cutAway(pieces, cover.rect, 4 * kMostPieces)) break;
    if (pieces.size() == 1 && pieces.front().w == whole.w && pieces.front().h == whole.h) {
      // SDL_RenderClear ignores the clip, so none has to be lifted here as it is for the fills
      // below.
      SDL_RenderClear(renderer);
      saving.addShaded(double(whole.w) * whole.h);
    } else {
      // What is left, even where no cover could be cut away any more, is filled as the clear
      // would: unblended, and under no clip.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_RenderSetClipRect(renderer, nullptr);
      for (const PixelRect& r : pieces) {
        SDL_RenderFillRectF(renderer, &r);
        saving.addShaded(double(r.w) * r.h);
      }
    }
  }
  static std::vector<FillSaving::PixelVertex> outVertices;
  static std::vector<int> outIndices;
  size_t firstLater = 0;  // the first cover drawn after what is looked at
  // Moves firstLater past the covers drawn up to index k of call b, so that a square is not cut by
  // itself or by what lies under it. With covers at call 0, index 6 and call 2, index 0, looking
  // at call 0, index 6 leaves just the second. It only moves forward, so b and k must come in draw
  // order.
  auto passCovers = [&](size_t b, size_t k) {
    while (firstLater < covers.size() &&
           (covers[firstLater].batch < b || (covers[firstLater].batch == b && covers[firstLater].index <= k)))
      ++firstLater;
  };
  for (size_t b = 0; b < batches.size(); ++b) {
    const FillSaving::Batch& batch = batches[b];
    passCovers(b, 0);
    const FillSaving::PixelVertex* v = vertices.data() + batch.firstVertex;
    const int* idx = indices.data() + batch.firstIndex;
    // Unless a later cover remains, the call goes out as it was queued, without a copy.
    const FillSaving::PixelVertex* sendV = v;
    const int* sendI = idx;
    size_t vertexCount = batch.vertexCount, indexCount = batch.indexCount;
    if (firstLater < covers.size()) {
      outVertices.clear(), outIndices.clear();
      // Copies the three corners without sharing them, since the new indices count from the start
      // of outVertices and not from the batch's own vertices.
      auto keepTriangle = [&](const int* t) {
        for (int k = 0; k < 3; ++k) {
          outIndices.push_back(static_cast<int>(outVertices.size()));
          outVertices.push_back(v[t[k]]);
        }
      };
      size_t k = 0;
      while (k + 3 <= batch.indexCount) {
        passCovers(b, k);
        // Tried at each step of the walk, so a quad that follows a lone triangle is still cut as a
        // quad.
        std::optional<SquareQuad> q = k + 6 <= batch.indexCount ? squareQuad(v, idx + k) : std::nullopt;
        if (!q) {
          // A triangle inside a later cover is left out whole; any other is kept.
          const int* t = idx + k;
          const float x0 = std::min({v[t[0]].x, v[t[1]].x, v[t[2]].x}),
                      x1 = std::max({v[t[0]].x, v[t[1]].x, v[t[2]].x});
          const float y0 = std::min({v[t[0]].y, v[t[1]].y, v[t[2]].y}),
                      y1 = std::max({v[t[0]].y, v[t[1]].y, v[t[2]].y});
          // One cover has to hold the triangle's whole box. A triangle that two covers hide
          // between them is still drawn, which costs fill but changes no pixel.
          bool covered = false;
          for (size_t c = firstLater; c < covers.size() && !covered; ++c) {
            const PixelRect& r = covers[c].rect;
            covered = x0 >= r.x && x1 <= right(r) && y0 >= r.y && y1 <= bottom(r);
          }
          if (!covered) keepTriangle(t);
          k += 3;
          continue;
        }
        pieces.assign(1, q->rect);
        for (size_t c = firstLater; c < covers.size(); ++c)
          if (!cutAway(pieces, covers[c].rect, kMostPieces)) break;
        const SquareQuad& s = *q;
        // Straight interpolation along the quad: with x from 10, 40 wide, and u from 0 to 1, a cut
        // at x = 20 gets u = 0.25. A quad without width keeps u0 instead of dividing by zero.
        auto uAt = [&](float x) { return s.rect.w > 0 ? s.u0 + (x - s.rect.x) / s.rect.w * (s.u1 - s.u0) : s.u0; };
        auto vAt = [&](float y) { return s.rect.h > 0 ? s.v0 + (y - s.rect.y) / s.rect.h * (s.v1 - s.v0) : s.v0; };
        for (const PixelRect& r : pieces) {
          const int base = static_cast<int>(outVertices.size());
          const float x0 = r.x, x1 = right(r), y0 = r.y, y1 = bottom(r);
          // The piece's own edges: a quad's edge stays exactly where it was.
          const float u0 = x0 == s.rect.x ? s.u0 : uAt(x0), u1 = x1 == right(s.rect) ? s.u1 : uAt(x1);
          const float v0 = y0 == s.rect.y ? s.v0 : vAt(y0), v1 = y1 == bottom(s.rect) ? s.v1 : vAt(y1);
          // Left top, right top, left bottom, right bottom: with the indices below, the same
          // pattern that squareQuad accepts.
          outVertices.push_back({x0, y0, s.color, u0, v0});
          outVertices.push_back({x1, y0, s.color, u1, v0});
          outVertices.push_back({x0, y1, s.color, u0, v1});
          outVertices.push_back({x1, y1, s.color, u1, v1});
          for (int corner : {0, 1, 2, 2, 1, 3}) outIndices.push_back(base + corner);
        }
        k += 6;
      }
      // Taken once the lists are full, because adding to them may move their memory.
      sendV = outVertices.data(), sendI = outIndices.data();
      vertexCount = outVertices.size(), indexCount = outIndices.size();
    }
    // Fill bounds: the surface, cut by the call's clip.
    FillSaving::Surface bounds = surface;
    if (batch.clipped) {
      const SDL_Rect clip{batch.clip[0], batch.clip[1], batch.clip[2], batch.clip[3]};
      SDL_RenderSetClipRect(renderer, &clip);
      // Narrows the bounds that the area is measured in, so that pixels the clip hides are not
      // counted as shaded.
      bounds.x0 = std::max(bounds.x0, float(clip.x)), bounds.y0 = std::max(bounds.y0, float(clip.y));
      bounds.x1 = std::min(bounds.x1, float(clip.x + clip.w)), bounds.y1 = std::min(bounds.y1, float(clip.y + clip.h));
    } else {
      SDL_RenderSetClipRect(renderer, nullptr);
    }
    double area = 0;
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
      const auto &a = sendV[sendI[t]], &p = sendV[sendI[t + 1]], &c = sendV[sendI[t + 2]];
      area += areaInside({{a.x, a.y}, {p.x, p.y}, {c.x, c.y}}, bounds);
    }
    saving.addShaded(area);
    auto* texture = static_cast<SDL_Texture*>(batch.texture);
    const auto mode = static_cast<SDL_BlendMode>(batch.blendMode);
    // SDL takes the blend mode from the texture when there is one and from the renderer's draw
    // mode otherwise, so the mode is set where this call will look for it.
    if (texture) {
      SDL_SetTextureBlendMode(texture, mode);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    // Covers may have left nothing of the call to send. endDrawCall still runs for it.
    if (indexCount > 0) {
      static_assert(sizeof(Color4B) == sizeof(SDL_Color));
      // Position, colour and texture coordinates lie interleaved in one vertex, so all three
      // strides are the vertex size. Flat colour passes no texture coordinates.
      SDL_RenderGeometryRaw(renderer, texture, &sendV->x, sizeof(*sendV),
                            reinterpret_cast<const SDL_Color*>(&sendV->color), sizeof(*sendV),
                            texture ? &sendV->u : nullptr, sizeof(*sendV), static_cast<int>(vertexCount), sendI,
                            static_cast<int>(indexCount), sizeof(int));
    }
    saving.endDrawCall();
  }
  // The offsets kept in the batches point into these lists, so all three are emptied together.
  batches.clear();
  saving.vertices.clear();
  saving.indices.clear();
  // The clip as it stands for what comes next.
  if (surface.clipped) {
    const SDL_Rect clip{surface.clip[0], surface.clip[1], surface.clip[2], surface.clip[3]};
    SDL_RenderSetClipRect(renderer, &clip);
  } else {
    SDL_RenderSetClipRect(renderer, nullptr);
  }
}

// Draw calls held back that draw with `texture` go to the backend before it changes or goes.
void submitIfDrawing(SDL_Renderer* renderer, FillSaving& saving, const void* texture) {
  // Sends the whole surface and not just the calls that match, because the draw order must hold.
  // It sees held calls only: a batch that is still open has to be flushed before.
  if (std::any_of(saving.batches.begin(), saving.batches.end(), [&](const auto& b) { return b.texture == texture; }))
    submitSurface(renderer, saving);
}

// A clear of the surface: done with the surface's draw calls, which may hide it, or at once when
// the fill is not saved.
void askClear(SDL_Renderer* renderer, FillSaving& saving, Color4B color) {
  saving.surface.clear = color;
  if (!saving.on()) submitSurface(renderer, saving);
}

// Stores the text or logs it, not both: a caller that passes `error` has to show the message
// itself.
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
  // Shared, so whoever got it from texture() can keep the picture longer than the target.
  std::shared_ptr<Texture> texture_;
  Size size_;
  // Pixels per design unit, fixed when the target is made. beginTarget draws with it even if the
  // window's scale has changed since.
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
  // SDL leaves its own batching off by default once a driver is named, so it is asked for
  // outright. Both hints have to be set before the renderer is created.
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
  // The driver hint is only a wish: SDL may fall back to another driver, which the name reveals.
  if (std::strcmp(info.name, "opengl") != 0) {
    SDL_DestroyRenderer(r);
    report(
        error,
        std::string("OpenGL is required for drawing, but SDL offered the \"").append(info.name).append("\" renderer"));
    return nullptr;
  }
  // A trial run: a driver without custom blending refuses here, where the failure can still be
  // reported, and not in the middle of a frame.
  if (SDL_SetRenderDrawBlendMode(r, sdlBlend({BlendFactor::Zero, BlendFactor::SrcAlpha})) != 0) {
    SDL_DestroyRenderer(r);
    report(error, std::string("the OpenGL renderer refuses custom blending: ").append(SDL_GetError()));
    return nullptr;
  }
  // From here the object owns the SDL renderer. The window stays the caller's, unless createHidden
  // hands it over through ownsWindow_.
  return std::make_unique<SdlRenderer>(Passkey{}, window, r);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHidden(int width, int height, std::string* error) {
  // Hidden renderers are made and dropped many times in one process (tests, tools); keeping the
  // GL driver loaded spares it an unload that leaks inside the driver each time.
  keepGraphicsLoaded();
  // SDL counts these starts. Each failure below gives this one back, and after success the
  // destructor does.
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
  // create has already reported its own failure, so just the window and the video start are
  // undone.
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
  // Runs once in the process; later calls return the first result. The start is not given back,
  // and that is what keeps the driver loaded.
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
  // Holds until beginFrame works out the real scale.
  map_ = {1, px.height};
}

SdlRenderer::~SdlRenderer() {
  // SDL frees every texture with the renderer; textures still held must not free them again.
  orphanTextures();
  FillSaving::forget(*this);
  SDL_DestroyRenderer(renderer_);
  // After the renderer, which draws in this window.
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
  // Whatever is still queued goes to the surface it was meant for, before targets left open are
  // closed.
  flush();
  submitSurface(renderer_, FillSaving::of(*this));
  while (!targets_.empty()) popTarget();
  // Clips that the last frame left pushed must not narrow this one.
  clips_.clear();
  clipBase_ = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  currentTarget_ = nullptr;
  Size px = outputPixels();
  const Director* d = Director::current();
  Fit fit = d ? d->fit() : Fit::compute({1280, 720}, px);
  // A scale of zero would fold the scene into one point, so 1 is used instead.
  map_ = {fit.scale > 0 ? fit.scale : 1, px.height};
  applyClip();
  // Zeroed after the flushes above, which still count for the frame before.
  stats_ = {};
  FillSaving::of(*this).startFrame();
  // Comes after applyClip, which sets the surface size that the clear fills.
  askClear(renderer_, FillSaving::of(*this), clear);
}

void SdlRenderer::endFrame() {
  flush();
  submitSurface(renderer_, FillSaving::of(*this));
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const uint16_t> indices, BlendFunc blend) {
  // Under an empty clip nothing could show, so nothing is queued.
  if (clipEmpty_ || vertices.empty()) return;
  auto* tex = texture ? static_cast<SDL_Texture*>(texture->backendHandle()) : nullptr;
  // A texture without a backend handle draws nothing; going on with a null handle would paint flat
  // colour.
  if (texture && !tex) return;
  // The clip needs no comparison here, because pushClip and popClip flush before they change it.
  if (!vertices_.empty() && (tex != batchTexture_ || !(blend == batchBlend_))) flush();
  if (trace_ && vertices_.empty()) batchKey_ = texture ? texture->key() : std::string();
  batchTexture_ = tex;
  batchBlend_ = blend;

  // Indices count from this call's first vertex; base moves them to their place in the open batch,
  // so index 2 after 8 queued vertices becomes 10. They are int there, since a batch may outgrow
  // uint16_t.
  const int base = static_cast<int>(vertices_.size());
  const float s = static_cast<float>(map_.scale);
  const float h = static_cast<float>(map_.heightPx);
  // Scene y runs up and pixel y runs down: at scale 1.5 and a height of 1080, the point (100, 200)
  // lands on (150, 780).
  for (const Vertex& v : vertices) vertices_.push_back({v.x * s, h - v.y * s, v.color, v.u, v.v});
  if (indices.empty()) {
    // A plain triangle list.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
      for (size_t k = 0; k < 3; ++k) indices_.push_back(base + static_cast<int>(i + k));
  } else {
    for (uint16_t i : indices)
      if (i < vertices.size()) indices_.push_back(base + i);
    // Keeps the batch at whole triangles, so that the next call's first index starts a new one: 7
    // indices become 6.
    indices_.resize(indices_.size() - indices_.size() % 3);
  }
}

void SdlRenderer::flush() {
  // Vertices that form no triangle, such as a plain list of two, are dropped.
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  // Held back until the surface is done; drawn at once when the fill is not saved.
  FillSaving& saving = FillSaving::of(*this);
  const FillSaving::Surface& surface = saving.surface;
  // Indices stay counted from the batch's own first vertex; firstVertex tells where that lies in
  // the shared list.
  FillSaving::Batch batch{.texture = batchTexture_,
                          .blendMode = static_cast<int>(sdlBlend(batchBlend_)),
                          .clipped = surface.clipped,
                          .firstVertex = saving.vertices.size(),
                          .vertexCount = vertices_.size(),
                          .firstIndex = saving.indices.size(),
                          .indexCount = indices_.size()};
  // A copy, because the surface's clip may change before the held call is drawn.
  std::copy(std::begin(surface.clip), std::end(surface.clip), batch.clip);
  saving.batches.push_back(batch);
  static_assert(sizeof(PixelVertex) == sizeof(FillSaving::PixelVertex));
  for (const PixelVertex& v : vertices_) saving.vertices.push_back({v.x, v.y, v.color, v.u, v.v});
  saving.indices.insert(saving.indices.end(), indices_.begin(), indices_.end());
  // Counts what was queued, before submitSurface leaves covered parts out.
  ++stats_.drawCalls;
  if (trace_) trace_->push_back(batchKey_);
  stats_.triangles += static_cast<int>(indices_.size() / 3);
  vertices_.clear();
  indices_.clear();
  if (!saving.on()) submitSurface(renderer_, saving);
}

void SdlRenderer::pushClip(const Rect& sceneRect) {
  // Triangles queued so far belong under the old clip.
  flush();
  Rect r = sceneRect;
  // Clips below clipBase_ belong to the surface outside the current target, in other coordinates,
  // and do not count here.
  if (clips_.size() > clipBase_) {
    const Rect& o = clips_.back();
    double x0 = std::max(r.minX(), o.minX()), y0 = std::max(r.minY(), o.minY());
    double x1 = std::min(r.maxX(), o.maxX()), y1 = std::min(r.maxY(), o.maxY());
    // Rectangles that do not meet get size 0, not a negative one: 0..10 and 20..30 give x0 = 20,
    // x1 = 10 and a width of 0.
    r = {{x0, y0}, {std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)}};
  }
  clips_.push_back(r);
  applyClip();
}

void SdlRenderer::popClip() {
  // Stops at clipBase_, so that one pop too many inside a target cannot take a clip of the surface
  // outside.
  if (clips_.size() <= clipBase_) {
    logError("popClip without pushClip");
    return;
  }
  flush();
  clips_.pop_back();
  applyClip();
}

// Works out the surface size, clip and fill bounds anew from the current target, map_ and the
// topmost clip. It has to run after a change to any of them.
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
  // Rounds edges and not widths, so that clips sharing an edge meet without gap or overlap: at
  // scale 1, 0..10.4 and 10.4..20 both get their common edge at 10.
  long x0 = std::lround(c.minX() * s), x1 = std::lround(c.maxX() * s);
  // The upper scene edge becomes the top in pixels: y from 200 to 400 at scale 1.5 and a height of
  // 1080 gives top 480 and bottom 780.
  long top = std::lround(map_.heightPx - c.maxY() * s), bottom = std::lround(map_.heightPx - c.minY() * s);
  if (x1 <= x0 || bottom <= top) {
    clipEmpty_ = true;
    return;
  }
  SDL_Rect px{static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0), static_cast<int>(bottom - top)};
  SDL_RenderSetClipRect(renderer_, &px);
  surface.clip[0] = px.x, surface.clip[1] = px.y, surface.clip[2] = px.w, surface.clip[3] = px.h;
  // The clip may reach past the surface, so the fill bounds take the narrower of the two.
  surface.x0 = std::max(surface.x0, static_cast<float>(x0)), surface.y0 = std::max(surface.y0, static_cast<float>(top));
  surface.x1 = std::min(surface.x1, static_cast<float>(x1)),
  surface.y1 = std::min(surface.y1, static_cast<float>(bottom));
}

std::unique_ptr<RenderTarget> SdlRenderer::createTarget(Size designSize) {
  const Director* d = Director::current();
  double s = d ? d->fit().scale : Fit::compute({1280, 720}, outputPixels()).scale;
  // Written this way round so that NaN is caught too.
  if (!(s > 0)) s = 1;
  // Rounds up so that the last part of a unit has a pixel, but forgives rounding noise: 100 * 1.1
  // comes out a hair above 110 and must give 110, not 111. An empty size still gets one pixel.
  int w = std::max(1, static_cast<int>(std::ceil(designSize.width * s - 1e-6)));
  int h = std::max(1, static_cast<int>(std::ceil(designSize.height * s - 1e-6)));
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    logError(std::string("cannot create an offscreen picture: ").append(SDL_GetError()));
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto texture = adoptTexture("<render target>", w, h, t);
  // Lets the picture measure its design size again, although it holds s times as many pixels along
  // each axis.
  texture->setPixelsPerUnit(s);
  return std::make_unique<SdlRenderTarget>(std::move(texture), designSize, s);
}

void SdlRenderer::beginTarget(RenderTarget& target, const Color4B* clear) {
  auto* t = dynamic_cast<SdlRenderTarget*>(&target);
  if (!t) {
    logError("pushTarget: not a target of this renderer");
    return;
  }
  // The surface left is drawn out, its clear first, before anything is drawn elsewhere.
  flush();
  submitSurface(renderer_, FillSaving::of(*this));
  // What popTarget needs to put the outer surface back.
  targets_.push_back({currentTarget_, map_, clipBase_});
  // The outer clips stay on the stack but out of reach, so the target starts without a clip.
  clipBase_ = clips_.size();
  currentTarget_ = t->sdl();
  SDL_SetRenderTarget(renderer_, currentTarget_);
  // A target keeps its own scale and height, whatever the window's are.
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
  // The last triangles have to reach the target before SDL is turned to another surface.
  flush();
  submitSurface(renderer_, FillSaving::of(*this));
  TargetFrame f = targets_.back();
  targets_.pop_back();
  // Drops clips pushed inside the target and not popped. It needs the target's own clipBase_, so
  // it comes before the outer one is put back.
  clips_.resize(clipBase_);
  clipBase_ = f.clipBase;
  map_ = f.map;
  currentTarget_ = f.previous;
  SDL_SetRenderTarget(renderer_, currentTarget_);
  applyClip();
}

void* SdlRenderer::createBackendTexture(const uint8_t* rgba, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    logError(std::string("cannot create a texture: ").append(SDL_GetError()));
    return nullptr;
  }
  // Rows are packed without gaps, four bytes a pixel. Without pixels the contents stay undefined
  // until updateBackendTexture fills them.
  if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  FillSaving::of(*this).measure(t, rgba, width, height);
  return t;
}

void SdlRenderer::destroyBackendTexture(void* handle) {
  if (!handle) return;
  // The open batch may still refer to it.
  if (handle == batchTexture_) {
    flush();
    // The handle is about to dangle, so the open batch forgets it.
    batchTexture_ = nullptr;
  }
  FillSaving& saving = FillSaving::of(*this);
  submitIfDrawing(renderer_, saving, handle);
  saving.drop(handle);
  SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

bool SdlRenderer::updateBackendTexture(void* handle, int x, int y, int width, int height, const uint8_t* rgba,
                                       int pitch) {
  if (!handle || !rgba || width <= 0 || height <= 0) return false;
  // Triangles already queued were meant to show the pixels as they were.
  if (handle == batchTexture_) flush();
  FillSaving& saving = FillSaving::of(*this);
  submitIfDrawing(renderer_, saving, handle);
  // Its cells no longer tell its pixels.
  saving.drop(handle);
  SDL_Rect r{x, y, width, height};
  if (SDL_UpdateTexture(static_cast<SDL_Texture*>(handle), &r, rgba, pitch) != 0) {
    logError(std::string("cannot update a texture: ").append(SDL_GetError()));
    return false;
  }
  return true;
}

Image SdlRenderer::readPixels() {
  flush();
  // Held calls, and a clear still waiting, have to be drawn before their pixels can be read.
  submitSurface(renderer_, FillSaving::of(*this));
  int w = 0, h = 0;
  if (currentTarget_) {
    SDL_QueryTexture(currentTarget_, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  Image img;
  img.width = w;
  img.height = h;
  // Widened before multiplying, so that the byte count of a large picture does not overflow int.
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
    logError(std::string("cannot read the frame back: ").append(SDL_GetError()));
    // A failed read gives an empty image and not one of the right size with blank pixels.
    return {};
  }
  return img;
}

}  // namespace eng
