// The hub side's layouts on the built resources, at 16:9, 20:9 and 4:3: the pieces that have
// collided before lie inside the display and clear of each other, and the backdrop covers the
// whole display. Skipped without the asset build.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "screens/endless/start_copy_layer.h"
#include "screens/heroes/roles_up_lv_layer.h"
#include "screens/heroes/select_roles_layer.h"
#include "screens/hub/main_child_layer.h"
#include "screens/hub/main_layer.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/shop/recharge_layer.h"
#include "screens/stage_map/copy_map_child_layer.h"
#include "screens/stage_map/copy_map_layer.h"
#include "screens/support/screen_fixture.h"
#include "shell/main_scene.h"
#include "shell/title_loading_layer.h"

namespace game {
namespace {

// One display size the suite runs at. The name becomes the ending of the generated test names, so
// it must hold nothing but letters, digits and underscores and must differ from shape to shape.
struct Shape {
  const char* name;
  int width, height;
};

// Touching edges (art with soft rims) is not an overlap.
constexpr double kSlack = 2;

// Takes the width and height of the common area; for boxes that lie apart at least one of them is
// negative. Both must exceed kSlack: boxes spanning x 0 to 100 and 98 to 200 share 2 units and
// pass, while a start at 97 shares 3 and counts once the heights also cross by more than 2.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  const double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const double h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return w > kSlack && h > kSlack;
}

// Lets each edge stick out by up to kSlack, so against an outer edge at 0 a box starting at -2
// passes and one at -3 fails. The order of the arguments matters: the backdrop test passes the
// display as the inner box.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
  return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
         inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// For failure messages. The casts cut fractions toward zero, so a box failing by less than one
// unit can print the same numbers as its limit: an edge at -2.5 prints as -2.
std::string text(const eng::Rect& r) {
  return "(" + std::to_string(int(r.minX())) + "," + std::to_string(int(r.minY())) + ")-(" +
         std::to_string(int(r.maxX())) + "," + std::to_string(int(r.maxY())) + ")";
}

// A node with the label that failure messages give it. The node may be null here, because
// expectClear asserts it before measuring.
struct Named {
  std::string name;
  const eng::Node* node;
  // Only the node's own picture, not what it holds (a button's looping glow).
  bool ownBoxOnly = false;
};

// Needs a node that is not null. The own box is the content rectangle carried through the node's
// world transform, so scale and parents count in both branches and the results can be compared
// directly.
eng::Rect worldBox(const Named& n) {
  return n.ownBoxOnly ? n.node->nodeToWorldTransform().applyRect({{0, 0}, n.node->contentSize()})
                      : n.node->worldBoundsWithChildren();
}

class LayoutFit : public screens_test::ScreenTest, public ::testing::WithParamInterface<Shape> {
 protected:
  // Skipping here returns before the game is started, and gtest then leaves the test body out, so
  // the tests themselves need no check for the resources.
  void SetUp() override {
    const char* root = std::getenv("RUNNER_ROOT");
    // The null check must come first: building a path from a null pointer is undefined behaviour.
    if (!root || !std::filesystem::exists(std::filesystem::path(root) / "res/fileData"))
      GTEST_SKIP() << "the built resources are needed";
    startGame({.resources = root,
               .screens =
                   [](MyApp& a) {
                     a.screens().add<TitleLoadingLayer>("TitleLoadingLayer");
                     a.screens().add<MainLayer>("MainLayer");
                     a.setTopBarFactory(makeTopBar);
                     a.screens().add<CopyMapLayer>("CopyMapLayer");
                     a.screens().add<StartCopyLayer>("StartCopyLayer");
                     a.screens().add<RechargeLayer>("RechargeLayer");
                     a.screens().add<RolesUpLvLayer>("RolesUpLvLayer");
                     a.screens().add<SelectRolesLayer>("SelectRolesLayer");
                   },
               .standIns = {"FightLayer"},
               .quiet = [](std::string_view) { return true; }});
    // The value the tutorial leaves behind when it ends, set before the hub is opened so that no
    // guide step is pending over the measured screens.
    app().progress().player().setNewGuidStep(-1);
    // The title screen loads the atlases the screens draw from.
    ASSERT_TRUE(stepUntil([&] { return titleTakesTaps(); }, 30));
    // The size changes while the title still stands, and one frame passes before the hub is
    // opened. The screens are thus laid out at the tested shape from the start instead of being
    // resized while open.
    d().resize(GetParam().width, GetParam().height);
    d().step();
  }

