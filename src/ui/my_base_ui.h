#pragma once
// The base of every layout class. A layout's constructor builds nothing; its initUI builds the
// widgets as children and keeps those the screen needs in public fields named for their roles
// (ViewBg, ShowText, BackBtn, ...), which the screen binds to its handlers and fills.

#include "engine/scene/node.h"

namespace game {

class MyBaseUI : public eng::Node {
 public:
  MyBaseUI() = default;
};

}  // namespace game
