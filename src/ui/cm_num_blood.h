#pragma once
// A row of pips (charges, lives): showing n keeps the first n and spins every other visible pip
// out — it shrinks to a hundredth, fades and turns twice round in 0.3 s, then is reset and hidden.

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace game {

class CMNumBlood : public eng::Node {
 public:
  // `count` pips of `picture`, left to right, `spacing` apart (centre to centre); all shown.
  CMNumBlood(const std::string& picture, int count, double spacing);

  // Shows the first n pips (n is clamped to 0..count); pips beyond n that are shown spin out.
  // A pip that has gone comes back at once, whole, when n reaches it again.
  void setNum(int n);
  int getNum() const { return shown_; }

  const std::vector<eng::Handle<eng::Sprite>>& pips() const { return pips_; }

  static constexpr double kSpinSeconds = 0.3;

 private:
  std::vector<eng::Handle<eng::Sprite>> pips_;
  int shown_ = 0;
};

}  // namespace game
