#include "ui/common_list_layer.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

using Type = CommonListLayer_listType;
using Mode = CommonListLayer_scrollMode;

struct Recorder : CommonListDelegate {
  std::vector<int> shown;
  void showIndex(int index) override { shown.push_back(index); }
};

class CommonListTest : public ToolkitTest {
 protected:
  static constexpr eng::Vec2 kAt{200, 100};  // where the lists stand in the frame

  CommonListLayer& make(Type type, int count, eng::Size window, ListGrid grid, bool fixed = true) {
    CommonListLayer::Items items;
    for (int i = 0; i < count; ++i) {
      auto item = eng::Node::create();
      item->setContentSize({100, 100});
      items.push_back(item);
    }
    list_ = CommonListLayer::createWithNodes(items, type, {0, 0}, window, grid, fixed);
    list_->setPosition(kAt);
    list_->setDelegate(recorder);
    return *list_;
  }
  // Adds the list as the screens do; then waits until a vertical list's rows have slid in.
  void show(bool waitForRows = true) {
    screen().addChild(list_);
    list_->SetListBoxOff({0, 0});
    if (waitForRows && list_->item(1) && list_->item(1)->numberOfRunningActions() > 0) d().stepSeconds(1.2);
  }
  // The vertical task list: 860 x 360, one column of three rows.
  CommonListLayer& tasks(int count = 10) { return make(Type::CommonList_Move_TYPE_V, count, {860, 360}, {1, 3}); }
  // The stage map's pager: twelve pages of 654 x 392.
  CommonListLayer& pager() {
    auto& l = make(Type::CommonList_Move_TYPE_H, 12, {654, 392}, {1, 1});
    l.SetScrollMode(Mode::CommonList_MoveMode_ONEPAGE);
    return l;
  }
  double x() const { return list_->contentPosition().x; }
  double y() const { return list_->contentPosition().y; }
  // A tappable icon registered in item `number`, at `at` in the item; taps are logged.
  std::shared_ptr<eng::Node> registered(int number, eng::Vec2 at) {
    auto icon = addImageTouch(ZKcreateSprite("Ui/test/icon.png"),
                              {.listener = [this](int para) { taps.push_back(para); }, .para = number});
    icon->setPosition(at);
    list_->item(number)->addChild(icon);
    addListLayerBtn(list_->item(number), icon.get());
    return icon;
  }

  std::shared_ptr<CommonListLayer> list_;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::vector<int> taps;
};

TEST_F(CommonListTest, LaysItemsOutAndBoundsTheContent) {
  auto& v = tasks();
  show();
  EXPECT_EQ(v.cellSize(), (eng::Size{860, 120}));
  const eng::Vec2 corners[] = {{0, 240}, {0, 120}, {0, 0}, {0, -120}};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(v.item(k)->position(), corners[k - 1]) << k;
  EXPECT_EQ(v.listEnd().y, 840);
  EXPECT_EQ(v.shownIndex(), 1);
  EXPECT_EQ(v.shownCount(), 3);

  auto& h = pager();
  h.setShowIndex(3);
  show();
  for (int k : {1, 2, 12}) EXPECT_EQ(h.item(k)->position(), (eng::Vec2{(k - 1) * 654.0, 0})) << k;
  EXPECT_EQ(h.listEnd().x, -7194);
  EXPECT_EQ(x(), -1308);
  EXPECT_EQ(h.shownIndex(), 3);  // page 2 ends exactly on the window's edge
}

TEST_F(CommonListTest, AGridDividesTheWindowExactly) {
  auto& l = make(Type::CommonList_Move_TYPE_V, 7, {760, 340}, {6, 3});
  show();
  EXPECT_DOUBLE_EQ(l.cellSize().width, 760.0 / 6);
  EXPECT_DOUBLE_EQ(l.item(2)->position().x, 760.0 / 6);
  EXPECT_DOUBLE_EQ(l.item(7)->position().y, 340 - 2 * 340.0 / 3);  // the second row
}

TEST_F(CommonListTest, TheContentFollowsTheFingerAtHalfSpeedWithoutLimits) {
  tasks();
  show();
  d().press({600, 300});
  for (int i = 1; i <= 4; ++i) d().moveTo({600, 300 - 50.0 * i});
  EXPECT_EQ(y(), -100);    // pulled beyond the top bound
  d().moveTo({650, 100});  // across the axis: nothing
  EXPECT_EQ(y(), -100);
  EXPECT_EQ(list_->contentPosition().x, 0);
}