  // Through the hub, as a player comes.
  void open(const std::string& name, const ScreenArg& arg = {}) {
    // The hub is entered first for the other screens too, and gets half a second before the next
    // change is asked for.
    app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1});
    d().stepSeconds(0.5);
    // When the hub itself is wanted it is already running, so it is not entered a second time.
    if (name != "MainLayer") app().gotoLayer(name, arg, ChangeEffect{.efInd = 1, .bgInd = 2});
    d().stepSeconds(1);
  }

  // Can be called only while a MainScene is running, since the result of the cast is dereferenced
  // directly.
  const TopBarParts& bar() { return dynamic_cast<MainScene*>(app().getRunningScene())->topBar(); }
  // Holds raw pointers into the bar of the scene running now, so the tests call it again after
  // each open() rather than keep the list across a change of screen.
  std::vector<Named> boxes() {
    return {{"stamina box", bar().AddPowerBg.get()},
            {"coin box", bar().AddCoinBg.get()},
            {"diamond box", bar().AddDiamondBg.get()}};
  }
  // Returns the first picture found under that name, or null when there is none; expectClear turns
  // the null into a failure with the label.
  const eng::Node* picture(std::string_view name) {
    auto found = d().pictures(name);
    return found.empty() ? nullptr : found.front();
  }

  // Each named node is shown, inside the display, and clear of every node of `others`.
  void expectClear(const std::vector<Named>& nodes, const std::vector<Named>& others) {
    // The visible area is in the same units as the world boxes, and it can differ from the window
    // size in pixels that resize() was given.
    const eng::Rect display{{0, 0}, d().director().fit().visible};
    for (const Named& n : nodes) {
      // A failed ASSERT leaves just this helper: the remaining nodes go unmeasured, but the
      // calling test carries on with its next statement.
      ASSERT_TRUE(n.node) << n.name;
      const eng::Rect box = worldBox(n);
      EXPECT_TRUE(inside(box, display)) << n.name << " " << text(box) << " leaves the display " << text(display);
      // The members of `nodes` are not compared with one another, and those of `others` are not
      // held against the display; a test that needs either must pass the lists accordingly.
      for (const Named& o : others) {
        ASSERT_TRUE(o.node) << o.name;
        const eng::Rect other = worldBox(o);
        EXPECT_FALSE(overlap(box, other)) << n.name << " " << text(box) << " overlaps " << o.name << " " << text(other);
      }
    }
  }
};

TEST_P(LayoutFit, TheBackdropCoversTheDisplay) {
  open("MainLayer");
  const eng::Node* backdrop = picture("Ui/Public/MainLayer_beijing.jpg");
  ASSERT_TRUE(backdrop);
  const eng::Rect display{{0, 0}, d().director().fit().visible};
  const eng::Rect box = backdrop->worldBoundsWithChildren();
  // The roles are turned round here: the display has to lie inside the picture. The picture may be
  // larger by any amount but may fall short by no more than kSlack on a side.
  EXPECT_TRUE(inside(display, box)) << text(box) << " leaves part of " << text(display) << " black";
}

TEST_P(LayoutFit, TheTopBarClearsEachScreensTitle) {
  open("MainLayer");
  MainChild_Layer& hub = screen<MainLayer>()->layout();
  expectClear({{"quality badge", hub.HeroHeadPz.get()}}, boxes());
  expectClear({{"main-task button", hub.MainTaskBtn.get(), true}}, boxes());

  open("CopyMapLayer");
  expectClear({{"chapter plate", screen<CopyMapLayer>()->layout().CopyTitle_bg.get()}}, boxes());
  // The level is passed as an explicit int64_t because the type picks the alternative that
  // ScreenArg holds, and a reader asking for another type would find nothing.
  open("StartCopyLayer", int64_t{StartCopyLayer::kEndlessLevel});
  expectClear({{"item list title", picture("Ui/Public/Dialog/Public_Dialog_016.png")}}, boxes());
  open("RechargeLayer");
  expectClear({{"shop title", picture("Ui/Public/Label/Public_Label_035.png")}}, boxes());
}

