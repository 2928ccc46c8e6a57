#pragma once
// The hub: the screen a returning player reaches from the title and the meta screens return to.
// It opens every other meta screen and both kinds of run, sells the shown hero when it is locked,
// turns the hero carousel, and spotlights the tutorial's hub step.

#include <array>
#include <memory>
#include <optional>

#include "engine/render/texture.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class MainChild_Layer;

class MainLayer : public Screen {
 public:
  // The swipe area over the shown hero.
  static constexpr eng::Rect kSwipeArea{{470, 210}, {330, 450}};
  static constexpr double kSlide = 300;
  static constexpr double kSlideTime = 0.5;
  // At this main-task position and above the main-task button is hidden.
  static constexpr int64_t kLastMainTask = 50;

  explicit MainLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void onExit() override;
  void ClickBack() override;

  // Entry buttons.
  void ClickTask();
  void ClickRank();
  void ClickActive();
  void clickShop();
  void ClickPet();
  void ClickMainTask();
  void ClickHeroLv();
  void ClickCopy();
  void clickEndLess();
  void ClickGameSet();
  void ClickHelp();
  void clickBuyHero();

  // The carousel.
  void selectClick(int64_t hero);
  void upTeamClick();
  void ClickHeroLeft(int64_t steps = 1);
  void ClickHeroRight(int64_t steps = 1);
  void ClickOther();

  void GuidLogic();
  void reflushLayer();

  MainChild_Layer& layout() const { return *childLayer; }
  int64_t shownHero() const { return selectHeroInd; }
  bool isGuid() const { return IsGuid; }
  bool sidePanelShown() const { return MoreBtnType == 1; }

 private:
  // What opened the buy dialog decides what follows it.
  enum class BuyFrom { Chain, Copy, Endless };
  void openBuyDialog(BuyFrom from);
  void onBought(BuyFrom from, bool confirmed, bool paid);
  void openCopyMap();
  void openEndlessStart();
  void onSwipe(eng::Vec2 from, eng::Vec2 to);
  void slide(int64_t from, int64_t to, double dx);
  void bindEntryButtons();

  std::shared_ptr<MainChild_Layer> childLayer;
  int64_t selectHeroInd = 1;
  std::array<int64_t, 5> selectIndArray = {1, 2, 3, 4, 5};
  bool IsGuid = false;
  eng::Handle<eng::Node> MainTaskChildLayer;
  // The stage map, the hub's next screen, finds its chapter page read.
  std::shared_ptr<eng::PictureSet> stageMapPage_;
  int MoreBtnType = 1;
  eng::Vec2 TouchBegin;
  bool entered_ = false;
};

}  // namespace game
