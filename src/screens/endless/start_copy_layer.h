#pragma once
// The endless start screen: the selected hero's card, the fight items for sale with the number of
// each the player holds, and the start button, which takes one stamina point and opens the endless
// run. At the tutorial's endless step the start button is spotlit and starts the run for free.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class CommonListLayer;
class CopyMapChildDialogLayer;
class PropItem;

// One purchase: the item's row number, the slot it adds to (6 a random slot), the text the toast
// names, and whether it is free.
struct PropBuy {
  int64_t id = 1;
  int64_t slot = 1;
  std::optional<std::string> text;
  bool free = false;
};

class StartCopyLayer : public Screen {
 public:
  static constexpr int64_t kEndlessLevel = 100001;

  // The endless level, passed on to the run; 100001 when the argument holds none.
  explicit StartCopyLayer(const ScreenArg& arg = {});
  ~StartCopyLayer() override;
  void onEnter() override;
  void ClickBack() override;
  // The start button (and the desktop's debug key): pays and starts the run.
  void ClickFight() override;

  void CreatePropList();
  // Every row's badge shows the count of its slot.
  void FlushList();
  // False when nothing was bought.
  bool ClickBuyProps(PropBuy buy);
  void FlushHero();
  void GuidLogic();

  CopyMapChildDialogLayer& layout() const { return *dialogLayer; }
  CommonListLayer* list() const { return ListLayer.get(); }
  int64_t SelectPoint = kEndlessLevel;
  FightArgs FightInfo;
  // The rows by row number.
  std::map<int64_t, eng::Handle<PropItem>> buyBtn;
  bool IsGuid = false;
  bool isStarting() const { return starting_; }

 private:
  std::shared_ptr<CopyMapChildDialogLayer> dialogLayer;
  eng::Handle<CommonListLayer> ListLayer;
  eng::Handle<eng::Node> mask;
  bool entered_ = false;
  bool starting_ = false;
};

}  // namespace game
