// The story dialogs on a stand-in fight screen with the shipped stage and story tables: who
// speaks, how a line is typed, what a tap does, and that the end call runs exactly once.

#include "run/plot_player.h"

#include <gtest/gtest.h>

#include "engine/text/label.h"
#include "progress/copy_map_logic.h"
#include "run/results_host.h"

namespace game::run_test {
namespace {

TEST(PlotTextTest, TheTypewriterAdvancesOneCodePointATick) {
  // "a", "·" (2 bytes), "中" (3), "😀" (4), "b".
  const std::string line =
      "a\xC2\xB7\xE4\xB8\xAD\xF0\x9F\x98\x80"
      "b";
  std::vector<size_t> lengths;
  // Each returned length is fed back as the next start, so the lengths are running byte offsets:
  // 1, 1 + 2 = 3, 3 + 3 = 6, 6 + 4 = 10, 10 + 1 = 11. A result that did not grow would keep this
  // loop going forever.
  for (size_t n = 0; n < line.size();) lengths.push_back(n = nextTypedLength(line, n));
  EXPECT_EQ(lengths, (std::vector<size_t>{1, 3, 6, 10, 11}));
  // At the end of a line, and in an empty one, the length stays where it is.
  EXPECT_EQ(nextTypedLength(line, line.size()), line.size());
  EXPECT_EQ(nextTypedLength("", 0), 0u);
  // Both # marks take the name, not just the first.
  EXPECT_EQ(plotLineText("#，跟上！#", "虎哥"), "虎哥，跟上！虎哥");
}

TEST(PlotTextTest, HeroLinesResolveWithoutWrapping) {
  struct Case {
    int64_t role, selected;
    int hero;
  };
  // The role is added to the selected hero, and a sum up to 5 is the hero. A larger sum gives hero
  // 1 instead of wrapping: 4 + 5 = 9 would wrap to 4, but gives 1.
  const Case cases[] = {{0, 3, 3}, {1, 3, 4}, {2, 3, 5}, {3, 3, 1}, {4, 1, 5}, {1, 5, 1}, {4, 5, 1}, {9, 2, 1}};
  for (const Case& c : cases) EXPECT_EQ(plotHeroIndex(c.role, c.selected), c.hero) << c.role << " " << c.selected;
}

class PlotPlayerTest : public ResultsHostTest {
 protected:
  // A second call repoints plot, so shownText reads the player made last, while the earlier one
  // stays on the layer.
  PlotPlayer& make(int64_t stage) {
    auto p = eng::Node::create<PlotPlayer>(
        PlotPlayerNodes{.screen = host().handle<eng::Node>(), .hudRoot = host().UIBg}, stage);
    host().PlotBg->addChild(p);
    plot = p;
    return *p;
  }
  std::function<void()> counting() {
    return [this] { ++ends; };
  }
  std::string shownText() { return plot->lineLabel ? plot->lineLabel->text() : ""; }
  // Near the middle of the screen, well away from the skip button at (1200, 70).
  void tap() { d().tap({640, 400}); }

