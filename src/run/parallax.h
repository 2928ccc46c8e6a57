#pragma once
// The five scenery strips behind and before the playfield: tiles built from the run's theme, laid
// side by side with a pixel of overlap, drifting at their fractions of the map speed, and
// recycled to the front once they have left on the left.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "run/map_scroll.h"
#include "stage/fight_themes.h"

namespace eng {
class Random;
}

namespace game {

enum class Strip { End = 0, End2 = 1, End3 = 2, Fir = 3, Fir2 = 4 };

class Parallax {
 public:
  static constexpr double kLeaveX = -56;  // a tile whose right side is here or further left has left
  // The left edge of what the display shows, in the playfield's coordinates: 0 where the display
  // is as wide as the design frame or narrower, less on a wider one (a 20:9 phone). The strips
  // start there and their tiles leave that far further left, so no bare strip shows at the left.
  static double visibleLeft();
  static constexpr std::array<int, 5> kTileCounts{3, 4, 5, 6, 6};
  // The strips' shares of the map speed; the far strip stands still.
  static constexpr std::array<double, 5> kSpeedShare{0, 0.1, 0.2, 0.33, 0.33};

  // `theme` answers the theme to draw from now (the side map's while the treasure map plays).
  Parallax(std::array<eng::Handle<eng::Node>, 5> strips, std::function<const FightTheme&()> theme, eng::Random& random);

  // Empties the strips and lays their first tiles.
  void CreateBgFgView();
  // Takes the tiles that have left and lays them again at the front, strip by strip.
  void recycle();
  void recycle(Strip strip);
  // Lays everything afresh (a new theme, or a change of map).
  void removeAllView();
  // The four moving strips at their shares of speed value v.
  void setSpeed(double v);
  void stop();

  const std::vector<eng::Handle<eng::Node>>& tiles(Strip strip) const { return strips_[index(strip)].tiles; }
  eng::Vec2 cursor(Strip strip) const { return strips_[index(strip)].cursor; }
  ScrollLayer& layer(Strip strip) { return strips_[index(strip)].layer; }

 private:
  struct StripState {
    ScrollLayer layer;
    std::vector<eng::Handle<eng::Node>> tiles;
    eng::Vec2 cursor;
  };
  static size_t index(Strip s) { return static_cast<size_t>(s); }
  std::shared_ptr<eng::Node> makeTile(Strip strip) const;
  // Puts a tile (new or taken back) at the strip's cursor and moves the cursor on.
  void lay(Strip strip, std::shared_ptr<eng::Node> tile);
  void decorate(Strip strip, eng::Node& tile);

  std::array<StripState, 5> strips_;
  std::function<const FightTheme&()> theme_;
  eng::Random& random_;
};

}  // namespace game
