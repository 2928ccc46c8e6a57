#pragma once
// A frame animation as data: the frames and how long each shows.

#include <vector>

#include "engine/render/texture.h"

namespace eng {

// Sprite frames shown in turn, each for the same delay, `loops` times over. At its end the
// sprite keeps the last frame, or gets back the frame it had before when `restoreOriginalFrame`.
struct Animation {
  std::vector<SpriteFrame> frames;
  double delayPerFrame = 0;
  int loops = 1;
  bool restoreOriginalFrame = false;

  double duration() const { return static_cast<double>(frames.size()) * delayPerFrame * (loops < 1 ? 1 : loops); }
};

}  // namespace eng
