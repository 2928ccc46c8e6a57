// How a run reads. The praise plate: crisp at the size it lands from. The hero (with SHOT set, a
// folder): for a frame of each theme, and for every hero and berserk form, his pixels are found by
// drawing the same frame with and without him, and his mean HSV saturation and his brightness are
// set against the rest of the frame and against what lies behind him; the figures are printed and
// both frames written to $SHOT.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "fight/entities/player_roles.h"
#include "progress/progress.h"
#include "progress/team_logic.h"
#include "run/fight_layer.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

struct Hsv {
  double s = 0, v = 0;
};

Hsv hsv(eng::Color4B c) {
  const double hi = std::max({c.r, c.g, c.b}) / 255.0;
  const double lo = std::min({c.r, c.g, c.b}) / 255.0;
  return {hi > 0 ? (hi - lo) / hi : 0, hi};
}

double luma(eng::Color4B c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0; }

struct Reading {
  int pixels = 0;
  double heroSat = 0;     // mean HSV saturation of the hero's pixels
  double behindSat = 0;   // the same pixels without him
  double restSat = 0;     // mean of the rest of the frame
  double restSatTop = 0;  // the 90th percentile of the rest: the frame's most saturated things
  double contrast = 0;    // mean |luma with - luma without| over his pixels
};

// `with` and `without` are the same frame with and without the hero.
Reading measure(const eng::Image& with, const eng::Image& without) {
  Reading r;
  std::vector<double> rest;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const eng::Color4B a = with.at(x, y), b = without.at(x, y);
      const int diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      if (diff > 24) {
        ++r.pixels;
        r.heroSat += hsv(a).s;
        r.behindSat += hsv(b).s;
        r.contrast += std::abs(luma(a) - luma(b));
      } else {
        rest.push_back(hsv(a).s);
      }
    }
  if (r.pixels > 0) {
    r.heroSat /= r.pixels;
    r.behindSat /= r.pixels;
    r.contrast /= r.pixels;
  }
  if (!rest.empty()) {
    for (double s : rest) r.restSat += s;
    r.restSat /= static_cast<double>(rest.size());
    auto top = rest.begin() + static_cast<std::ptrdiff_t>(rest.size() * 9 / 10);
    std::nth_element(rest.begin(), top, rest.end());
    r.restSatTop = *top;
  }
  return r;
}

ModuleTable readingStage() {
  EditorModule m;
  for (int i = 0; i < 24; ++i) m.ground.push_back({.tp = 1});
  for (double x : {500.0, 1400.0, 2300.0})
    m.elements.push_back({.uTp = ElementKind::Coins, .tp = 1, .offset = {x, -70}});
  return {{3, m}};
}

struct Case {
  int theme;
  int hero;
  bool berserk;
};

std::string name(const Case& c) {
  return "theme" + std::to_string(c.theme) + "-hero" + std::to_string(c.hero) + (c.berserk ? "-berserk" : "");
}

class HeroReading : public RunTest, public ::testing::WithParamInterface<Case> {
 protected:
  Reading read(const Case& c) {
    beforeRun_ = [hero = c.hero](MyApp&) {
      TeamLogic& team = Progress::instance().team();
      team.BuyHero(hero);
      team.upTeam(hero);
    };
    // The second stage of the theme's chapter (the first may open with a story); stages 56 to 60
    // take theme 11.
    const int64_t stage = c.theme < 11 ? (c.theme - 1) * 5 + 2 : 57;
    startRun(readingStage(), FightArgs{.selectPoint = stage, .GameType = 1});
    if (HasFatalFailure() || IsSkipped()) return {};
    startPlay();
    if (HasFatalFailure()) return {};
    PlayerRoles* hero = fight()->hero();
    EXPECT_TRUE(hero);
    if (!hero) return {};
    hero->HpVal = 100;
    if (c.berserk) {
      hero->MpPoint = std::max(hero->MpPoint, 1);
      hero->ChangeArmature();
    }
    d().stepSeconds(1.5);
    hero = fight()->hero();
    const eng::Image with = d().frame();
    hero->setVisible(false);
    const eng::Image without = d().frame();
    hero->setVisible(true);
    if (const char* shot = std::getenv("SHOT")) {
      const std::filesystem::path dir(shot);
      std::filesystem::create_directories(dir);
      with.savePng(dir / (name(c) + ".png"));
      without.savePng(dir / (name(c) + "-behind.png"));
    }
    return measure(with, without);
  }
};

