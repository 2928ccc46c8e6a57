/*
 * Turns a reward's type and id into a picture path, that path into a framed icon, and a list of
 * rewards into a dialog. Each step builds on the one before: makeRewardDialog asks
 * getRewardIconByData for its icons, that starts from getIconById, and the path comes from
 * rewardPicture. The icon's child order is shared knowledge, since the count step shrinks the
 * frame's first child as the item's picture.
 */
#include "shell/reward_views.h"

#include <fmt/format.h>

#include "engine/text/label.h"
#include "ui/dialog_child_layer.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr const char* kIconFrame = "Ui/Public/Dialog/Public_Dialog_02.png";
constexpr const char* kFallback = "Icon/props/Props_03.png";
constexpr const char* kRewardTitle = "Ui/Public/Label/Public_Label_064.png";

}  // namespace

std::string rewardPicture(RewardType type, int64_t id) {
  switch (type) {
    case RewardType::FightProp:
      // The zero is part of the pattern, so the range has to keep the result at one digit: 3001
      // gives Props_01.png and 3007 gives Props_07.png. 3008 does not follow the pattern and has
      // its own line.
      if (id >= 3001 && id <= 3007) return fmt::format("Icon/props/Props_0{}.png", id - 3000);
      if (id == 3008) return "Icon/props/Props_012.png";
      if (id == 5001) return "Icon/public/Public_icon_suipian.png";
      break;
    case RewardType::Currency:
      switch (id) {
        case 1:
          return "Icon/public/Public_icon_jinbi.png";
        case 2:
          return "Icon/public/Public_icon_zuanshi.png";
        case 3:
          return "Icon/public/Public_icon_tili.png";
        case 4:
          return "Icon/public/Public_icon_suipian.png";
        case 5:
          return "Icon/props/Props_019.png";
        default:
          break;
      }
      break;
    case RewardType::Pet:
      if (id >= 1 && id <= 4) return fmt::format("pic/Ui/Pet/Pet_icon_0{}a.png", id);
      break;
    case RewardType::Hero:
      // 1002 gives Rloes_touxiang_02.png; ids outside the range leave the switch and get the
      // fallback.
      if (id >= 1002 && id <= 1005) return fmt::format("pic/Icon/roles/Rloes_touxiang_0{}.png", id - 1000);
      break;
    default:
      break;
  }
  return kFallback;
}

std::shared_ptr<eng::Sprite> getIconById(int64_t id, RewardType type) {
  auto icon = ZKcreateSprite(SpriteSpec(SpriteSpec::List{SpriteSpec(kIconFrame), SpriteSpec(rewardPicture(type, id))}));
  // The scale is set on the frame, so the picture on it shrinks as well.
  if (icon && type == RewardType::Pet) icon->setScale(0.5);
  return icon;
}

std::shared_ptr<eng::Sprite> getRewardIconByData(const RewardItem& item, bool showCount) {
  auto icon = getIconById(item.id, item.type);
  if (!icon || !showCount || item.type == RewardType::Pet) return icon;
  // The count stands on the frame's dark foot; the item's picture is drawn a little smaller and
  // higher, so that the two do not overlap.
  const eng::Size frame = icon->contentSize();
  // This must run before the count is added, so that the first child can only be the picture.
  if (!icon->children().empty()) {
    eng::Node& picture = *icon->children().front();
    picture.setScale(0.74);
    picture.setPosition(frame.width / 2, frame.height / 2 + 10);
  }
  auto count = eng::Node::create<eng::Label>("X" + std::to_string(item.count),
                                             eng::LabelStyle{.size = 24,
                                                             .color = {255, 222, 89},
                                                             .outline = eng::TextOutline{.color = {59, 36, 18}},
                                                             .align = eng::TextAlign::Center});
  count->setPosition(frame.width / 2, 18);
  icon->addChild(count, 10);
  return icon;
}

std::shared_ptr<eng::Node> makeRewardDialog(const std::vector<RewardItem>& items) {
  auto container = eng::Node::create();
  auto title = ZKcreateSprite(kRewardTitle);
  title->setPosition(640, 530);
  container->addChild(title, 1);
  const double n = static_cast<double>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    auto icon = getRewardIconByData(items[i]);
    if (!icon) continue;
    // Three items stand at 540, 640 and 740, a single one at 640. An item without an icon leaves a
    // gap, because both n and i still count it.
    icon->setPosition(640 - (n - 1) * 50 + static_cast<double>(i) * 100, 410);
    container->addChild(icon);
  }

  auto dialog = eng::Node::create<DialogChildLayer>();
  dialog->initUI();
  for (auto* hidden : {static_cast<eng::Node*>(dialog->LeftBtn.get()), static_cast<eng::Node*>(dialog->RightBtn.get()),
                       static_cast<eng::Node*>(dialog->ShowText.get())}) {
    if (hidden) hidden->setVisible(false);
  }
  if (auto* panel = dialog->ViewBg.get()) {
    // The title and icons are placed in 1280 by 720 screen coordinates. The shift puts the
    // screen's centre on the panel's origin, so the title at (640, 530) lands at (0, 170).
    container->setPosition(-640, -360);
    panel->addChild(container, 10);
  }
  if (auto mid = dialog->MidBtn.lock()) {
    mid->setVisible(true);
    // The button belongs to the dialog, so a shared pointer in its listener would keep the dialog
    // alive through itself; the handle is checked at each click instead.
    eng::Handle<DialogChildLayer> self = dialog;
    addButtonTouch(mid, {.listener = [self](int) {
                     if (auto* d = self.get()) d->clickClose();
                   }});
  }
  return dialog;
}

}  // namespace game
