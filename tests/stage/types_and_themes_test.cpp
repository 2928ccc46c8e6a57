// How raw kind numbers select classes, the scroll rule, and the themes of a run.

#include <gtest/gtest.h>

#include <set>

#include "stage/fight_themes.h"
#include "stage/tuning.h"
#include "stage/type_tables.h"

namespace game {
namespace {

TEST(TypeTables, UnknownNumbersFallBackAsTheFactoriesDo) {
  // Besides numbers outside the range this covers the gap from 6 to 8, which falls back to Flat
  // although 9 is a type again.
  for (int tp : {0, 6, 7, 8, 12, -1}) EXPECT_EQ(groundTypeOf(tp), FightMapTypeData::Flat) << tp;
  EXPECT_EQ(groundTypeOf(5), FightMapTypeData::TwoLand);
  EXPECT_EQ(groundTypeOf(9), FightMapTypeData::Precious);

  // Machines have no fallback type, so callers must handle an empty result, unlike with ground and
  // traps.
  EXPECT_EQ(machineTypeOf(3), std::nullopt);
  EXPECT_EQ(machineTypeOf(0), std::nullopt);
  EXPECT_EQ(machineTypeOf(99), FightMachinesTypeData::Guid);

  for (int tp : {0, 11, -4}) EXPECT_EQ(trapClassOf(tp), FightPitfallsTypeData::Prick) << tp;
  EXPECT_EQ(trapClassOf(10), FightPitfallsTypeData::GuDing);
}

TEST(Tuning, TheRunLayerScrollsSevenHundredTwentyUnitsASecond) {
  EXPECT_DOUBLE_EQ(scrollPerSecond(GuanKaBaseSet::FightPlayerVelocity, GuanKaBaseSet::FightRunViewSpeed.x), -720);
  // Velocity and the last factor both multiply the speed: -720 * 3 * 1.5 = -3240. The sign stays
  // negative.
  EXPECT_DOUBLE_EQ(scrollPerSecond(GuanKaBaseSet::FightPlayerVelocity * 3, GuanKaBaseSet::FightRunViewSpeed.x, 1.5),
                   -3240);
}

TEST(Themes, EachRunTakesItsChapterTheme) {
  eng::Random random(7);
  EXPECT_EQ(themeOfRun(58, 1, random), 11);
  EXPECT_EQ(themeOfRun(55, 1, random), 11);
  EXPECT_EQ(themeOfRun(6, 1, random), 2);
  EXPECT_EQ(themeOfRun(1, 1, random), 1);
  EXPECT_EQ(themeOfRun(0, 0, random), 1);
  EXPECT_EQ(themeOfRun(1000000, 0, random), 1);
  // Key 30 is a listed stage, but run kind 0 gives theme 1 whatever the key is.
  EXPECT_EQ(themeOfRun(30, 0, random), 1);  // a tutorial run of any key
  EXPECT_EQ(themeOfRun(1001, 1, random), 1);
  std::set<int> endless;
  // The seed is fixed, so the 200 draws repeat exactly. Comparing sets shows that all six themes
  // come up and that none from 7 on does.
  for (int i = 0; i < 200; ++i) endless.insert(themeOfRun(100001, 2, random));
  EXPECT_EQ(endless, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Themes, AreCopiesAndAMissingNumberGivesThemeOne) {
  FightTheme copy = fightTheme(3);
  // Clears the caller's copy. If fightTheme handed out shared data, the next call would find no
  // ground picture.
  copy.Fight_MapUnit_Pic.clear();
  EXPECT_EQ(fightTheme(3).Fight_MapUnit_Pic.size(), 1u);
  // There is no theme 13, so the pictures are those of theme 1.
  EXPECT_EQ(fightTheme(13).Fight_MapUnit_Pic[0].bg, "#bj1/ground1-2.png");
  EXPECT_EQ(fightTheme(kSideMapTheme).Fight_MapUnit_Pic[0].bg, "#bj11/ground11-2.png");
  // Theme 12 uses the same decorations as theme 11, which is why the picture count below stops at
  // 11.
  EXPECT_EQ(fightTheme(12).Fight_MapUnitView_Pic.p, fightTheme(11).Fight_MapUnitView_Pic.p);
  EXPECT_EQ(fightTheme(9).Fight_MapUnit_Pic[0].dSide, "#bj9/dimian9-4.png");
}

TEST(Themes, TheSecondFrontLayerHasNoPicture) {
  for (const auto& [n, theme] : Fight_MapInfo()) {
    const TileSpec& f2 = theme.Fight_FrontView_Pic.f2.tile;
    const auto* pictures = std::get_if<std::vector<std::string>>(&f2.p);
    // The picture is either one name or a list of names. get_if gives null for the other form, so
    // this must be checked before the list is read.
    ASSERT_TRUE(pictures) << n;
    EXPECT_TRUE(pictures->empty()) << n;
    // The layer keeps its tile count and width even without a picture.
    EXPECT_EQ(f2.n, 1);
    EXPECT_EQ(f2.w, 638);
  }
}

// Eleven themes of four ground pictures, two strips and four scenery tiles, and 26 decorations.
TEST(Themes, NameEveryPictureOfTheElevenThemesOnce) {
  std::set<std::string> pictures;
  size_t named = 0;
  // The set drops repeated names while the counter does not, so the two differ as soon as a
  // picture is used twice.
  auto add = [&](const std::string& name) {
    pictures.insert(name);
    ++named;
  };
  auto tile = [&](const SceneryTiles& t) {
    // A tile that holds a list adds nothing here, so turning one of the four scenery tiles into a
    // list makes the total too small.
    if (const auto* p = std::get_if<std::string>(&t.tile.p)) add(*p);
  };
  for (int n = 1; n <= 11; ++n) {
    const FightTheme& t = Fight_MapInfo().at(n);
    const GroundPictures& g = t.Fight_MapUnit_Pic.at(0);
    for (const std::string* p : {&g.bg, &g.lSide, &g.rSide, &g.dSide}) add(*p);
    for (const auto& p : t.Fight_MapDownUnit_Pic) add(p);
    for (const auto& p : t.Fight_MapUnitView_Pic.p) add(p);
    tile(t.Fight_BackView_Pic.bg1);
    tile(t.Fight_BackView_Pic.bg2);
    tile(t.Fight_BackView_Pic.bg3);
    tile(t.Fight_FrontView_Pic.f1);
  }
  // Ten fixed pictures for each theme make 110, and the 26 decorations, spread unevenly over the
  // themes, bring it to 136.
  EXPECT_EQ(named, 11u * (4 + 2 + 4) + 26);
  EXPECT_EQ(pictures.size(), named);
  EXPECT_TRUE(pictures.count("FightView/Maps/beijing6-5.png"));
  EXPECT_TRUE(pictures.count("#bj4/Bone4-3.png"));
}

}  // namespace
}  // namespace game
