/*
 * Builds and tears down a small engine around each test, and supplies the helpers that write input
 * files, render a frame and read colours back. open() prepares the folder and log sink, then the
 * director, renderer, file system, caches and scene; close() releases them and restores the sink.
 * A test writes its files, fills the scene, calls render() and passes the image to probe() and
 * near().
 */
#include "render_fixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace eng::test {

void RenderTest::open(int width, int height) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // A folder per suite and test keeps tests apart. It is emptied here, not in close(), so saved
  // frames remain after a run.
  dir_ = std::filesystem::temp_directory_path() / "render_test" /
         (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_ / "res");
  previousSink_ = setLogSink({
      [this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors_.emplace_back(text);
      },
      [this](std::string_view path) { missing_.emplace_back(path); },
  });
  resetMissingFiles();
  SdlRenderer::keepGraphicsLoaded();
  director_ = std::make_unique<Director>();
  std::string error;
  renderer_ = SdlRenderer::createHidden(width, height, &error);
  // A failed assertion only returns from open(), leaving the later members null; close() still
  // works, as reset() accepts an empty pointer.
  ASSERT_TRUE(renderer_) << error;
  director_->setFit(Fit::compute({1280, 720}, renderer_->outputPixels()));
  files_ = std::make_unique<FileSystem>(dir_, dir_ / "save");
  files_->addSearchPath("res");
  textures_ = std::make_unique<TextureCache>(renderer_.get());
  frames_ = std::make_unique<SpriteFrameCache>(textures_.get());
  scene_ = Node::create<Scene>();
  director_->replaceScene(scene_);
  director_->step();
}

void RenderTest::close() {
  // Users go before what they use: frames_ was given the texture cache, and textures_ the
  // renderer. The sink is restored last, so messages from the teardown are still recorded.
  scene_.reset();
  director_.reset();
  frames_.reset();
  textures_.reset();
  files_.reset();
  renderer_.reset();
  setLogSink(previousSink_);
}

void RenderTest::writePng(const std::string& name, int width, int height, const PixelFn& fn) {
  Image img{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Color4B c = fn(x, y);
      uint8_t* p = img.rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  auto path = dir_ / "res" / name;
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(img.savePng(path));
}

void RenderTest::writeText(const std::string& name, const std::string& text) {
  auto path = dir_ / "res" / name;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk when the call
  // returns.
  std::ofstream(path) << text;
}

Image RenderTest::render(Color4B clear) {
  renderer_->beginFrame(clear);
  director_->render(*renderer_);
  // The pixels are read before the frame ends, because a presented back buffer need not keep its
  // contents.
  Image img = renderer_->readPixels();
  renderer_->endFrame();
  return img;
}

Color4B RenderTest::probe(const Image& img, double x, double y) const {
  const double s = director_->fit().scale;
  // Image rows count from the top, so y is flipped: with height 720 and scale 1, y 100.5 gives row
  // 619. A y of 0 would give row 720, past the last one.
  return img.at(static_cast<int>(std::floor(x * s)), static_cast<int>(std::floor(img.height - y * s)));
}

void RenderTest::save(const Image& img, const std::string& name) const { img.savePng(dir_ / name); }

::testing::AssertionResult near(Color4B a, Color4B e, int tol) {
  auto off = [tol](int x, int y) { return std::abs(x - y) > tol; };
  if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
    return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a)
                                         << ") want (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << ","
                                         << int(e.a) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace eng::test
