#pragma once
// The help screen: a bestiary of the fight's enemies and bosses on the first tab and its traps on
// the second, each entry shown large with its name, description and strength; the third tab
// starts the teaching run. It hides the top bar and brings its own back button.

#include <memory>

#include "screens/help/help_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"
#include "ui/common_list_layer.h"

namespace game {

class HelpLayer : public Screen {
 public:
  explicit HelpLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void ClickBack() override;

  void clickTabBtn(int i);
  void Reflush(HelpTab tab);

  eng::Handle<HelpChildLayer> childLayer;
  HelpTab SelectInd = HelpTab::None;
  eng::Handle<CommonListLayer> ListLayer;

  static constexpr eng::Vec2 kStripCorner{270, 78};
  static constexpr eng::Size kStripWindow{760, 100};

 private:
  std::shared_ptr<CommonListLayer> CreateList(HelpTab tab);
};

}  // namespace game