TEST_F(CommonListTest, ASettleHalvesTheOvershootAndStopsWithinAPixel) {
  tasks();
  show();
  d().press({600, 400});
  d().moveTo({600, 200});
  d().moveTo({600, 200});   // the finger's last step is none
  d().release({600, 200});  // the first settle step begins in this frame
  const double expected[] = {-50, -25, -12.5, -6.25, -3.125, -1.5625, -0.78125};
  int frames = 2;
  for (double e : expected) {
    EXPECT_TRUE(recorder->shown.empty());
    d().step(frames);
    frames = 3;
    EXPECT_DOUBLE_EQ(y(), e);
  }
  EXPECT_EQ(recorder->shown, std::vector<int>{1});
  d().stepSeconds(1);
  EXPECT_DOUBLE_EQ(y(), -0.78125);
}

TEST_F(CommonListTest, AFlingTakesOneStepAFrameAndSlowsByTwentyNineThirtieths) {
  auto& h = make(Type::CommonList_Move_TYPE_H, 30, {654, 392}, {1, 1});
  h.setShowIndex(20);
  show();
  const double start = x();
  d().press({300, 200});
  d().moveTo({500, 200});
  d().release({700, 200});  // 400 from the point before the last: the speed is capped at 100
  const double afterDrag = start + 100;
  double expected = afterDrag + 100, v = 100 * 123.73333333333333 / 128;
  EXPECT_NEAR(x(), expected, 1e-6);  // the first step falls in the frame of the lift
  int frames = 1;
  while (std::abs(v) > 1) {
    expected += v;
    v *= 123.73333333333333 / 128;
    d().step();
    ++frames;
    ASSERT_NEAR(x(), expected, 1e-6) << "frame " << frames;
  }
  EXPECT_EQ(frames, 136);
  EXPECT_NEAR(expected - afterDrag, 2970, 5);
  d().step(5);
  EXPECT_NEAR(x(), expected, 1e-6);
  EXPECT_EQ(recorder->shown.size(), 1u);  // the settle found it in range
}

TEST_F(CommonListTest, ASpeedCapHoldsOnThePositiveSideOnly) {
  auto& h = make(Type::CommonList_Move_TYPE_H, 30, {654, 392}, {1, 1});
  h.setShowIndex(10);
  show();
  const double start = x();
  d().press({600, 200});
  d().moveTo({450, 200});
  d().release({300, 200});  // the release speed counts from the point before the last: -300
  EXPECT_DOUBLE_EQ(x(), start - 75 - 300);
}

TEST_F(CommonListTest, AFlingPastABoundBouncesByAtMostFivePixelsAndCallsNoOne) {
  auto& h = make(Type::CommonList_Move_TYPE_H, 3, {654, 392}, {1, 1});
  h.setShowIndex(2);
  show();
  d().press({300, 200});
  d().moveTo({500, 200});
  d().moveTo({700, 200});
  d().release({800, 200});  // flung towards the start at the capped speed
  double far = 0;
  for (int i = 0; i < 60; ++i) {
    d().step();
    far = std::max(far, x());
  }
  EXPECT_GT(far, 0);
  EXPECT_LE(far, 5);
  EXPECT_EQ(x(), 0);
  EXPECT_TRUE(recorder->shown.empty());
}

TEST_F(CommonListTest, AnyTouchStopsTheMotionWhereItIs) {
  tasks();
  show();
  d().press({600, 400});
  d().moveTo({600, 200});
  d().release({600, 200});
  d().step(3);
  d().press({600, 300});
  const double held = y();
  d().step(20);
  EXPECT_EQ(y(), held);
  d().release({600, 300});  // still out of range: the settle goes on from here
  d().stepSeconds(1);
  EXPECT_GT(y(), -1);
}

TEST_F(CommonListTest, APagerTurnsOnePagePerSwipe) {
  struct Case {
    int from;
    double fingerDx;
    double to;
    int heard;
  } cases[] = {
      {3, -80, -3 * 654, 4},  // dragged 40 to the left
      {3, 80, -654, 2},       // 40 to the right
      {3, -6, -3 * 654, 4},   // a few pixels turn a whole page
      {1, 80, 0, 0},          // nothing before the first page: it bounces back
      {12, -80, -7194, 0},    // nothing after the last: it bounces back, no one hears
  };
  for (const auto& c : cases) {
    recorder->shown.clear();
    auto& p = pager();
    p.setShowIndex(c.from);
    show();
    d().press({500, 300});
    d().moveTo({500 + c.fingerDx / 2, 300});
    d().release({500 + c.fingerDx, 300});
    d().stepSeconds(0.31);
    EXPECT_NEAR(x(), c.to, 1e-9) << c.from << " " << c.fingerDx;
    d().stepSeconds(0.5);
    EXPECT_NEAR(x(), c.to, 1.0) << c.from << " " << c.fingerDx;
    if (c.heard) {
      ASSERT_FALSE(recorder->shown.empty()) << c.from;
      EXPECT_EQ(recorder->shown.back(), c.heard);
    } else {
      EXPECT_TRUE(recorder->shown.empty());
    }
    list_->removeFromParent();
  }
}

