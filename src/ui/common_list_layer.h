#pragma once
// The game's scrolling list. A screen builds the item nodes, hands them over in display order with
// a direction, a window size and a grid, and gets one node to place. The list lays the items out
// edge to edge on a content node inside a clipped window; the player drags the content along the
// list's axis at half the finger's speed, flings it on with inertia, bounces it at the ends, and it
// settles back within a pixel of its bounds. Touches that begin on buttons registered in an item
// (addListLayerBtn) go to the button until the finger moves more than 15 units, when the button is
// told "celled" and the list scrolls instead. Nothing in the list takes a touch that begins
// outside its window. One-page mode turns whole pages; vertical lists bring their first rows in
// with an entry animation.

#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/clipping_node.h"
#include "engine/scene/node.h"
#include "ui/list_touch.h"

namespace game {

enum class CommonListLayer_listType {
  CommonList_Move_TYPE_H = 0,  // the content moves along x
  CommonList_Move_TYPE_V = 1,  // the content moves along y
};

enum class CommonListLayer_scrollMode {
  CommonList_MoveMode_ONEPAGE = 0,   // one page per swipe
  CommonList_MoveMode_SOMEPAGE = 1,  // free scrolling with inertia
  CommonList_MoveMode_SONEPAGE = 2,  // free, like SOMEPAGE
};

// Columns (x) and rows (y) of cells that fit the window.
struct ListGrid {
  int x = 1;
  int y = 1;
};

// Hears where the list comes to rest.
class CommonListDelegate {
 public:
  virtual ~CommonListDelegate() = default;
  // The number of the item leading the window, whenever a settle or a page move ends.
  virtual void showIndex(int /*index*/) {}
};

class CommonListLayer : public eng::Node {
 public:
  using Items = std::vector<std::shared_ptr<eng::Node>>;

  // The cell size is window ÷ grid with fixed cells (every item is given it), else the first
  // item's size. The list is laid out at its first layout pass (SetListBoxOff, or entering).
  static std::shared_ptr<CommonListLayer> createWithNodes(Items items, CommonListLayer_listType type, eng::Vec2 corner,
                                                          eng::Size window, ListGrid grid, bool fixedCells);
  CommonListLayer(eng::Vec2 corner, eng::Size window);

  void SetScrollMode(CommonListLayer_scrollMode mode);
  void setDelegate(std::weak_ptr<CommonListDelegate> delegate);
  // Puts item i of a horizontal list at the window's left edge; no layout, no delegate call.
  void setShowIndex(int index);
  // The entry animation: 1 slides the rows in from the right (the default), 2 drops them in from
  // above. Only before the first layout pass.
  void setShowEfInd(int kind) { mShowEfInd = kind; }
  void setListTouchEnabled(bool on);
  // Sets the offset added to every item position and lays the list out at once.
  void SetListBoxOff(eng::Vec2 offset);
  // Mode 2 makes a horizontal list a carousel on a ring of SetScrollBoxSize: cells shrink and fade
  // away from its centre, the nearest drawn on top.
  void SetListMode(int mode);
  void SetScrollBoxSize(eng::Size size) { ringSize_ = size; }

  // Page moves: one page on (towards higher numbers) or back; false when there is none to go to.
  bool MoveLeft();
  bool MoveRight();
  void MoveOver();

  void onEnter() override;

  // ---- state, for the screens and the tests ----
  eng::Node& content() const { return *mLayer; }
  eng::Vec2 contentPosition() const { return mLayer->position(); }
  eng::Vec2 listBegin() const { return mListBegin; }
  eng::Vec2 listEnd() const { return mListEnd; }
  eng::Size boxSize() const { return mBoxSize; }
  eng::Size cellSize() const { return mListLen; }
  int shownIndex() const { return mShowIndex; }
  int shownCount() const { return mCurShowNum; }
  int itemCount() const { return static_cast<int>(mItemsLayer.size()); }
  eng::Node* item(int number) const;  // from 1
  bool isHoldingButton() const { return mCanTouch; }

 private:
  static constexpr double kSlop = 15;
  static constexpr double kPageMoveTime = 0.3;
  static constexpr double kSettleStepTime = 0.05;
  static constexpr double kBounceStepTime = 0.1;
  static constexpr double kFlingStepTime = 0.0001;

  void SetListBoxInf(CommonListLayer_listType type, int count, eng::Size window, eng::Size cell, ListGrid grid);
  void addLayer(const Items& items, bool fixedCells);
  void AutoLoadItem();

  bool horizontal() const { return mListType == CommonListLayer_listType::CommonList_Move_TYPE_H; }
  bool onePage() const { return mScrollMode == CommonListLayer_scrollMode::CommonList_MoveMode_ONEPAGE; }
  double along(eng::Vec2 v) const { return horizontal() ? v.x : v.y; }
  eng::Vec2 withAlong(eng::Vec2 v, double a) const { return horizontal() ? eng::Vec2{a, v.y} : eng::Vec2{v.x, a}; }

  // Touches, as the touch area hands them over.
  bool touchBegan(eng::Vec2 screen);
  void touchMoved(eng::Vec2 screen);
  void touchEnded(eng::Vec2 screen);
  void touchCancelled(eng::Vec2 screen);
  void TouchItemsMenu(eng::Vec2 screen);
  void letGoOfButton(ListTouchPhase phase, eng::Vec2 screen);
  void onTouchEnded(eng::Vec2 screen);

  void MoveSlide();
  void bounce(double bound, double overshoot);
  void MoveElasticity();
  void settleAfterRelease();
  void goToNearestPage();
  bool offPage() const;
  bool outOfRange() const;
  void pageMove(double target);
  void tellShowIndex();

  void playCartoon(int first, int kind);
  void updateCarousel();

  // The node tree.
  std::shared_ptr<eng::Node> tLayer;
  std::shared_ptr<eng::ClippingNode> baseLayer;
  std::shared_ptr<eng::Node> mLayer;

  CommonListLayer_listType mListType = CommonListLayer_listType::CommonList_Move_TYPE_H;
  eng::Size mBoxShowSize;
  eng::Size mListLen;
  ListGrid mListXY{0, 0};
  eng::Vec2 mBoxSizeOff;
  std::vector<std::shared_ptr<eng::Node>> mItemsLayer;
  eng::Size mBoxSize;
  eng::Vec2 mListBegin;
  eng::Vec2 mListEnd;
  int mShowIndex = 0;
  int mCurShowNum = 0;
  CommonListLayer_scrollMode mScrollMode = CommonListLayer_scrollMode::CommonList_MoveMode_SOMEPAGE;
  double mSpeedInit = 1;
  double mSpeedMax = 100;
  double mSpeedReduce = 123.73333333333333;
  eng::Vec2 mAcceleration;
  eng::Vec2 mTouchA, mTouchB;
  eng::Vec2 mTouchBegin, mTouchEnd;
  eng::Vec2 mTouchBeginPos;
  bool mCanMove = false;
  bool mCanTouch = false;
  eng::Handle<eng::Node> mSelectLayer;
  bool mActioning = false;
  std::weak_ptr<CommonListDelegate> _delegate;

  int mShowEfInd = 1;
  bool m_playListEffectCartoon = false;
  int listMode_ = 0;
  eng::Size ringSize_;
};

}  // namespace game