  eng::Handle<PlotPlayer> plot;
  int ends = 0;
};

TEST_F(PlotPlayerTest, ActorsKeysHeightsAndNames) {
  start();
  PlotRow row;
  row.plot_role_type = 2;
  row.plot_role = 100004;
  const PlotActorSpec boss4 = resolvePlotActor(row, PlotKind::Opening, 1);
  row.plot_role = 100003;
  const PlotActorSpec boss3 = resolvePlotActor(row, PlotKind::Closing, 1);
  EXPECT_EQ(boss4.armature, boss3.armature);
  EXPECT_EQ(boss4.scale, 2);
  EXPECT_EQ(boss3.y, boss4.y + 10);
  // A boss key is 200000 plus the role, here 300003, which keeps it apart from the hero keys that
  // start at 100000.
  EXPECT_EQ(boss3.key, 200000 + 100003);

  row = PlotRow{};  // a hero line, role 1003: hero 1
  row.plot_role_type = 1;
  row.plot_role = 1;
  const PlotActorSpec hero = resolvePlotActor(row, PlotKind::Opening, 1);
  // Role 1 with hero 1 selected gives 1 + 1 = 2, and the key below is built from that index:
  // 100000 + 2.
  EXPECT_EQ(hero.heroIndex, 2);
  EXPECT_EQ(hero.key, 100002);
  EXPECT_EQ(hero.y, 230 - 15);
  EXPECT_EQ(hero.name, "小Q");
}

TEST_F(PlotPlayerTest, LinesAreTypedCompletedByATapAndDismissedByTheNext) {
  start();
  PlotPlayer& p = make(1);
  p.InitPlot(PlotKind::Opening, counting());
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FALSE(host().UIBg->isVisible());
  // The first actor walks in for 1 s; then its first character shows at once.
  d().stepSeconds(1.05);
  const PlotRow* first = getData<PlotRow>(101);
  ASSERT_TRUE(first);
  const std::string full = first->plot_description;
  // An empty text is a prefix of anything, so without this check the comparison below would prove
  // nothing.
  ASSERT_FALSE(shownText().empty());
  EXPECT_EQ(full.compare(0, shownText().size(), shownText()), 0);
  const size_t early = shownText().size();
  d().stepSeconds(0.1);
  EXPECT_GT(shownText().size(), early);
  EXPECT_EQ(shownText().size() % 3, 0u) << "whole CJK characters only";

  tap();
  d().stepSeconds(0.1);
  EXPECT_EQ(shownText(), full);
  EXPECT_EQ(p.plotReadInd, 2u);
  // The first tap only completed the line on show. This one dismisses it, which moves the index
  // from 2 to 3.
  tap();
  EXPECT_EQ(p.plotReadInd, 3u);
  EXPECT_EQ(ends, 0);
}

TEST_F(PlotPlayerTest, ASkipEndsTheOpeningPlotOnceAndClearsThePlotLayer) {
  start();
  PlotPlayer& p = make(1);
  p.InitPlot(PlotKind::Opening, counting());
  d().stepSeconds(1.2);
  ASSERT_TRUE(p.PlotSkipBtn->isVisible());
  d().tap({1200, 70});
  // A tap on the line right after the skip changes nothing.
  tap();
  d().stepSeconds(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.children().empty());
  EXPECT_TRUE(p.PlotRoles.empty());
  // Three more seconds show that nothing left over from the plot runs the end call again.
  d().stepSeconds(3);
  EXPECT_EQ(ends, 1);
}

TEST_F(PlotPlayerTest, ATappedThroughClosingPlotLeavesTheScreenBlackThenEnds) {
  start();
  PlotPlayer& p = make(5);
  p.InitPlot(PlotKind::Closing, counting());
  ASSERT_TRUE(p.isPlaying());
  const size_t lines = p.plotData.size();
  ASSERT_GT(lines, 0u);
  // The cap of 200 rounds, 100 s of play, makes a plot that hangs fail the test rather than block
  // it.
  for (int i = 0; i < 200 && p.isPlaying(); ++i) {
    tap();
    d().stepSeconds(0.5);
  }
  EXPECT_FALSE(p.isPlaying());
  d().stepSeconds(1.1);
  EXPECT_EQ(ends, 1);
  // Both bars met in the middle and stay.
  ASSERT_TRUE(p.showBg1 && p.showBg2);
  // The bars have moved 390 in from 720 on either side, to -330 and 330. That is 30 more than half
  // of 720.
  EXPECT_DOUBLE_EQ(p.showBg1->position().y, -720 + 390);
  EXPECT_DOUBLE_EQ(p.showBg2->position().y, 720 - 390);
}

TEST_F(PlotPlayerTest, AClearedStageOrOneWithoutAStoryPlaysNone) {
  start();
  // The list is shared by the whole process and changed in place. Its first entry belongs to stage
  // 1.
  CopyMapLogic::getInstance().getCopyPointList() = {1, 0};
  PlotPlayer& cleared = make(1);
  cleared.InitPlot(PlotKind::Opening, counting());
  EXPECT_FALSE(cleared.isPlaying());
  // For a cleared stage the end call comes on a later frame, not inside InitPlot, so callers have
  // to cope with both timings.
  EXPECT_EQ(ends, 0);
  d().step(2);
  EXPECT_EQ(ends, 1);

  // Stage 2 has no opening story: the end call runs at once.
  PlotPlayer& plain = make(2);
  plain.InitPlot(PlotKind::Opening, counting());
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(plain.isPlaying());
  EXPECT_TRUE(host().UIBg->isVisible());
}

}  // namespace
}  // namespace game::run_test
