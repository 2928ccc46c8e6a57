#pragma once
// The visual themes of a run `Fight_MapInfo`: the pictures of the ground pieces, the strips under
// them, the decorations, and the tiles of the five scenery layers; and which theme a run takes.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/platform/random.h"
#include "ui/sprite_spec.h"

namespace game {

// `bg` the surface, `lSide` and `rSide` the edge pictures, `dSide` a piece with both edges.
struct GroundPictures {
  std::string bg, lSide, rSide, dSide;
};

// Decorations: a random one on about one piece in five. `posY` is not read.
struct UnitDecorations {
  double posY = 0;
  std::vector<std::string> p;
};

// A tile description of a scenery layer; front layers raise it by `posY`.
struct SceneryTiles {
  TileSpec tile;
  double posY = 0;
};

struct FrontViewPic {
  SceneryTiles f1, f2;
};

struct BackViewPic {
  SceneryTiles bg1, bg2, bg3;
  eng::Vec2 bg1Offset, bg2Offset, bg3Offset;
};

// Buildings scattered on the back layers' tiles; every shipped list is empty.
struct BackViewBuild {
  std::array<std::vector<std::string>, 3> lists;
  std::array<bool, 3> tp{};
  std::array<int, 3> rdNum{};
};

struct FightTheme {
  std::vector<GroundPictures> Fight_MapUnit_Pic;    // by a ground record's `picInd`, from 1
  std::vector<GroundPictures> Fight_MapUpUnit_Pic;  // the upper ledge of two-level ground
  std::vector<std::string> Fight_MapDownUnit_Pic;   // the strip under a piece, one picked at random
  std::vector<double> Fight_MapDownUnit_PosY;       // shifts of the strip by picture; no theme has them
  UnitDecorations Fight_MapUnitView_Pic;
  FrontViewPic Fight_FrontView_Pic;
  BackViewPic Fight_BackView_Pic;
  BackViewBuild Fight_BackView_Build;
  std::string Fight_EndBuild_Pic;  // not read: the finish arch has one picture of its own
};

// Themes 1 to 12 and 100 (the side maps).
const std::map<int, FightTheme>& Fight_MapInfo();

// A copy of the theme `number`; a number without a theme gives theme 1.
FightTheme fightTheme(int number);

inline constexpr int kSideMapTheme = 100;

// The theme of a run: the chapter for stages 1 to 55, theme 11 for 56 to 60, theme 1 for runs of
// GameType 0 and any other key; an endless run draws 1 to 6.
int themeOfRun(int64_t selectPoint, int64_t gameType, eng::Random& random);

// A new theme for the endless run after a side map.
int drawEndlessTheme(eng::Random& random);

}  // namespace game
