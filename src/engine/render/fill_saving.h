#pragma once
// Saving fill. A software rasteriser costs what it fills, so the renderer leaves out what cannot
// show: a large picture is drawn without its fully transparent cells and with its fully opaque
// cells unblended, and a clear that an opaque picture then hides whole is not done. Drawn the
// plain way (saving off), every picture goes whole and blended: the reference that the saving
// must look the same as.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/color.h"

namespace eng {

class Renderer;
class Texture;

// Where a picture is fully transparent and where fully opaque, in square cells of its pixels. A
// cell is clear or opaque only when the pixels bordering it agree too, since linear filtering
// reads one pixel beyond.
class AlphaCells {
 public:
  enum class Kind : uint8_t { Clear, Opaque, Mixed };
  static constexpr int kSize = 16;  // pixels a side
  // Nothing when every cell is mixed (nothing to save). `rgba`: rows top first, four bytes a pixel.
  static std::optional<AlphaCells> measure(const uint8_t* rgba, int width, int height);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  Kind at(int column, int row) const { return kinds_[static_cast<size_t>(row) * columns_ + column]; }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Kind> kinds_;
};

// The source replaces what lies below: blending switched off, so the rasteriser reads nothing back.
inline constexpr BlendFunc kOpaqueBlend{BlendFactor::One, BlendFactor::Zero};

// What a renderer keeps for saving fill, and the fill it counts.
class FillSaving {
 public:
  // The renderer's own, made when first asked for; `forget` drops it with the renderer.
  static FillSaving& of(const Renderer& renderer);
  static void forget(const Renderer& renderer);

  // On unless switched off.
  bool on() const { return on_; }
  void setOn(bool on) { on_ = on; }

  // The cells of the texture, measured when its pixels were uploaded; nullptr when it has none
  // (render targets, pictures with no clear or opaque cell, pixels changed in place since).
  const AlphaCells* cells(const Texture& texture) const;
  void measure(const void* backendTexture, const uint8_t* rgba, int width, int height);
  void drop(const void* backendTexture) { cells_.erase(backendTexture); }

  // Pixels filled since the frame began: the area of every triangle inside the surface and the
  // clip it was drawn in, and every clear.
  double shadedPixels() const { return shaded_; }
  void addShaded(double pixels) { shaded_ += pixels, batch_ += pixels; }
  void startFrame() { shaded_ = 0, batch_ = 0; }
  // While set, every draw call appends the pixels it filled (a clear counts with the call after it).
  void traceDrawCalls(std::vector<double>* out) { trace_ = out; }
  void endDrawCall() {
    if (trace_) trace_->push_back(batch_);
    batch_ = 0;
  }

  // The renderer's state of the surface drawn on: its size in pixels, the bounds that triangles
  // fill within (the surface cut by the clip), whether a clip is on, and a clear asked for and
  // not yet done, waiting for the surface's first triangles.
  struct Surface {
    float width = 0, height = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool clipped = false;
    int clip[4] = {};  // the clip as the backend takes it: x, y, width, height
    std::optional<Color4B> clear;
  };
  Surface surface;

  // The surface's draw calls, held back until it is done (its frame shown or read, or another
  // surface drawn on), so that what a later unblended picture covers can be left out of what was
  // drawn below it. Vertices in pixels, y down.
  struct PixelVertex {
    float x, y;
    Color4B color;
    float u, v;
  };
  struct Batch {
    void* texture = nullptr;  // the backend's, or nothing for flat colour
    int blendMode = 0;        // the backend's
    bool clipped = false;
    int clip[4] = {};
    size_t firstVertex = 0, vertexCount = 0;
    size_t firstIndex = 0, indexCount = 0;  // indices count from the batch's first vertex
  };
  std::vector<PixelVertex> vertices;
  std::vector<int> indices;
  std::vector<Batch> batches;

 private:
  bool on_ = true;
  double shaded_ = 0;
  double batch_ = 0;
  std::vector<double>* trace_ = nullptr;
  std::unordered_map<const void*, AlphaCells> cells_;
};

}  // namespace eng
