// Pictures of a run in every theme at every window shape, for looking at: only with THEME_SHOTS
// set to a folder. Each theme plays the second stage of its chapter (the first opens with a story) on the shipped
// modules; the frames are named <theme>-<width>x<height>-<moment>.png, and tools/contact-sheet.sh lays them out on one
// sheet. The textures the run holds are printed beside each.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/texture.h"
#include "fight/entities/player_roles.h"
#include "run/fight_layer.h"
#include "run/run_fixture.h"
#include "stage/stage_files.h"

namespace game::run_test {
namespace {

struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{1280, 720}, {1600, 720}, {960, 720}, {2340, 1080}};

class ThemeShots : public RunTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

ModuleTable shippedModules() {
  const char* root = std::getenv("RUNNER_ROOT");
  ModuleTable table;
  if (!root) return table;
  std::ifstream in(std::filesystem::path(root) / "res" / "stages" / "GuanKaUserDefineModel.txt");
  std::stringstream text;
  text << in.rdbuf();
  parseModuleTable(text.str(), "GuanKaUserDefineModel.txt", table);
  return table;
}

TEST_P(ThemeShots, Frames) {
  const char* dir = std::getenv("THEME_SHOTS");
  if (!dir) GTEST_SKIP();
  const auto [theme, shapeIndex] = GetParam();
  const Shape shape = kShapes[shapeIndex];
  window_ = {double(shape.w), double(shape.h)};
  startRun(shippedModules(), FightArgs{.selectPoint = 2 + 5 * (theme - 1), .GameType = 1});
  startPlay();
  const std::string stem = std::string(dir) + "/" + (theme < 10 ? "0" : "") + std::to_string(theme) + "-" +
                           std::to_string(shape.w) + "x" + std::to_string(shape.h);
  // The hero never dies here and always holds a charge (the berserk control shows): the
  // pictures, not the play, are looked at.
  auto keepAlive = [this] {
    if (PlayerRoles* h = fight()->hero()) {
      h->HpVal = h->HpMaxVal;
      h->MpPoint = 1;
    }
  };
  for (int moment = 1; moment <= 3; ++moment) {
    for (int i = 0; i < 90; ++i) {
      keepAlive();
      if (i % 40 == 0) d().pressKey(eng::Key::K);
      d().step();
    }
    d().savePng(stem + "-" + std::to_string(moment) + ".png");
  }
  if (const eng::TextureCache* textures = eng::TextureCache::current())
    std::printf("theme %d %dx%d: %zu textures, %.1f MB\n", theme, shape.w, shape.h, textures->count(),
                double(textures->bytes()) / (1 << 20));
}

INSTANTIATE_TEST_SUITE_P(AllThemes, ThemeShots, ::testing::Combine(::testing::Range(1, 12), ::testing::Range(0, 4)));

}  // namespace
}  // namespace game::run_test
