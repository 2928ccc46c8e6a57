/*
 * Builds the small controls the editor screens are put together from and hangs them on a parent
 * node the caller passes, or, for the dialog, on the running application. The callers' functions
 * are moved into the controls' listeners, so what those functions capture has to stay valid as
 * long as the control can be used. Controls that must look at another node later do so through a
 * handle, which yields null once that node is gone.
 */
#include "editor/editor_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/render/color_layer.h"
#include "engine/render/draw_node.h"
#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "shell/my_app.h"
#include "ui/dialog_child_layer.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr double kFrameWidth = 1280;

// The placeholder of a box: a line on a dark plate beside the box, shown while the box holds no
// text, for what the player types there.
void addHint(eng::Node& parent, eng::TextField& field, const std::string& text, int z) {
  auto label = eng::Node::create<eng::Label>(text, eng::LabelStyle{.size = 20, .color = {230, 230, 230}});
  label->setAnchorPoint({0, 0.5});
  const eng::Size size = label->contentSize();
  auto plate =
      eng::Node::create<eng::ColorLayer>(eng::Color4B{20, 20, 30, 220}, eng::Size{size.width + 12, size.height + 4});
  // The drop is half the plate's height: a label 20 high makes a plate 24 high and an offset of
  // -12.
  const eng::Vec2 beside{24, -size.height / 2 - 2};
  plate->setPosition(field.position() + beside);
  label->setPosition(6, plate->contentSize().height / 2);
  plate->addChild(label);
  plate->setVisible(field.text().empty());
  parent.addChild(plate, z);
  // The plate is a child of the parent, not of the field, so it can outlast the field; the handle
  // lets the update notice that and hide the plate.
  eng::Handle<eng::TextField> watched = field.handle<eng::TextField>();
  eng::Node* self = plate.get();
  plate->scheduleUpdate([watched, self, beside](double) {
    const eng::TextField* f = watched.get();
    // Text still being composed in an input method is not yet in text(), so it is asked for
    // separately; otherwise the hint would cover it.
    self->setVisible(f && f->text().empty() && f->composition().empty());
    if (f) self->setPosition(f->position() + beside);
  });
}

}  // namespace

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
  // Three digits fit the box: the text starts close to its left edge.
  auto field = eng::Node::create<eng::TextField>(eng::Size{40, 40}, eng::TextFieldStyle{.size = 20, .padding = 3});
  // The box picture under the text, moving with the input.
  auto box = ZKcreateSprite(std::string("test/3.png"));
  box->setPosition(20, 20);
  box->setContentSize({40, 40});
  field->addChild(box, -1);
  field->setText(text);
  field->setPosition(at);
  field->addEventListener([onReturn = std::move(onReturn)](eng::TextField& f, eng::TextFieldEvent e) {
    // Only Return reports the text; the other events are ignored, so a caller hears nothing while
    // the player is typing.
    if (e == eng::TextFieldEvent::Return) onReturn(f.text());
  });
  parent.addChild(field, z + 1);
  if (!placeholder.empty()) addHint(parent, *field, placeholder, z + 2);
  return field;
}

// The drawing must not sit under a moved parent, since its world bounds are compared with a frame
// starting at 0. Drawn from -50 to 1500 with `less` 300, it gives 1550 - 300 = 1250; drawn wholly
// inside the frame, or empty, it gives 1280 - 300 = 980.
double pickerCellWidth(const eng::Node& drawing, double less) {
  const eng::Rect drawn = drawing.worldBoundsWithChildren();
  const double left = drawn.empty() ? 0 : std::min(0.0, drawn.minX());
  const double right = drawn.empty() ? kFrameWidth : std::max(kFrameWidth, drawn.maxX());
  return std::max(1.0, right - left - less);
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
  // The buttons belong to the dialog, so a shared pointer in their listeners would make the dialog
  // keep itself alive.
  eng::Handle<DialogChildLayer> weak(dialog);
  if (auto left = dialog->LeftBtn.lock())
    addButtonTouch(left, {.listener = [weak, confirm = std::move(confirm)](int) {
                     // A false answer keeps the dialog open; an empty `confirm` counts as consent.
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
