// The scrolling list's page moves, its entry animation and its carousel mode.

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "ui/common_list_layer.h"

namespace game {

using eng::Vec2;

// One page is one cell wide. The drag has already carried the content past the old boundary, so
// rounding down finds the next one: w = 100 and x = -130 give -200. With ten items and a grid 3
// wide, no page lies beyond x = -700.
bool CommonListLayer::MoveLeft() {
  const double w = mListLen.width;
  const double x = mLayer->position().x;
  if (w <= 0 || x <= -(w * (itemCount() - mListXY.x))) return false;
  pageMove(std::floor(x / w) * w);
  return true;
}

bool CommonListLayer::MoveRight() {
  const double w = mListLen.width;
  const double x = mLayer->position().x;
  if (w <= 0 || x >= 0) return false;
  // With w = 100 and x = -170, floor gives -2 and the target is -100.
  pageMove((std::floor(x / w) + 1) * w);
  return true;
}

void CommonListLayer::pageMove(double target) {
  mLayer->runAction(eng::Sequence::create({eng::MoveTo::create(kPageMoveTime, {target, mLayer->position().y}),
                                           eng::CallFunc::create([this] { MoveOver(); })}));
}

void CommonListLayer::MoveOver() {
  AutoLoadItem();
  tellShowIndex();
}

// The page boundary nearest to the content, within the list's bounds.
static double nearestPage(double x, double w, double end) {
  // With w = 100, x = -130 gives -100 and x = -160 gives -200; an end of -120 would clamp the
  // latter to -120.
  const double page = -std::round(-x / w) * w;
  return std::clamp(page, end, 0.0);
}

bool CommonListLayer::offPage() const {
  const double w = mListLen.width;
  if (w <= 0) return outOfRange();
  const double x = mLayer->position().x;
  return std::abs(nearestPage(x, w, mListEnd.x) - x) > 1e-6;
}

void CommonListLayer::goToNearestPage() {
  const double w = mListLen.width;
  const double x = mLayer->position().x;
  // When the content is already on a page, MoveElasticity still finishes with a layout pass and
  // the delegate call.
  if (w <= 0 || !offPage()) {
    MoveElasticity();
    return;
  }
  pageMove(nearestPage(x, w, mListEnd.x));
}

void CommonListLayer::settleAfterRelease() {
  // In one-page mode a release that turns no page must still come to rest on one: after a tap
  // during a page move, or a release with the finger standing still.
  if (onePage() && horizontal()) {
    goToNearestPage();
  } else {
    MoveElasticity();
  }
}

// ---- entry animation ----

void CommonListLayer::playCartoon(int first, int kind) {
  // The loop includes last, one past the counted items; item returns null for a number out of
  // range.
  const int last = first + mCurShowNum;
  const double W = mBoxShowSize.width;
  const double dropFrom =
      mItemsLayer.empty() ? 0 : mLayer->contentSize().height + mItemsLayer.front()->contentSize().height;
  for (int i = first; i <= last; ++i) {
    eng::Node* node = item(i);
    if (!node) continue;
    const Vec2 place = node->position();
    double moveTime = 0, fadeTime = 0;
    if (kind == 2) {
      node->setPositionY(dropFrom);
      moveTime = fadeTime = 0.1 + 0.15 * i;
    } else {
      // Later items start further out and take longer: with W = 300, item 1 starts 330 to the
      // right of its place and moves for 0.18 s, item 3 starts 390 out and moves for 0.38 s.
      node->setPositionX(place.x + W + i * W / 10);
      moveTime = 0.08 + 0.1 * i;
      fadeTime = 0.2 + 0.1 * i;
    }
    node->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5), eng::CallFunc::create([node] {
           node->setCascadeOpacityEnabled(true);
           node->setOpacity(0);
         }),
         eng::Spawn::create({eng::Ease::create(eng::MoveTo::create(moveTime, place), eng::easing::backOut),
                             eng::Ease::create(eng::FadeIn::create(fadeTime), eng::easing::sineInOut)})}));
  }
}

// ---- carousel ----

void CommonListLayer::SetListMode(int mode) {
  listMode_ = mode;
  if (mode != 2) {
    // The cells keep the scale, opacity and anchor they last had.
    unscheduleUpdate();
    return;
  }
  for (auto& item : mItemsLayer) {
    // Cells shrink about their centres.
    item->setAnchorPoint({0.5, 0.5});
    item->setCascadeOpacityEnabled(true);
  }
  scheduleUpdate([this](double) { updateCarousel(); });
}

void CommonListLayer::updateCarousel() {
  const double half = ringSize_.width / 2;
  if (half <= 0) return;
  const double centre = mBoxShowSize.width / 2;
  for (auto& item : mItemsLayer) {
    const eng::Size s = item->contentSize();
    const Vec2 a = item->anchorPoint();
    // The cell's centre in window coordinates, whatever its anchor.
    const double x = item->position().x + s.width * (0.5 - a.x) + mLayer->position().x;
    const double d = std::abs(x - centre);
    item->setScale(1 - 0.6 * std::min(d / half, 1.0));
    double opacity = 255;
    if (d >= 300) {
      opacity = 0;
    } else if (d > 50) {
      // With half = 200 and d = 100, the scale is 0.7 and the opacity 255 * (1 - 50 / 150) = 170.
      // Beyond half the product turns negative, and max keeps the cast to uint8_t defined.
      opacity = std::max(0.0, 255 * (1 - (d - 50) / (half - 50)));
    }
    item->setOpacity(static_cast<uint8_t>(opacity));
    // The nearest cells are drawn on top.
    item->setLocalZOrder(static_cast<int>(opacity));
  }
}

}  // namespace game
