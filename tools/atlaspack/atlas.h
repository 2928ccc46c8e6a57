#pragma once
// Turns a set of named pictures into one atlas page and its description.

#include <string>
#include <string_view>
#include <vector>

#include "image.h"

namespace atlas {

// The largest page a device is sure to take as one texture.
inline constexpr int kMaxPageSide = 2048;

struct FrameSource {
  std::string name;    // as the game asks for it, without the leading '#'
  std::string origin;  // the file it came from, for messages
  Image image;
};

struct PackedFrame {
  std::string name;
  Box packed;     // the trimmed picture's place on the page
  int trimX = 0;  // where that rectangle's top-left lies inside the untrimmed picture
  int trimY = 0;
  int sourceW = 0;  // the untrimmed size
  int sourceH = 0;
};

struct Atlas {
  Image page;
  std::vector<PackedFrame> frames;  // sorted by name
};

// Frames are trimmed to their visible part; picture files that the game names by file are packed
// whole, since callers cut them in their own pixels.
enum class Trim { Visible, None };

// Packs the pictures all on one page of at most maxSide x maxSide. Throws BuildError naming the
// atlas and frame on any fault.
Atlas buildAtlas(std::string_view atlasName, std::vector<FrameSource> sources, int maxSide = kMaxPageSide,
                 Trim trim = Trim::Visible);

// The JSON the game's frame cache reads; imageFile is the page's file name beside it. An atlas
// `onDemand` has its page read only when one of its frames is first shown.
std::string describeAtlas(const Atlas& atlas, std::string_view imageFile, bool onDemand = false);

}  // namespace atlas
