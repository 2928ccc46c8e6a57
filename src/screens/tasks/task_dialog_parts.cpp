/*
 * Supplies the building blocks for task dialogs and list rows: nodes that are made, placed and
 * attached to the caller's parent, and pure functions that turn a count and its goal into text or
 * a bar fraction. No state is kept between calls. The two progress functions take the same pair of
 * numbers and both stop at the goal, so label and bar agree once it is passed.
 */
#include "screens/tasks/task_dialog_parts.h"

#include <fmt/format.h>

#include <algorithm>

#include "shell/reward_views.h"
#include "ui/dialog_child_layer.h"
#include "ui/my_image.h"
#include "ui/touch_helpers.h"

namespace game {

std::shared_ptr<MyImage> addDialogFrame(eng::Node& layer, const char* picture, eng::Handle<CMMask>& mask,
                                        eng::Handle<MyImage>& view) {
  auto shade = eng::Node::create<CMMask>(MaskOptions{.haveBg = true});
  layer.addChild(shade);
  mask = shade;
  auto panel = eng::Node::create<MyImage>();
  panel->setSprite(picture);
  panel->setPosition(640, 360);
  layer.addChild(panel);
  view = panel;
  return panel;
}

std::shared_ptr<eng::Button> addDialogButton(eng::Node& panel, const char* caption, eng::Vec2 at,
                                             std::function<void()> onTap) {
  auto button =
      makeLayoutButton("pic/Ui/Public/Btn/Public_Btn_011a.png", "pic/Ui/Public/Btn/Public_Btn_011b.png", caption);
  button->setPosition(at);
  panel.addChild(button, 5);
  // The listener owns the moved callback and calls it unchecked, so onTap must hold a callable.
  // The listener's int argument is dropped.
  addButtonTouch(button, {.listener = [onTap = std::move(onTap)](int) { onTap(); }, .PressClick = true});
  return button;
}

void addRewardRow(eng::Node& parent, const std::vector<RewardItem>& items, eng::Vec2 centre, double spacing) {
  // The empty case must leave before the next line, where size() - 1 is unsigned and would wrap
  // around.
  if (items.empty() || items.size() > 3) return;
  // With three items, centre x 0 and spacing 100 the row starts at -100 and continues at 0 and
  // 100; with two it is -50 and 50.
  const double first = centre.x - spacing * static_cast<double>(items.size() - 1) / 2;
  for (size_t i = 0; i < items.size(); ++i) {
    const eng::Vec2 at{first + spacing * static_cast<double>(i), centre.y};
    auto slot = eng::Node::create<MyImage>();
    slot->setSprite(kRewardSlot);
    slot->setPosition(at);
    parent.addChild(slot, 1);
    auto icon = getRewardIconByData(items[i]);
    icon->setPosition(at);
    parent.addChild(icon, 2);
  }
}

ProgressBar addProgressBar(eng::Node& parent, eng::Vec2 centre, int z) {
  constexpr eng::Size kSize{318, 25};
  auto bar = eng::Node::create<CMBlood>(BloodOptions{.bgName = kBarBg, .fgName = kBarFg, .size = kSize});
  // The bar stands on its lower-left corner.
  bar->setPosition(centre.x - kSize.width / 2, centre.y - kSize.height / 2);
  parent.addChild(bar, z);
  auto text = eng::Node::create<eng::Label>(
      "", eng::LabelStyle{.size = 24, .color = kProgressOrange, .outline = eng::TextOutline{.color = {59, 36, 18}}});
  text->setAnchorPoint({0.5, 0.5});
  // Counted from the bar's lower-left corner, this is (159, 12.5), the bar's middle.
  text->setPosition(kSize.width / 2, kSize.height / 2);
  bar->addChild(text, 3);
  return {bar, text};
}

std::vector<std::string_view> descriptionSegments(std::string_view dsp) {
  auto segments = splitKeepingEmpty(dsp, '-');
  // "a-b-c" is passed on as three segments, while "a-b-c-d" gives an empty result. The segments
  // are views, so the text behind dsp must outlive them.
  if (segments.size() > 3) return {};
  return segments;
}

std::string progressText(int64_t num, int64_t target) {
  // A count of 7 for a goal of 5 reads "5/5", and 3 reads "3/5".
  return target <= num ? fmt::format("{}/{}", target, target) : fmt::format("{}/{}", num, target);
}

double progressFraction(int64_t num, int64_t target) {
  // Leaving here also avoids a division by zero. Otherwise 3 of 5 gives 0.6 and 7 of 5 is cut to
  // 1.0.
  if (target <= 0) return 1.0;
  return std::min(1.0, static_cast<double>(num) / static_cast<double>(target));
}

}  // namespace game
