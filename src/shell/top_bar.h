#pragma once
// The hub scene's shared top bar as its layout exposes it. The layout belongs to the hub and is
// plugged in by a factory; the main scene hosts it, binds its buttons and fills its figures. Any
// part may be missing, and a missing part is skipped.

#include <functional>
#include <memory>

#include "engine/scene/handle.h"
#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_image_font.h"

namespace game {

struct TopBarParts {
  // Laid out in frame coordinates from its lower-left corner.
  std::shared_ptr<eng::Node> root;
  eng::Handle<eng::Button> BackBtn;
  eng::Handle<eng::Node> AddPowerBtn;
  eng::Handle<eng::Node> AddCoinBtn;
  eng::Handle<eng::Node> AddPowerBg;
  eng::Handle<eng::Node> AddCoinBg;
  eng::Handle<eng::Node> AddDiamondBg;
  eng::Handle<CMImageFont> TiliLabel;
  eng::Handle<CMImageFont> CoinLabel;
  eng::Handle<CMImageFont> DiamondLabel;
  eng::Handle<CMImageFont> TiliResumeLabel;
  eng::Handle<eng::Label> TiliMaxLabel;
};

using TopBarFactory = std::function<TopBarParts()>;

}  // namespace game
