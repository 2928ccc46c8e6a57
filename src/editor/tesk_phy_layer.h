#pragma once
// A test screen that drifts a long row of one map sprite to the left for ever, 600 px a second.

#include "engine/render/color_layer.h"
#include "engine/scene/handle.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class TeskPhyLayer : public Screen {
 public:
  explicit TeskPhyLayer(const ScreenArg& arg = {});
  void onEnter() override;

  eng::Handle<eng::Node> moveNode;
  eng::Handle<eng::Node> moveNode2;

 private:
  void buildRow();
  bool built_ = false;
};

}  // namespace game
