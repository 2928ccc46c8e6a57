#pragma once
// The hero upgrade screen: one hero for the screen's whole life, with its preview, five stat bars
// against its top level, its stars and talents, the gains of this level and the next, and three
// ways to pay: one level, every level at once for diamonds, or unlocking a hero not yet owned.
// It also runs the tutorial's hero step.

#include <array>
#include <cstdint>
#include <memory>

#include "data/rows_heroes.h"
#include "screens/heroes/hero_preview.h"
#include "screens/heroes/roles_up_lv_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"
#include "ui/common_list_layer.h"

namespace game {

class CMMask;
class DialogChildLayer;

class RolesUpLvLayer : public Screen {
 public:
  static constexpr int64_t kGuideStep = 4;

  explicit RolesUpLvLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void onExit() override;
  void ClickBack() override;

  void ClickUpLv();
  void ClickSuperUpLv();
  void ClickBuyHero();
  void CreateList();
  void FlushHero();
  void GuidLogic();

  RolesUpLvChildLayer& layout() const { return *layout_; }
  int64_t SelectHeroInd = 1;
  const RoleRow* SelectHeroInfos = nullptr;
  const RoleRow* SelectHeroMaxInfos = nullptr;
  const RoleRow* SelectHeroNextInfos = nullptr;
  bool IsMaxLv = false;
  bool IsCreateAct = false;
  std::array<eng::Handle<HeroStatRow>, 5> SkillItem;
  eng::Handle<CommonListLayer> ListLayer;
  eng::Handle<CMMask> mask;
  eng::Handle<HeroPreview> preview;
  eng::Handle<DialogChildLayer> buyDialog;

 private:
  void createPlayerAct();
  void flushStats();
  void flushGains();
  void flushButtons();

  std::shared_ptr<RolesUpLvChildLayer> layout_;
  bool entered_ = false;
};

}  // namespace game
