#pragma once
// The editors' own controls: caption-only push buttons, small number inputs on their box picture,
// the guide grid and the number dialog, all without art of their own.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/node.h"
#include "engine/text/text_field.h"
#include "engine/widget/button.h"

namespace game {

class DialogChildLayer;

// A button whose caption (size 32, 36 while pressed) is all there is of it; `fn` on a click.
std::shared_ptr<eng::Button> textButton(eng::Node& parent, const std::string& caption, eng::Vec2 at,
                                        std::function<void()> fn, int z = 1);

// A 40 x 40 input on "test/3.png" holding `text`; `onReturn` hears its text when editing returns.
// The placeholder, longer than such a box can hold, shows beside the box while the box is empty.
std::shared_ptr<eng::TextField> numberInput(eng::Node& parent, eng::Vec2 at, const std::string& text,
                                            const std::string& placeholder,
                                            std::function<void(const std::string&)> onReturn, int z = 5);

// The width of a pattern picker's cell: the colour layer's own box, frame-sized, united with the
// pattern drawn in it at its origin, less `less`; never below 1.
double pickerCellWidth(const eng::Node& drawing, double less);

// Lines 50 apart from 10 to 710 high and 10 to 1270 wide, white at 20 %, with red lines at y 100
// and x 50.
std::shared_ptr<eng::Node> guideGrid();

// The common dialog with its confirm and cancel buttons, `text` shown; `confirm` answers whether the
// dialog may close. Added over the running scene at z-order 100.
std::shared_ptr<DialogChildLayer> numberDialog(const std::string& text, std::function<bool()> confirm);

}  // namespace game
