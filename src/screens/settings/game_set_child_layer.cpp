/*
 * Builds the whole settings layout in one call and stores handles to the parts its owner has to
 * reach. It reads no settings and attaches no listeners: the switches start with a fixed picture,
 * and the owner sets the real one and the touches afterwards. initUI has to run before the handles
 * are used, and only once, since a second call would add a second panel.
 */
#include "screens/settings/game_set_child_layer.h"

#include <string_view>

#include "ui/dialog_child_layer.h"

namespace game {
namespace {

constexpr eng::Vec2 kPanelCentre{640, 360};
// Rows from the top, relative to the panel's centre: caption on the left, switch on the right.
constexpr double kRowTop = 120;
// Puts the three switches at 120, 15 and -90 and leaves -195 for the help row.
constexpr double kRowStep = 105;
constexpr double kCaptionX = -230;
constexpr double kSwitchX = 150;
constexpr eng::Color3B kCaptionColour{255, 236, 200};

std::shared_ptr<eng::Label> caption(std::string_view text) {
  auto label = eng::Node::create<eng::Label>(
      text, eng::LabelStyle{.size = 30, .color = kCaptionColour, .outline = eng::TextOutline{{80, 40, 20}, 2}});
  label->setAnchorPoint({0, 0.5});
  return label;
}

}  // namespace

void GameSetChildLayer::initUI() {
  setCascadeOpacityEnabled(true);

  auto panel = eng::Node::create<MyImage>();
  panel->setSprite("Ui/Public/Dialog/Public_Dialog_014a.png");
  panel->setPosition(kPanelCentre);
  addChild(panel);
  ViewBg = panel;

  auto title = eng::Node::create<MyImage>();
  title->setSprite("Ui/Public/Label/Public_Label_049.png");
  title->setPosition(0, panel->getSpContentSize().height / 2 - 40);
  panel->addChild(title, 1);

  struct Row {
    const char* text;
    const char* picture;
    // Points at the member handle itself, so that the loop can fill a different member for each
    // row.
    eng::Handle<eng::Button>* field;
  };
  const Row rows[] = {
      {"背景音乐", kSwitchOn, &MusicBtn},
      {"游戏音乐", kSwitchOn, &SoundBtn},
      {"操作习惯", kControl1, &ControlBtn},
  };
  double y = kRowTop;
  for (const Row& row : rows) {
    auto text = caption(row.text);
    text->setPosition(kCaptionX, y);
    panel->addChild(text, 1);
    auto button = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = row.picture});
    button->setPosition(kSwitchX, y);
    panel->addChild(button, 1);
    *row.field = button;
    y -= kRowStep;
  }

  // The help row is built but never shown.
  auto help = caption("查看帮助");
  help->setPosition(kCaptionX, y);
  help->setVisible(false);
  panel->addChild(help, 1);
  HelpText = help;
  // Stored like the shown buttons, since the owner attaches a listener to it although it is
  // hidden.
  auto helpBtn = makeLayoutButton("Ui/Public/Btn/Public_Btn_011a.png", "Ui/Public/Btn/Public_Btn_011b.png",
                                  "Ui/Public/Label/Public_Label_050.png");
  helpBtn->setPosition(kSwitchX, y);
  helpBtn->setVisible(false);
  panel->addChild(helpBtn, 1);
  HelpBtn = helpBtn;

  auto back = eng::Node::create<eng::Button>(
      eng::ButtonPictures{.normal = "Ui/Public/Btn/Public_Btn_06a.png", .pressed = "Ui/Public/Btn/Public_Btn_06b.png"});
  // Added to the layer and not to the panel, so this is a place on the layer, not an offset from
  // the panel's centre.
  back->setPosition(54, 666);
  addChild(back, 2);
  BackBtn = back;
}

}  // namespace game
