#pragma once
// The stage map: twelve chapter pages of five stages in a paged list. A reached stage is a button
// with its best stars and starts that stage for one stamina point; the rest are disabled. The
// first reached stage without stars is marked. The star-gift button offers the next step of the
// star-gift ladder, the hero card shows the selected hero, and during the hub tutorial the stage
// to play is spotlit.

#include <memory>
#include <vector>

#include "data/rows_economy.h"
#include "engine/widget/button.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class CMMask;
class CommonListDelegate;
class CommonListLayer;
class CopyMapChildLayer;

class CopyMapLayer : public Screen {
 public:
  // The opening argument (a stage result passes one) changes nothing.
  explicit CopyMapLayer(const ScreenArg& arg = {});
  ~CopyMapLayer() override;
  void onEnter() override;
  void ClickBack() override;

  // Builds the pages and the list, and marks the newest stage.
  void initLogic();
  // The page shown: dots and title follow it. The page is saved only when a stage starts.
  void showIndex(int64_t page);
  // A reached stage's button: pays and starts the stage.
  void ClickPoint(int64_t stage, eng::Node* button);
  // `point` is on the design frame. Nothing after a refused payment or while a start runs.
  void StartGame(int64_t stage, eng::Vec2 point);
  // Claims the offered star gift when the star total reaches it.
  void ClickStarGift();
  void FlushHero();
  void GuidLogic();

  CopyMapChildLayer& layout() const { return *childLayer; }
  CommonListLayer* list() const { return ListLayer.get(); }
  int64_t MapShowInd = 1;
  int64_t GetAllStarNum = 0;
  const StarGiftRow* StarGiftInfo = nullptr;
  // The reached stages' buttons, in stage order.
  std::vector<eng::Handle<eng::Button>> PointBtns;
  int64_t selectPoint = 0;
  bool IsGuid = false;
  // From the payment until the fight screen opens.
  bool isStarting() const { return starting_; }
  eng::Node* newestMark() const { return newestMark_.get(); }

 private:
  // The first call of the visit: the ladder's current row, shown.
  void loadStarGift();
  void showStarGift();

  std::shared_ptr<CopyMapChildLayer> childLayer;
  std::shared_ptr<CommonListDelegate> pageListener_;
  eng::Handle<CommonListLayer> ListLayer;
  eng::Handle<CMMask> mask;
  eng::Handle<eng::Node> newestMark_;
  bool entered_ = false;
  bool starting_ = false;
};

}  // namespace game
