#pragma once
// The hero browse screen: a carousel of the five heroes; the hero it settles on is described,
// becomes the hero taken into runs, and, when owned, can be taken to the upgrade screen.

#include <cstdint>
#include <memory>

#include "screens/heroes/select_roles_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class SelectRolesLayer : public Screen {
 public:
  explicit SelectRolesLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void ClickBack() override;

  void showIndex(int64_t hero);
  void ClickUpLvBtn();
  void upTeamClick();

  SelectRolesChildLayer& layout() const { return *layout_; }
  int64_t SelectHeroInd = 1;

 private:
  std::shared_ptr<SelectRolesChildLayer> layout_;
  std::shared_ptr<CommonListDelegate> settled_;
  bool entered_ = false;
};

}  // namespace game
