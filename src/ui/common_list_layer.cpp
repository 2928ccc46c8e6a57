/*
 * Lays item nodes out on a content node inside a clipping window and scrolls that node by touch.
 * Building sets the cell and grid, then adds the items; a later layout pass sets positions, scroll
 * bounds and the first shown item. A touch either belongs to a button in an item or drags the
 * content, and its release starts a fling, a page move or a settle. These motions are actions on
 * the content node that lay the list out again as they go.
 */
#include "ui/common_list_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"

namespace game {

using eng::Vec2;

// SetListBoxInf has to come before addLayer, which reads the cell size. With fixed cells, a 300 by
// 200 window and a 3 by 2 grid give cells of 100 by 100; a grid value of zero or less gives a side
// of 0.
std::shared_ptr<CommonListLayer> CommonListLayer::createWithNodes(Items items, CommonListLayer_listType type,
                                                                  Vec2 corner, eng::Size window, ListGrid grid,
                                                                  bool fixedCells) {
  auto list = eng::Node::create<CommonListLayer>(corner, window);
  const eng::Size divided{grid.x > 0 ? window.width / grid.x : 0, grid.y > 0 ? window.height / grid.y : 0};
  eng::Size cell = divided;
  if (!fixedCells && !items.empty()) cell = items.front()->contentSize();
  list->SetListBoxInf(type, static_cast<int>(items.size()), window, cell, grid);
  list->addLayer(items, fixedCells);
  return list;
}

CommonListLayer::CommonListLayer(Vec2 corner, eng::Size window) {
  setContentSize(window);
  tLayer = eng::Node::create();
  tLayer->setContentSize(window);
  addChild(tLayer);
  baseLayer = eng::Node::create<eng::ClippingNode>(window);
  baseLayer->setPosition(corner);
  addChild(baseLayer);
  mLayer = eng::Node::create();
  baseLayer->addChild(mLayer);
  mBoxShowSize = window;
  // The list lives at least as long as its touch area, so the area may call it directly.
  tLayer->setTouchListener({.onBegan = [this](const eng::Touch& t) { return touchBegan(t.location); },
                            .onMoved = [this](const eng::Touch& t) { touchMoved(t.location); },
                            .onEnded = [this](const eng::Touch& t) { touchEnded(t.location); },
                            .onCancelled = [this](const eng::Touch& t) { touchCancelled(t.location); },
                            .swallow = true});
}

void CommonListLayer::SetListBoxInf(CommonListLayer_listType type, int count, eng::Size window, eng::Size cell,
                                    ListGrid grid) {
  mListType = type;
  mBoxShowSize = window;
  mLayer->setContentSize(window);
  setContentSize(window);
  // A list without items keeps a cell and a grid of nothing.
  if (count <= 0) return;
  mListLen = cell;
  mListXY = grid;
  mBoxSize = {};
  mBoxSizeOff = {};
}

void CommonListLayer::addLayer(const Items& items, bool fixedCells) {
  for (const auto& item : items) {
    if (!item) continue;
    if (fixedCells) item->setContentSize(mListLen);
    item->setAnchorPoint({0, 0});
    mLayer->addChild(item);
    mItemsLayer.push_back(item);
  }
  // All item lengths are added up even when several items share a row or column, so this is no
  // scroll range; the bounds come from mBoxSize. playCartoon takes its drop height from it.
  double length = 0;
  for (const auto& item : mItemsLayer) length += horizontal() ? item->contentSize().width : item->contentSize().height;
  mLayer->setContentSize(horizontal() ? eng::Size{length, mListLen.height} : eng::Size{mListLen.width, length});
}

eng::Node* CommonListLayer::item(int number) const {
  if (number < 1 || number > itemCount()) return nullptr;
  return mItemsLayer[static_cast<size_t>(number - 1)].get();
}

void CommonListLayer::SetScrollMode(CommonListLayer_scrollMode mode) { mScrollMode = mode; }

void CommonListLayer::setDelegate(std::weak_ptr<CommonListDelegate> delegate) { _delegate = std::move(delegate); }

void CommonListLayer::setShowIndex(int index) { mLayer->setPositionX(-(index - 1) * mListLen.width); }

void CommonListLayer::setListTouchEnabled(bool on) {
  if (auto* l = tLayer->touchListener()) l->enabled = on;
}

void CommonListLayer::SetListBoxOff(Vec2 offset) {
  mBoxSizeOff = offset;
  AutoLoadItem();
}

void CommonListLayer::onEnter() {
  eng::Node::onEnter();
  AutoLoadItem();
}

void CommonListLayer::AutoLoadItem() {
  const double W = mBoxShowSize.width, H = mBoxShowSize.height;
  const size_t n = mItemsLayer.size();
  std::vector<Vec2> corners(n);
  if (horizontal()) {
    const size_t rows = static_cast<size_t>(std::max(mListXY.y, 1));
    double columnX = 0, columnW = 0, top = H;
    for (size_t k = 0; k < n; ++k) {
      const eng::Size s = mItemsLayer[k]->contentSize();
      if (k % rows == 0) {
        columnX += columnW;
        columnW = s.width;
        top = H;
      }
      top -= s.height;
      corners[k] = {columnX, top};
    }
    mBoxSize = {columnX + columnW, H};
  } else {
    const size_t columns = static_cast<size_t>(std::max(mListXY.x, 1));
    double rowTop = H, rowH = 0, x = 0;
    for (size_t k = 0; k < n; ++k) {
      const eng::Size s = mItemsLayer[k]->contentSize();
      if (k % columns == 0) {
        rowTop -= rowH;
        rowH = s.height;
        x = 0;
      }
      corners[k] = {x, rowTop - rowH};
      x += s.width;
    }
    // Rows grow downwards from the window's top: seven 100 by 100 items in three columns with H =
    // 200 put the last row at y = -100, so the height is 200 - (-100) = 300 and mListEnd.y becomes
    // 100.
    mBoxSize = {W, n ? H - (rowTop - rowH) : 0};
  }

  mShowIndex = 0;
  mCurShowNum = 0;
  const Vec2 scroll = mLayer->position();
  for (size_t k = 0; k < n; ++k) {
    eng::Node& item = *mItemsLayer[k];
    const eng::Size s = item.contentSize();
    const Vec2 a = item.anchorPoint();
    const Vec2 place = mBoxSizeOff + corners[k] + Vec2{s.width * a.x, s.height * a.y};
    // An item on its way in keeps its x; its y is always set.
    if (item.numberOfRunningActions() > 0) {
      item.setPositionY(place.y);
    } else {
      item.setPosition(place);
    }
    const Vec2 p = item.position() + scroll;
    // The test reaches one item size past each side of the window, so the count takes in
    // neighbours just outside: with a window 300 wide and cells 100 wide at anchor 0, x = 0, 100,
    // 200 and 300 pass, while -100 and 400 do not.
    if (-s.width < p.x && p.x < W + s.width && -s.height < p.y && p.y < H + s.height) {
      if (mShowIndex == 0) mShowIndex = static_cast<int>(k) + 1;
      ++mCurShowNum;
    }
  }

  if (horizontal()) {
    mListBegin = {0, -H};
    mListEnd = {mBoxSize.width > W ? -(mBoxSize.width - W) : 0, 0};
  } else {
    mListBegin = {0, 0};
    mListEnd = {0, mBoxSize.height > H ? mBoxSize.height - H : 0};
    // The entry animation runs once, and only after the items have their places, because it takes
    // those as its targets.
    if (!m_playListEffectCartoon) {
      m_playListEffectCartoon = true;
      playCartoon(mShowIndex, mShowEfInd);
    }
  }
}

// ---- touches ----

bool CommonListLayer::touchBegan(Vec2 screen) {
  TouchItemsMenu(screen);
  // A new touch catches the content in mid-motion; the callbacks of a fling, bounce or settle go
  // with the stopped actions.
  mLayer->stopAllActions();
  mTouchBeginPos = mTouchA = mTouchB = screen;
  if (!isVisibleInTree()) return false;
  mActioning = false;
  mTouchBegin = mLayer->convertToNodeSpace(screen);
  mCanMove = true;
  return true;
}

// The first item under the touch ends the search, whether or not one of its buttons takes it, and
// the first matching button wins. A point exactly on a button's edge does not count.
void CommonListLayer::TouchItemsMenu(Vec2 screen) {
  for (const auto& item : mItemsLayer) {
    if (!item->worldBoundsWithChildren().contains(screen)) continue;
    if (auto* buttons = item->component<ListCellButtons>()) {
      for (const auto& handle : buttons->layerBtn) {
        eng::Node* button = handle.get();
        // A hidden button takes no touch, as everywhere else.
        if (!button || !button->isVisibleInTree() || !takesListTouches(*button)) continue;
        const eng::Rect box = button->worldBoundsWithChildren();
        if (!(box.minX() < screen.x && screen.x < box.maxX() && box.minY() < screen.y && screen.y < box.maxY()))
          continue;
        mSelectLayer = handle;
        mCanTouch = true;
        sendListTouch(*button, {.name = ListTouchPhase::Began, .point = screen});
        return;
      }
    }
    return;
  }
}

void CommonListLayer::letGoOfButton(ListTouchPhase phase, Vec2 screen) {
  // The hold is cleared before the button is told, because its handler may rebuild or remove the
  // list; no member is used after the call.
  eng::Handle<eng::Node> held = mSelectLayer;
  mSelectLayer.reset();
  mCanTouch = false;
  if (auto* button = held.get()) sendListTouch(*button, {.name = phase, .point = screen});
}

void CommonListLayer::touchMoved(Vec2 screen) {
  if (mCanTouch) {
    if (std::abs(screen.x - mTouchBeginPos.x) > kSlop || std::abs(screen.y - mTouchBeginPos.y) > kSlop)
      letGoOfButton(ListTouchPhase::Celled, screen);
    return;
  }
  // mTouchA and mTouchB are the last two finger points. After a button was let go at 16 units they
  // still hold the touch's start, so a next point at 20 moves the content by 10, half of the whole
  // way.
  mTouchA = mTouchB;
  mTouchB = screen;
  if (!mCanMove) return;
  const Vec2 half = (mTouchB - mTouchA) * 0.5;
  const Vec2 p = mLayer->position();
  mLayer->setPosition(withAlong(p, along(p) + along(half)));
}

void CommonListLayer::touchEnded(Vec2 screen) {
  if (mCanTouch) {
    // Taken before the handler runs, as the list may be gone afterwards. shared_from_this needs
    // the list to be owned by a shared_ptr, as createWithNodes makes it.
    auto self = eng::Handle<CommonListLayer>(std::static_pointer_cast<CommonListLayer>(shared_from_this()));
    letGoOfButton(ListTouchPhase::Ended, screen);
    // The button's handler may have rebuilt or removed the list.
    if (!self) return;
    mCanMove = false;
    mTouchA = mTouchB = {};
    // A tap during a bounce or a page move must not leave the content out of place.
    if ((onePage() && horizontal()) ? offPage() : outOfRange()) settleAfterRelease();
    return;
  }
  mTouchB = screen;
  onTouchEnded(screen);
}

void CommonListLayer::touchCancelled(Vec2 screen) {
  // A held button hears that it lost its touch, so that it shows normal again.
  if (mCanTouch) letGoOfButton(ListTouchPhase::Celled, screen);
  if (isDisposed()) return;
  mTouchB = screen;
  onTouchEnded(screen);
  mTouchBeginPos = {};
}

void CommonListLayer::onTouchEnded(Vec2 screen) {
  mCanMove = false;
  mTouchEnd = mLayer->convertToNodeSpace(screen);
  // The speed spans the last move and the release together: a start at 0, a move to 12 and a
  // release at 15 give 15.
  Vec2 speed = (mTouchB - mTouchA) * mSpeedInit;
  // The cap holds on the positive side only.
  speed.x = std::min(speed.x, mSpeedMax);
  speed.y = std::min(speed.y, mSpeedMax);
  mAcceleration = speed;
  const bool flung = mTouchB != mTouchA;
  mTouchA = mTouchB = {};
  if (!flung) {
    settleAfterRelease();
    return;
  }
  if (onePage() && horizontal()) {
    // Both points are in the content's space, and the content followed the finger halfway: a drag
    // of 100 units leaves a difference of 50 with the sign kept. When there is no page to turn to,
    // the release falls through to a fling.
    const bool started = mTouchEnd.x > mTouchBegin.x ? MoveRight() : MoveLeft();
    if (started) return;
  }
  MoveSlide();
}

// ---- motion ----

void CommonListLayer::MoveSlide() {
  // Each step moves by v and then keeps 123.73 / 128 of it, about 0.967: a release at 30 travels
  // about 870 units before v falls to 1, if no bound stops it.
  const double v = along(mAcceleration);
  if (std::abs(v) <= 1) {
    MoveElasticity();
    return;
  }
  const double p = along(mLayer->position());
  const double q = p + v;
  const double begin = along(mListBegin), end = along(mListEnd);
  if (horizontal()) {
    // x runs from 0 down to its end bound and y from 0 up, hence the mirrored tests. The outward
    // overshoot is at most 5 units: v = 40 gives min(40, 10) / 2 = 5.
    if (q > begin + 1) return bounce(begin, std::min(v, 10.0) / 2);
    if (q < end - 1) return bounce(end, std::max(v, -10.0) / 2);
  } else {
    if (q < begin - 1) return bounce(begin, std::max(v, -10.0) / 2);
    if (q > end + 1) return bounce(end, std::min(v, 10.0) / 2);
  }
  mAcceleration = withAlong(mAcceleration, v * mSpeedReduce / 128);
  const Vec2 to = withAlong(mLayer->position(), q);
  mLayer->runAction(eng::Sequence::create({eng::MoveTo::create(kFlingStepTime, to), eng::CallFunc::create([this] {
                                             AutoLoadItem();
                                             MoveSlide();
                                           })}));
}

void CommonListLayer::bounce(double bound, double overshoot) {
  mAcceleration = {};
  const Vec2 p = mLayer->position();
  auto layout = [this] { AutoLoadItem(); };
  // The bounce ends the gesture: no settle and no delegate call follow it.
  mLayer->runAction(eng::Sequence::create(
      {eng::MoveTo::create(kBounceStepTime, withAlong(p, bound + overshoot)), eng::CallFunc::create(layout),
       eng::MoveTo::create(kBounceStepTime, withAlong(p, bound)), eng::CallFunc::create(layout)}));
}

// Halves the distance to the bound with each step until it is at most 1 unit: 40 past the bound
// becomes 20, 10, 5, 2.5, 1.25 and then 0.625, where the content rests.
void CommonListLayer::MoveElasticity() {
  const Vec2 pos = mLayer->position();
  const double p = along(pos);
  const double begin = along(mListBegin), end = along(mListEnd);
  std::optional<double> target;
  if (horizontal()) {
    if (p > begin + 1)
      target = (p + begin) / 2;
    else if (p < end - 1)
      target = (p + end) / 2;
  } else {
    if (p < begin - 1)
      target = (p + begin) / 2;
    else if (p > end + 1)
      target = (p + end) / 2;
  }
  if (target) {
    mActioning = true;
    mLayer->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSettleStepTime, withAlong(pos, *target)), eng::CallFunc::create([this] {
           AutoLoadItem();
           MoveElasticity();
         })}));
    return;
  }
  mActioning = false;
  AutoLoadItem();
  tellShowIndex();
}

bool CommonListLayer::outOfRange() const {
  const double p = along(mLayer->position());
  const double begin = along(mListBegin), end = along(mListEnd);
  return horizontal() ? (p > begin + 1 || p < end - 1) : (p < begin - 1 || p > end + 1);
}

// The lock keeps the delegate alive during the call; one that is gone is skipped.
void CommonListLayer::tellShowIndex() {
  if (auto d = _delegate.lock()) d->showIndex(mShowIndex);
}

}  // namespace game