// The figures of every case (a measuring tool: only with SHOT set, since what the hero stands
// against is the backdrops' business as much as his).
TEST_P(HeroReading, TheHeroStandsOut) {
  if (!std::getenv("SHOT")) GTEST_SKIP();
  const Case c = GetParam();
  const Reading r = read(c);
  if (HasFatalFailure() || IsSkipped()) return;
  std::printf("%-22s px %5d  hero sat %.2f  behind %.2f  rest %.2f  rest p90 %.2f  contrast %.2f\n", name(c).c_str(),
              r.pixels, r.heroSat, r.behindSat, r.restSat, r.restSatTop, r.contrast);
  EXPECT_GT(r.pixels, 2500) << "the hero covers too little of the frame";
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (int theme = 1; theme <= 11; ++theme) out.push_back({theme, 1, false});
  for (int hero = 1; hero <= 5; ++hero) {
    if (hero != 1) out.push_back({7, hero, false});
    out.push_back({7, hero, true});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Themes, HeroReading, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string n = name(info.param);
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// The praise plate lands from four times its design size (328 x 84) and must not be a blur there:
// its picture is never magnified more than twice, and it comes home at its design size.
TEST_F(RunTest, ThePraisePlateStartsLargeWithoutMagnifyingItsPictureMoreThanTwice) {
  startRun(readingStage(), FightArgs{.selectPoint = 2, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  startPlay();
  if (HasFatalFailure()) return;
  for (int count : {5, 30, 80}) {
    fight()->PlayCartoonByType(8, count);
    auto* plate = dynamic_cast<eng::Sprite*>(fight()->mapEfRes->children().back().get());
    ASSERT_TRUE(plate) << count;
    EXPECT_NEAR(plate->contentSize().width * plate->scaleX(), 4 * 328, 1) << count;
    EXPECT_NEAR(plate->contentSize().height * plate->scaleY(), 4 * 84, 1) << count;
    EXPECT_LE(plate->scaleX(), 2.0) << count << ": the plate's picture is blown up " << plate->scaleX() << " times";
    if (const char* shot = std::getenv("SHOT")) {
      std::filesystem::create_directories(shot);
      for (int frame : {0, 3, 6}) {
        d().savePng(std::filesystem::path(shot) /
                    ("praise-" + std::to_string(count) + "-" + std::to_string(frame) + ".png"));
        d().step(3);
      }
    }
    d().stepSeconds(0.2);
    EXPECT_NEAR(plate->contentSize().width * plate->scaleX(), 328, 1) << count;
    d().stepSeconds(0.6);
  }
}

// The textures a stage run holds once it runs, and which of the pictures drawn for it are among
// them (a measuring tool: only with SHOT set).
TEST_F(RunTest, TexturesARunHolds) {
  if (!std::getenv("SHOT")) GTEST_SKIP();
  startRun(readingStage(), FightArgs{.selectPoint = 2, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  startPlay();
  if (HasFatalFailure()) return;
  d().stepSeconds(3);
  const eng::TextureCache* textures = eng::TextureCache::current();
  ASSERT_TRUE(textures);
  std::printf("a stage run: %zu textures, %.2f MB\n", textures->count(), double(textures->bytes()) / (1 << 20));
  for (const char* page : {"pic/Ui/FightHud.png", "pic/Ui/FightPraise.png", "pic/FightView/Maps/FightView0.png",
                           "pic/Animation/EnemyBoss/deshibie3.png", "pic/Animation/EnemyBoss/zhuojiuyin.png",
                           "pic/Animation/Player/pangzi.png"})
    std::printf("  %-40s %s\n", page, textures->held(page) ? "held" : "not held");
}

}  // namespace
}  // namespace game::run_test
