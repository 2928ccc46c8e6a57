// The scenery of a run covers the whole display at every window shape: on a display wider than
// the design frame the strips reach its left edge, from the first frame and while they scroll.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "fight/entities/player_roles.h"
#include "run/fight_layer.h"
#include "run/parallax.h"
#include "run/run.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

struct WindowShape {
  int w, h;
  double visibleWidth;  // design units the display shows across
};

class WideScreenRun : public RunTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  // The left and right screen edges of a strip's tiles together.
  std::pair<double, double> span(Strip strip) {
    double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
    for (const auto& handle : fight()->runState()->parallax->tiles(strip)) {
      eng::Node* tile = handle.get();
      if (!tile) continue;
      const double x = fight()->gameBg->convertToNodeSpace(tile->parent()->convertToWorldSpace(tile->position())).x;
      left = std::min(left, x);
      right = std::max(right, x + tile->contentSize().width);
    }
    return {left, right};
  }
};

TEST_P(WideScreenRun, EveryStripCoversTheDisplayFromItsLeftEdge) {
  const WindowShape shape = GetParam();
  window_ = {double(shape.w), double(shape.h)};
  EditorModule m;
  for (int i = 0; i < 60; ++i) m.ground.push_back(flat());
  startRun({{3, m}}, FightArgs{.selectPoint = 2, .GameType = 1});
  startPlay();
  const double visibleLeft = -(shape.visibleWidth - 1280) / 2;
  const double visibleRight = 1280 - visibleLeft;
  const char* names[] = {"far", "middle", "near", "front"};
  // The middle strip needs 640 / 72 s to move one tile's width: sample past that.
  for (int sample = 0; sample < 100; ++sample) {
    for (Strip strip : {Strip::End, Strip::End2, Strip::End3, Strip::Fir}) {
      const auto [left, right] = span(strip);
      ASSERT_LE(left, visibleLeft) << names[static_cast<int>(strip)] << " strip, sample " << sample;
      ASSERT_GE(right, visibleRight) << names[static_cast<int>(strip)] << " strip, sample " << sample;
    }
    if (PlayerRoles* hero = fight()->hero()) hero->HpVal = hero->HpMaxVal;
    d().stepSeconds(0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WideScreenRun,
                         ::testing::Values(WindowShape{1280, 720, 1280}, WindowShape{960, 720, 1280},
                                           WindowShape{1600, 720, 1600}, WindowShape{2340, 1080, 1560}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace game::run_test
