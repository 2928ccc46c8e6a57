#pragma once
// The short descriptions from which screens, widgets and the fight's pieces make their sprites:
// a picture name, a strip of tiles, or a base with an overlay.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

// A strip of equal tiles laid from one picture, as the stage backgrounds describe them.
struct TileSpec {
  // A picture name, or several of which one, picked at random, makes the first tile.
  std::variant<std::string, std::vector<std::string>> p;
  std::optional<int> n;     // the number of tiles; without it nothing is made
  int f = 1;                // 1 lays the tiles left to right, anything else bottom to top
  double d = 0;             // the gap between tiles, negative to overlap
  std::optional<double> w;  // the width given to a left-to-right strip instead of its own
  std::optional<double> h;  // the height given to a bottom-to-top strip instead of its own
};

// Nothing, a picture name ("#frame" or a file), a tiling description, or a list: one entry stands for
// itself, two or more make the first a base with the second centred on it:
//   ZKcreateSprite(SpriteSpec::List{"Ui/frame.png", "#Icon/coin.png"})
struct SpriteSpec {
  using List = std::vector<SpriteSpec>;
  std::variant<std::monostate, std::string, TileSpec, List> value;

  SpriteSpec() = default;
  SpriteSpec(const char* name) : value(std::string(name)) {}
  SpriteSpec(std::string name) : value(std::move(name)) {}
  SpriteSpec(TileSpec tiles) : value(std::move(tiles)) {}
  SpriteSpec(List list) : value(std::move(list)) {}
};

}  // namespace game
