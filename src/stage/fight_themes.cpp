/*
 * Builds the table of run themes once and picks the theme number for a run. Every theme comes from
 * one builder that derives its picture names from the theme number and takes the differences from
 * a small description. Lookups share the one table, and a number it lacks falls back to theme 1.
 * Choosing a number is separate from looking it up, and only endless runs use the random source.
 */
#include "stage/fight_themes.h"

#include <initializer_list>
#include <string_view>

namespace game {
namespace {

// What sets one theme apart; a field left out keeps its default here. The decorations list and the
// string views do not own their data, so a ThemeLook is meant to live no longer than the makeTheme
// call it is written in.
struct ThemeLook {
  std::initializer_list<std::string_view> decorations;
  double decorationPosY = -30;
  std::string_view frontPicture;  // empty: the theme's own "-4" picture
  double frontGap = 1024;
  double frontPosY = -100;
  eng::Vec2 bg1Offset, bg2Offset;
  std::string_view arch = "#bj2/tieqiao2.png";
};

TileSpec tiles(std::string picture, double gap) { return {.p = std::move(picture), .n = 1, .d = gap}; }

FightTheme makeTheme(int i, const ThemeLook& look) {
  const std::string n = std::to_string(i);
  const std::string folder = "#bj" + n + "/";
  // Theme 9 has its own stem: its surface is "#bj9/dimian9-2.png", where theme 2 has
  // "#bj2/ground2-2.png".
  const std::string stem = folder + (i == 9 ? "dimian9" : "ground" + n);
  // The suffixes run from left to right, so the surface is "-2" and lies between the left edge
  // "-1" and the right edge "-3".
  const GroundPictures ground{
      .bg = stem + "-2.png", .lSide = stem + "-1.png", .rSide = stem + "-3.png", .dSide = stem + "-4.png"};
  const std::string maps = "FightView/Maps/beijing" + n;

  FightTheme t;
  // Both levels of the ground use the same single picture set, so 1 is the only picture index that
  // a theme fills.
  t.Fight_MapUnit_Pic = {ground};
  t.Fight_MapUpUnit_Pic = {ground};
  t.Fight_MapDownUnit_Pic = {folder + "lumianBJ" + n + "-1.png", folder + "lumianBJ" + n + "-2.png"};
  t.Fight_MapUnitView_Pic.posY = look.decorationPosY;
  for (std::string_view d : look.decorations) t.Fight_MapUnitView_Pic.p.push_back(folder + std::string(d) + ".png");
  // Theme 6 is the one that names its own front picture; the others get "-4", for theme 3
  // "FightView/Maps/beijing3-4.png".
  const std::string front = look.frontPicture.empty() ? maps + "-4.png" : std::string(look.frontPicture);
  t.Fight_FrontView_Pic.f1 = {.tile = tiles(front, look.frontGap), .posY = look.frontPosY};
  // The second front layer has an empty picture list in every theme.
  t.Fight_FrontView_Pic.f2 = {.tile = {.p = std::vector<std::string>{}, .n = 1, .w = 638}};
  t.Fight_BackView_Pic.bg1 = {.tile = tiles(maps + "-1.jpg", -1)};
  t.Fight_BackView_Pic.bg2 = {.tile = tiles(maps + "-2.png", -1)};
  t.Fight_BackView_Pic.bg3 = {.tile = tiles(maps + "-3.png", -1)};
  t.Fight_BackView_Pic.bg1Offset = look.bg1Offset;
  t.Fight_BackView_Pic.bg2Offset = look.bg2Offset;
  t.Fight_BackView_Build = {.tp = {false, true, false}, .rdNum = {1, 1, 1}};
  t.Fight_EndBuild_Pic = std::string(look.arch);
  return t;
}

std::map<int, FightTheme> buildThemes() {
  std::map<int, FightTheme> themes;
  themes[1] = makeTheme(1, {.decorations = {"cao1-1", "cao1-2"},
                            .decorationPosY = 0,
                            .bg1Offset = {0, 170},
                            .bg2Offset = {0, 220},
                            .arch = "#bj1/tieqiao1.png"});
  themes[2] = makeTheme(2, {.decorations = {"cao2-1", "cao2-2"}});
  themes[3] = makeTheme(3, {.decorations = {"cao3-1", "cao3-2"}, .bg1Offset = {0, 230}, .bg2Offset = {0, 270}});
  themes[4] = makeTheme(
      4,
      {.decorations = {"Bone4-1", "Bone4-2", "Bone4-3", "cao4-1", "cao4-2"}, .frontPosY = -200, .bg1Offset = {0, 200}});
  themes[5] = makeTheme(5, {.decorations = {"cao5-1", "cao5-2", "cao5-3"}});
  themes[6] = makeTheme(6, {.decorations = {"cao6-1", "cao6-2"},
                            .frontPicture = "FightView/Maps/beijing6-5.png",
                            .frontGap = 1280,
                            .bg1Offset = {0, 250}});
  themes[7] = makeTheme(7, {.decorations = {"grass7-1", "grass7-2"}, .bg1Offset = {0, 270}, .bg2Offset = {0, 240}});
  themes[8] = makeTheme(
      8,
      {.decorations = {"cao8-1", "cao8-2"}, .bg1Offset = {0, 470}, .bg2Offset = {0, 440}, .arch = "#bj8/tieqiao8.png"});
  themes[9] = makeTheme(9, {.decorations = {"liefeng9-1", "liefeng9-2"}, .bg1Offset = {0, 120}, .bg2Offset = {0, 190}});
  themes[10] = makeTheme(10, {.decorations = {"grass10-1", "grass10-2"}, .bg1Offset = {0, 220}, .bg2Offset = {0, 140}});
  themes[11] = makeTheme(11, {.decorations = {"cao11-1", "cao11-2"}, .bg1Offset = {0, 220}, .bg2Offset = {0, 250}});
  // Themes 12 and 100 are copies, so theme 11 must be complete before these lines; operator[]
  // would otherwise insert an empty theme and copy that.
  themes[12] = themes[11];
  themes[kSideMapTheme] = themes[11];
  return themes;
}

}  // namespace

const std::map<int, FightTheme>& Fight_MapInfo() {
  // Built on the first call and kept until the program ends, so references into it stay valid.
  static const std::map<int, FightTheme> themes = buildThemes();
  return themes;
}

FightTheme fightTheme(int number) {
  const auto& themes = Fight_MapInfo();
  auto it = themes.find(number);
  // The fallback uses at(), which throws if theme 1 is ever taken out of the table.
  return it != themes.end() ? it->second : themes.at(1);
}

int themeOfRun(int64_t selectPoint, int64_t gameType, eng::Random& random) {
  // The game type is tested before the stage number, so for types 0 and 2 selectPoint has no
  // effect.
  if (gameType == 0) return 1;
  if (gameType == 2) return drawEndlessTheme(random);
  // Five stages share a theme: stage 5 gives (5 - 1) / 5 + 1 = 1, stage 6 gives 2 and stage 55
  // gives 11.
  if (selectPoint >= 1 && selectPoint <= 55) return static_cast<int>((selectPoint - 1) / 5 + 1);
  // The formula above would give 12 here; these stages stay on 11.
  if (selectPoint >= 56 && selectPoint <= 60) return 11;
  return 1;
}

int drawEndlessTheme(eng::Random& random) { return static_cast<int>(random.range(1, 6)); }

}  // namespace game
