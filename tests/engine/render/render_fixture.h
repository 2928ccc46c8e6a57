#pragma once
// A real OpenGL renderer on a hidden window, a file system over a temporary folder where tests
// write their own small pictures and atlases, and a log that counts errors and missing files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace eng::test {

using PixelFn = std::function<Color4B(int x, int y)>;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { open(1280, 720); }
  void TearDown() override { close(); }

  void open(int width, int height);
  void close();

  // Writes a PNG of the given size into the picture folder; `fn` gives each pixel, top row first.
  void writePng(const std::string& name, int width, int height, const PixelFn& fn);
  void writeSolidPng(const std::string& name, int width, int height, Color4B color) {
    writePng(name, width, height, [color](int, int) { return color; });
  }
  void writeText(const std::string& name, const std::string& text);

  // Draws the scene once and reads the frame back.
  Image render(Color4B clear = {0, 0, 0, 255});
  // The pixel covering the scene point (x, y): y up, scene units.
  Color4B probe(const Image& img, double x, double y) const;
  // Saves the frame for looking at, in the test's temporary folder.
  void save(const Image& img, const std::string& name) const;

  std::filesystem::path dir_;
  std::unique_ptr<Director> director_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SpriteFrameCache> frames_;
  std::shared_ptr<Scene> scene_;
  std::vector<std::string> missing_;
  std::vector<std::string> errors_;
  LogSink previousSink_;
};

// Channels equal within a small tolerance (filtering and rounding).
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3);

}  // namespace eng::test
