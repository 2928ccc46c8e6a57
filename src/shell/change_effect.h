#pragma once
// How the hub scene changes its frame when a screen opens: the old frame turns away or slides
// out, the new one comes in, and the callback runs midway.

#include <functional>

namespace game {

struct ChangeEffect {
  int efInd = 0;  // 1 turn about the vertical axis, 2 slide in from the right, 3 from the left
  int bgInd = 1;  // the frame image 1 to 5
  std::function<void()> callBack;
  bool publicShow = true;  // false keeps the top bar hidden afterwards
};

}  // namespace game
