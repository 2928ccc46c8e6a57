#pragma once
// The ranking screen: the player's place on two local boards of shipped rivals, the best endless
// score and the coins held, each as a window of rival rows around the player's own row, with the
// player's bar under the list. It also runs the tutorial's last step.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "screens/rank/rank_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"
#include "ui/common_list_layer.h"

namespace game {

class CMMask;

class RankLayer : public Screen {
 public:
  explicit RankLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void ClickBack() override;

  void clickTabBtn(RankTab tab);
  void Reflush(RankTab tab);
  void GuidLogic();

  RankTab SelectInd = RankTab::None;
  bool IsGuid = false;
  eng::Handle<RankChildLayer> layout;
  eng::Handle<CommonListLayer> ListLayer;
  // The listed rows, top first, as the list holds them.
  std::vector<eng::Handle<RankListRow>> rows;

 private:
  std::shared_ptr<CommonListLayer> CreateList(RankTab tab);
  // Place 0 is the player's row; a place the board lacks gives nothing.
  std::shared_ptr<RankListRow> CreateListItem(RankTab tab, int64_t place);
  void finishGuide();

  bool entered_ = false;
  eng::Handle<CMMask> guideMask_;
};

// The places listed on a board, top first, 0 standing for the player's own row: places 1 to p - 1
// when the player's place p is below 10, else 1, 2, 3 and p - 5 to p - 1; then the player; then
// p + 1 to the last row n when n - 5 <= p, else p + 1 to p + 5. Places the board does not hold are
// left out.
std::vector<int64_t> rankWindow(int64_t p, int64_t n, const std::function<bool(int64_t)>& holds);

}  // namespace game
