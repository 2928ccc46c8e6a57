#pragma once
// The download screen: the loading background, a bar standing at one half and an empty label.
// It has no behaviour of its own; nothing in the game opens it.

#include "engine/text/label.h"
#include "shell/screen.h"
#include "shell/screen_args.h"
#include "ui/cm_blood.h"

namespace game {

class DownLoadingLayer : public Screen {
 public:
  explicit DownLoadingLayer(const ScreenArg& arg);

  eng::Handle<CMBlood> progress;
  eng::Handle<eng::Label> label;
};

}  // namespace game
