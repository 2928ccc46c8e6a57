/*
 * Builds the waiting overlay and the one-button message box as nodes that the caller still has to
 * add to a scene.
 */
#include "shell/net_boxes.h"

#include "engine/text/label.h"
#include "ui/cm_mask.h"
#include "ui/dialog_child_layer.h"
#include "ui/effects.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {

std::shared_ptr<eng::Node> makeWaitOverlay() {
  auto layer = eng::Node::create();
  layer->addChild(eng::Node::create<CMMask>(MaskOptions{.opacity = 180, .haveBg = true}));
  auto spinner = ZKcreateSprite("SH_zz_loding.png");
  spinner->setPosition(640, 360);
  // Order 1 keeps the spinner above the mask, which is added at the default order.
  layer->addChild(spinner, 1);
  playRotationEffect(spinner.get(), 3);
  return layer;
}

std::shared_ptr<eng::Node> makeNetMessageBox(std::string_view title, std::string_view text,
                                             std::function<void()> onButton) {
  auto box = eng::Node::create<DialogChildLayer>();
  // The parts used below are looked up after initUI, and one that is missing is skipped while the
  // box is still returned.
  box->initUI();
  // Hiding both side buttons leaves the middle one as the single choice.
  if (auto* b = box->LeftBtn.get()) b->setVisible(false);
  if (auto* b = box->RightBtn.get()) b->setVisible(false);
  if (auto* label = box->ShowText.get()) {
    label->setText(text);
    label->setAlignment(eng::TextAlign::Center, eng::TextVAlign::Center);
    label->setPosition(0, 40);
  }
  if (auto* panel = box->ViewBg.get()) {
    auto heading = eng::Node::create<eng::Label>(
        title, eng::LabelStyle{.size = 36,
                               .color = {255, 222, 89},
                               .outline = eng::TextOutline{.color = {81, 46, 14}, .width = 2},
                               .align = eng::TextAlign::Center});
    heading->setPosition(0, 135);
    panel->addChild(heading, 1);
  }
  // The callback is moved into the listener, so onButton must not be used after this. An empty
  // callback makes a press do nothing, and the listener itself does not close the box.
  if (auto mid = box->MidBtn.lock()) {
    mid->setVisible(true);
    addButtonTouch(mid, {.listener = [onButton = std::move(onButton)](int) {
                     if (onButton) onButton();
                   }});
  }
  return box;
}

}  // namespace game
