#include "editor/editor_widgets.h"

#include <cmath>

#include "engine/render/draw_node.h"
#include "engine/render/sprite.h"
#include "shell/my_app.h"
#include "ui/dialog_child_layer.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {

std::shared_ptr<eng::Button> textButton(eng::Node& parent, const std::string& caption, eng::Vec2 at,
                                        std::function<void()> fn, int z) {
  auto button = eng::Node::create<eng::Button>();
  button->setTitleText(caption);
  button->setTitleFontSize(32);
  button->setPressedZoom(36.0 / 32.0);
  button->setPosition(at);
  addButtonTouch(button, {.listener = [fn = std::move(fn)](int) { fn(); }});
  parent.addChild(button, z);
  return button;
}

std::shared_ptr<eng::TextField> numberInput(eng::Node& parent, eng::Vec2 at, const std::string& text,
                                            const std::string& placeholder,
                                            std::function<void(const std::string&)> onReturn, int z) {
  auto box = ZKcreateSprite(std::string("test/3.png"));
  box->setPosition(at);
  box->setContentSize({40, 40});
  parent.addChild(box, z);
  auto field = eng::Node::create<eng::TextField>(eng::Size{40, 40}, eng::TextFieldStyle{.size = 20});
  field->setText(text);
  field->setPlaceholder(placeholder);
  field->setPosition(at);
  field->addEventListener([onReturn = std::move(onReturn)](eng::TextField& f, eng::TextFieldEvent e) {
    if (e == eng::TextFieldEvent::Return) onReturn(f.text());
  });
  parent.addChild(field, z + 1);
  return field;
}

std::shared_ptr<eng::Node> guideGrid() {
  auto grid = eng::Node::create<eng::DrawNode>();
  const eng::Color4B white{255, 255, 255, 51};
  for (int i = 0; i <= 25; ++i) grid->drawSegment({i * 50.0, 10}, {i * 50.0, 710}, 2, white);
  for (int i = 1; i <= 14; ++i) grid->drawSegment({10, i * 50.0}, {1270, i * 50.0}, 2, white);
  const eng::Color4B red{255, 0, 0, 51};
  grid->drawSegment({10, 100}, {1270, 100}, 3, red);
  grid->drawSegment({50, 10}, {50, 710}, 3, red);
  return grid;
}

std::shared_ptr<DialogChildLayer> numberDialog(const std::string& text, std::function<bool()> confirm) {
  auto dialog = eng::Node::create<DialogChildLayer>();
  dialog->initUI();
  if (auto* label = dialog->ShowText.get()) label->setText(text);
  if (auto* mid = dialog->MidBtn.get()) mid->setVisible(false);
  eng::Handle<DialogChildLayer> weak(dialog);
  if (auto left = dialog->LeftBtn.lock())
    addButtonTouch(left, {.listener = [weak, confirm = std::move(confirm)](int) {
                     if (confirm && !confirm()) return;
                     if (auto* d = weak.get()) d->clickClose();
                   }});
  if (auto right = dialog->RightBtn.lock())
    addButtonTouch(right, {.listener = [weak](int) {
                     if (auto* d = weak.get()) d->clickClose();
                   }});
  app().addDialogLayer(dialog, 100);
  return dialog;
}

}  // namespace game
