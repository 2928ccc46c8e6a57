/*
 * Lets engine code run in a test with no window, no real log output and no installed resources.
 * The renderer hands out dummy texture handles and copies each draw call into a list, the log
 * capture swaps itself in as the sink, and the folder supplies files written by the test. Each
 * works for the lifetime of its object and cleans up in its destructor.
 */
#pragma once
// Helpers for tests of nodes that draw: a renderer that records what is drawn instead of drawing
// it, a capture of what the engine logs, and a temporary resource folder.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace eng::test {

class RecordingRenderer final : public Renderer {
 public:
  struct Call {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    BlendFunc blend;
  };
  std::vector<Call> calls;

  ~RecordingRenderer() override { orphanTextures(); }
  // Copies the spans, since they do not own their data and the caller may reuse its buffers. The
  // texture is kept as a bare pointer.
  void drawTriangles(const Texture* t, std::span<const Vertex> v, std::span<const uint16_t> i, BlendFunc b) override {
    calls.push_back({t, {v.begin(), v.end()}, {i.begin(), i.end()}, b});
  }
  void pushClip(const Rect&) override {}
  void popClip() override {}
  std::unique_ptr<RenderTarget> createTarget(Size) override { return nullptr; }
  void pushTarget(RenderTarget&, Color4B) override {}
  void popTarget() override {}
  // Gives a non-null address that serves only as an identity; no pixels are kept. The first 64
  // handles differ, after which they repeat.
  void* createBackendTexture(const uint8_t*, int, int) override { return &handles_[next_++ % 64]; }
  void destroyBackendTexture(void*) override {}
  void beginFrame(Color4B) override { calls.clear(); }
  void endFrame() override {}
  RenderStats stats() const override { return {}; }

  // Every vertex drawn, in order.
  std::vector<Vertex> vertices() const {
    std::vector<Vertex> all;
    for (auto& c : calls) all.insert(all.end(), c.vertices.begin(), c.vertices.end());
    return all;
  }

 private:
  char handles_[64] = {};
  int next_ = 0;
};

// Collects what the engine logs, so that a test can insist on silence or on one given line.
class LogCapture {
 public:
  std::vector<std::string> errors;
  std::vector<std::string> missing;
  LogCapture() {
    resetMissingFiles();
    // Keeps the old sink for the destructor. The new one points at this object, so it must not
    // stay installed after it. Levels other than Error are dropped.
    previous_ = setLogSink({[this](LogLevel level, std::string_view text) {
                              if (level == LogLevel::Error) errors.emplace_back(text);
                            },
                            [this](std::string_view path) { missing.emplace_back(path); }});
  }
  ~LogCapture() { setLogSink(previous_); }

 private:
  LogSink previous_;
};

class ResFolder {
 public:
  std::filesystem::path root;
  ResFolder() {
    // The process id separates test programs running at once, and the counter separates folders
    // within one process.
    static int counter = 0;
    root = std::filesystem::temp_directory_path() /
           ("runner-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(root / "res");
  }
  ~ResFolder() {
    std::error_code ec;
    // The error_code form reports failure without throwing, as a destructor must not throw.
    std::filesystem::remove_all(root, ec);
  }
  void write(const std::string& path, const std::string& text) const {
    auto p = root / "res" / path;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    // Binary mode keeps bytes such as WAV data unchanged.
    std::ofstream(p, std::ios::binary) << text;
  }
  void writePng(const std::string& path, int w, int h) const {
    auto p = root / "res" / path;
    std::filesystem::create_directories(p.parent_path());
    // Four bytes per pixel, all 255, make an opaque white picture. The cast comes first so that
    // the product is computed in size_t.
    Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255)};
    img.savePng(p);
  }
};

}  // namespace eng::test
