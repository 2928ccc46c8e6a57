#pragma once
// What the main-task dialogs and the completion pop-up share: their text colours, the row of
// reward slots, the cut of a description into its coloured segments and the progress text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/reward_item.h"
#include "engine/base/color.h"
#include "engine/scene/node.h"
#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_blood.h"
#include "ui/cm_mask.h"
#include "ui/my_image.h"

namespace game {

inline constexpr eng::Color3B kPlainBrown{96, 56, 24};
inline constexpr eng::Color3B kHighlightRed{220, 40, 30};
inline constexpr eng::Color3B kProgressOrange{255, 160, 40};
inline constexpr eng::Color3B kPanelLight{248, 236, 224};

inline constexpr const char* kRewardSlot = "pic/Ui/Public/Dialog/Public_Dialog_011.png";
inline constexpr const char* kBarBg = "Ui/Task/Task_Dialog_01a.png";
inline constexpr const char* kBarFg = "Ui/Task/Task_Dialog_01b.png";

// The shade over the whole screen and the dialog's `picture` at the frame's centre, both added to
// `layer` and remembered in `mask` and `view`; the panel carries the dialog's pieces.
std::shared_ptr<MyImage> addDialogFrame(eng::Node& layer, const char* picture, eng::Handle<CMMask>& mask,
                                        eng::Handle<MyImage>& view);

// The dialogs' orange button with its `caption` picture, on `panel` at `at`; `onTap` runs at the
// press.
std::shared_ptr<eng::Button> addDialogButton(eng::Node& panel, const char* caption, eng::Vec2 at,
                                             std::function<void()> onTap);

// One slot with the item's icon per reward, in a row centred on `centre`, `spacing` apart. Only
// one to three rewards are shown; any other number shows nothing.
void addRewardRow(eng::Node& parent, const std::vector<RewardItem>& items, eng::Vec2 centre, double spacing);

// The progress bar of the task dialogs and rows (318 by 25) centred on `centre`, with its text
// label (size 24, orange) at its middle.
struct ProgressBar {
  std::shared_ptr<CMBlood> bar;
  std::shared_ptr<eng::Label> text;
};
ProgressBar addProgressBar(eng::Node& parent, eng::Vec2 centre, int z);

// The description's segments (cut at every "-"); empty when there are more than three.
std::vector<std::string_view> descriptionSegments(std::string_view dsp);

// "count/target", or "target/target" once the count has reached it.
std::string progressText(int64_t num, int64_t target);
// The bar's fraction, never above full; a target of 0 counts as done.
double progressFraction(int64_t num, int64_t target);

}  // namespace game