TEST_F(CommonListTest, APagerNeverRestsBetweenPages) {
  pager().setShowIndex(3);
  show();
  // A tap during a page move stops it between two pages; the lift goes on to the nearest page.
  d().press({500, 300});
  d().moveTo({470, 300});
  d().release({440, 300});
  d().stepSeconds(0.1);
  d().tap({500, 300});
  d().stepSeconds(0.4);
  EXPECT_EQ(x(), -1308);
  EXPECT_EQ(recorder->shown.back(), 3);

  // A drag of more than half a page whose last step is none.
  d().press({840, 300});
  for (double to : {600.0, 360.0, 160.0, 160.0}) d().moveTo({to, 300});
  d().release({160, 300});
  d().stepSeconds(0.4);
  EXPECT_EQ(x(), -1962);
  EXPECT_EQ(recorder->shown.back(), 4);
}

TEST_F(CommonListTest, ATapOnARegisteredButtonActsWithoutScrolling) {
  tasks();
  registered(1, {430, 60});
  show();
  const eng::Vec2 on = kAt + eng::Vec2{430, 240 + 60};
  d().press(on);
  EXPECT_TRUE(list_->isHoldingButton());
  d().moveTo(on + eng::Vec2{10, 15});  // within the slop
  d().release(on + eng::Vec2{10, 15});
  EXPECT_EQ(taps, std::vector<int>{1});
  EXPECT_EQ(y(), 0);
  d().stepSeconds(1);
  EXPECT_TRUE(recorder->shown.empty());  // no settle follows a button's lift
}

TEST_F(CommonListTest, MovingPastTheSlopHandsTheTouchToTheList) {
  tasks();
  auto icon = registered(1, {430, 60});
  show();
  const eng::Vec2 on = kAt + eng::Vec2{430, 240 + 60};
  d().press(on);
  d().moveTo(on + eng::Vec2{0, 16});  // "celled": the press is let go and this move does not scroll
  EXPECT_FALSE(list_->isHoldingButton());
  EXPECT_EQ(y(), 0);
  d().moveTo(on + eng::Vec2{0, 40});
  EXPECT_EQ(y(), 20);  // half the travel since the touch began
  d().release(on + eng::Vec2{0, 40});
  EXPECT_TRUE(taps.empty());
  d().stepSeconds(0.6);
  EXPECT_EQ(icon->opacity(), 255);
}

TEST_F(CommonListTest, ACancelledTouchLetsTheHeldButtonGo) {
  tasks();
  show();
  auto button = addButtonTouch("Ui/Public/Btn/Public_Btn_011a.png", {.listener = [this](int) { taps.push_back(9); }});
  button->setPosition(430, 60);
  list_->item(1)->addChild(button);
  addListLayerBtn(list_->item(1), button.get());
  d().press(kAt + eng::Vec2{430, 300});
  EXPECT_TRUE(button->isHighlighted());
  d().app().inputRouter().touches().cancelAll();
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_FALSE(list_->isHoldingButton());
  EXPECT_TRUE(taps.empty());
}

TEST_F(CommonListTest, NothingInTheListTakesATouchBeginningOutsideItsWindow) {
  tasks();
  // An unregistered buy button in item 5, which lies below the window.
  auto buy = addButtonTouch("Ui/Public/Btn/Public_Btn_011a.png", {.listener = [this](int) { taps.push_back(5); }});
  buy->setPosition(430, 60);
  list_->item(5)->addChild(buy);
  registered(6, {430, 60});
  show();
  d().tap(kAt + eng::Vec2{430, -240 + 60});  // where item 5 would be seen
  d().tap(kAt + eng::Vec2{430, -360 + 60});  // and item 6
  EXPECT_TRUE(taps.empty());
  list_->content().setPositionY(480);  // scrolled into view, the button works
  d().tap(kAt + eng::Vec2{430, 240 + 60});
  EXPECT_EQ(taps, std::vector<int>{5});
}