TEST_P(LayoutFit, EveryHerosDescriptionClearsItsNeighbours) {
  open("MainLayer");
  auto* hub = screen<MainLayer>();
  HeroInfoPanel& panel = *hub->layout().HeroInfoBg.get();
  std::vector<Named> slots;
  // The parent of the slot's background is measured, so whatever else the slot holds counts as
  // well. Labels start from 1 while the index starts from 0.
  for (size_t i = 0; i < panel.HeroSkillInfo.size(); ++i)
    slots.push_back({"talent slot " + std::to_string(i + 1), panel.HeroSkillInfo[i].bg->parent()});
  // The description changes with the hero, so one hero that fits proves nothing about the others.
  for (int64_t hero = 1; hero <= 5; ++hero) {
    // The label in the messages is "description" for each hero, so the trace is what tells which
    // one failed and on which screen.
    SCOPED_TRACE("hub, hero " + std::to_string(hero));
    hub->selectClick(hero);
    d().step();
    expectClear({{"description", hub->layout().HeroLabel.get()}}, slots);
  }

  open("SelectRolesLayer");
  auto* browse = screen<SelectRolesLayer>();
  for (int64_t hero = 1; hero <= 5; ++hero) {
    SCOPED_TRACE("browse, hero " + std::to_string(hero));
    browse->showIndex(hero);
    // This screen gets 0.6 s after the choice, where the hub above is measured after a single
    // frame.
    d().stepSeconds(0.6);
    expectClear({{"description", browse->layout().HeroLabel.get()}},
                {{"upgrade button", browse->layout().UpLvBtn.get(), true}});
  }
}

TEST_P(LayoutFit, TheHeroUpgradePanelStaysInsideItsFrame) {
  open("RolesUpLvLayer", HeroUpArgs{.ind = 1});
  RolesUpLvChildLayer& ui = screen<RolesUpLvLayer>()->layout();
  // Checked before the frame is worked out, since both pointers are dereferenced below.
  ASSERT_TRUE(ui.ViewBg.get() && ui.ViewBg->getSprite());
  // The panel's picture less its carved border.
  constexpr double kBorder = 24;
  eng::Rect frame =
      ui.ViewBg->getSprite()->nodeToWorldTransform().applyRect({{0, 0}, ui.ViewBg->getSprite()->contentSize()});
  // Moves the corner in by the border and takes the border off both sides: a panel from x 100 with
  // a width of 600 becomes 124 to 676. The border is subtracted after the world transform, so it
  // does not scale with the panel, and inside() still grants kSlack on top.
  frame = {{frame.minX() + kBorder, frame.minY() + kBorder},
           {frame.size.width - 2 * kBorder, frame.size.height - 2 * kBorder}};
  // The stars are measured one by one, so the message gives the box of the very star that leaves
  // the frame.
  for (const auto& row : ui.HeroInfoBg->HeroStarBgInfo)
    for (const auto& star : row) {
      const eng::Rect box = star->worldBoundsWithChildren();
      EXPECT_TRUE(inside(box, frame)) << "a star " << text(box) << " leaves the panel " << text(frame);
    }
  // Measured with their children, unlike the main-task and upgrade buttons in the tests above, so
  // anything that a button holds must stay within the border too.
  for (const Named& b : std::vector<Named>{{"level-up button", ui.lvBtn.get()}, {"super button", ui.SuperBtn.get()}})
    EXPECT_TRUE(inside(b.node->worldBoundsWithChildren(), frame))
        << b.name << " " << text(b.node->worldBoundsWithChildren()) << " leaves the panel " << text(frame);
}

// The height stays at 720 and the width alone varies: 1280/720 is 1.78, 1600/720 is 2.22 and
// 960/720 is 1.33. Each of the four tests runs once per shape, twelve runs together.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutFit,
                         ::testing::Values(Shape{"wide16x9", 1280, 720}, Shape{"wide20x9", 1600, 720},
                                           Shape{"tall4x3", 960, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
