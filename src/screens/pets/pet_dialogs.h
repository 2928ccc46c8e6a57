#pragma once
// The pet screen's two confirms, each over a dark mask on the common panel with a cancel button
// that closes it: a paid draw for 20 diamonds, and summoning a pet not owned for fragments.

#include <cstdint>
#include <memory>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_image_font.h"
#include "ui/cm_mask.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// What both confirms share: the mask, the panel, the cancel button and the entrance.
class PetConfirmBase : public MyBaseUI {
 public:
  void onEnter() override;
  void ClickCancel();

  eng::Handle<CMMask> mask;
  eng::Handle<MyImage> ViewBg;

 protected:
  // Builds the mask, the panel and the cancel button.
  void initFrame();

 private:
  bool entered_ = false;
};

class PetDrawChildLayer : public PetConfirmBase {
 public:
  void initUI();
  eng::Handle<eng::Button> btnDrawOK;
};

class PetSummonChildLayer : public PetConfirmBase {
 public:
  void initUI(int64_t pet);
  eng::Handle<eng::Button> btnSummon;
  eng::Handle<eng::Label> PetName;
  eng::Handle<CMImageFont> btnSummonNeedNum;
  eng::Handle<eng::Label> labSummonNeedNum;
};

}  // namespace game