TEST_F(CommonListTest, ALiftOnAButtonDuringABounceStillSettles) {
  tasks();
  registered(1, {430, 60});
  show();
  list_->content().setPositionY(-30);  // as a bounce or a pull leaves it, beyond the top
  d().tap(kAt + eng::Vec2{430, 240 + 60 - 30});
  EXPECT_EQ(taps, std::vector<int>{1});
  d().stepSeconds(1);
  EXPECT_GT(y(), -1);
  EXPECT_LE(y(), 0);
}

TEST_F(CommonListTest, AHiddenOrSwitchedOffListTakesNoTouch) {
  tasks();
  registered(1, {430, 60});
  show();
  list_->setListTouchEnabled(false);
  d().swipe({600, 300}, {600, 400}, 4);
  d().tap(kAt + eng::Vec2{430, 300});
  EXPECT_EQ(y(), 0);
  EXPECT_TRUE(taps.empty());
  list_->setListTouchEnabled(true);
  list_->setVisible(false);
  d().swipe({600, 300}, {600, 400}, 4);
  EXPECT_EQ(y(), 0);
}

TEST_F(CommonListTest, TheFirstRowsSlideInOnce) {
  tasks();
  show(false);
  d().step();
  auto* row1 = list_->item(1);
  auto* row4 = list_->item(4);
  auto* row5 = list_->item(5);
  EXPECT_EQ(row1->position().x, 860 + 86);
  EXPECT_EQ(row4->position().x, 860 + 4 * 86);
  EXPECT_EQ(row5->position().x, 0);  // one row more than is shown, no more
  d().stepSeconds(0.5 + 0.18);
  EXPECT_NEAR(row1->position().x, 0, 1e-9);
  EXPECT_GT(std::abs(row4->position().x), 1);
  d().stepSeconds(0.3);
  EXPECT_NEAR(row4->position().x, 0, 1e-9);
  EXPECT_LT(row4->opacity(), 255);
  d().stepSeconds(0.12);
  EXPECT_EQ(row4->opacity(), 255);
  list_->SetListBoxOff({0, 0});  // a later pass plays nothing again
  EXPECT_EQ(row1->numberOfRunningActions(), 0u);
}

TEST_F(CommonListTest, ACarouselShrinksAndFadesCellsAwayFromItsCentre) {
  CommonListLayer::Items heroes;
  for (int i = 0; i < 5; ++i) {
    auto item = eng::Node::create();
    item->setContentSize({400, 520});
    heroes.push_back(item);
  }
  list_ = CommonListLayer::createWithNodes(heroes, Type::CommonList_Move_TYPE_H, {0, 0}, {740, 600}, {1, 1}, false);
  list_->setDelegate(recorder);
  list_->SetListMode(2);
  list_->SetScrollBoxSize({1000, 600});
  list_->SetScrollMode(Mode::CommonList_MoveMode_ONEPAGE);
  list_->setShowIndex(2);
  show();
  list_->content().setPositionX(-400 + 170);  // hero 2's centre on the window's centre (370)
  d().step();
  EXPECT_EQ(list_->item(2)->scale(), 1);
  EXPECT_EQ(list_->item(2)->opacity(), 255);
  EXPECT_NEAR(list_->item(3)->scale(), 1 - 0.6 * 400 / 500, 1e-9);
  EXPECT_EQ(list_->item(3)->opacity(), 0);  // 400 from the centre
  EXPECT_GT(list_->item(2)->localZOrder(), list_->item(3)->localZOrder());
  list_->content().setPositionX(-400 + 170 - 150);
  d().step();
  EXPECT_NEAR(list_->item(2)->opacity(), 255 * (1 - 100.0 / 450), 1);

  recorder->shown.clear();
  d().swipe({500, 300}, {440, 300}, 2);
  d().stepSeconds(0.4);
  EXPECT_EQ(recorder->shown.size(), 1u);  // a page move ran and came to rest
}

TEST_F(CommonListTest, AListWithoutItemsStaysAtRest) {
  auto& empty = make(Type::CommonList_Move_TYPE_H, 0, {654, 392}, {1, 1});
  show();
  EXPECT_EQ(empty.listEnd(), (eng::Vec2{0, 0}));
  EXPECT_EQ(empty.shownIndex(), 0);
  d().swipe({300, 200}, {500, 200}, 4);
  d().stepSeconds(1);
  EXPECT_NEAR(x(), 0, 1);
}

}  // namespace
}  // namespace game::testing
