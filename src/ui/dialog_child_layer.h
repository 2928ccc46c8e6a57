#pragma once
// The game's one general modal dialog: a dimmed background, a panel with a line of text and up to
// three buttons. The caller shows the buttons it needs (LeftBtn confirms, RightBtn cancels, MidBtn
// alone for a message), binds them, sets the text or adds its own nodes to the panel, and adds the
// dialog over the running scene at z 100. It never closes by itself.

#include <memory>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_mask.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class DialogChildLayer : public MyBaseUI {
 public:
  DialogChildLayer() = default;

  // Builds the mask, the panel and its text and buttons, all visible.
  void initUI();
  // Stops the dialog's actions and removes it.
  void clickClose();

  void onEnter() override;

  eng::Handle<CMMask> mask;
  eng::Handle<MyImage> ViewBg;
  eng::Handle<eng::Label> ShowText;
  eng::Handle<eng::Button> MidBtn;
  eng::Handle<eng::Button> LeftBtn;
  eng::Handle<eng::Button> RightBtn;

 private:
  bool entered_ = false;
};

// A push button built the layouts' way: normal and pressed pictures, an empty white title of size
// 14, and its caption picture as a MyImage at its centre.
std::shared_ptr<eng::Button> makeLayoutButton(const char* normal, const char* pressed, const char* caption);

}  // namespace game
