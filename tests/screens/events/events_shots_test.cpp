// Pictures of the events screen and the card-flip chest on the built resources, in their states:
// chests waiting and ready, a signed day, the cards face down and turned. Runs only when
// EVENTS_SHOTS names a folder (and the build made the resources), for a developer to look at.

#include <gtest/gtest.h>

#include "progress/player_info_logic.h"
#include "screens/card_chest/open_box_layer.h"
#include "screens/events/active_layer.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/support/screen_fixture.h"

namespace game {
namespace {

class EventsShots : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    const auto shots = screens_test::shotsSetup("EVENTS_SHOTS");
    if (!shots) GTEST_SKIP() << "EVENTS_SHOTS and built resources needed";
    out_ = shots->out.string();
    startGame({.resources = shots->resources,
               .screens =
                   [](MyApp& a) {
                     a.screens().add<ActiveLayer>("ActiveLayer");
                     a.screens().add<OpenBoxLayer>("OpenBoxLayer");
                     a.setTopBarFactory(makeTopBar);
                   },
               .standIns = {"MainLayer"},
               .quiet = [](std::string_view) { return true; }});
    app().progress().player().setNewGuidStep(-1);
    app().gotoLayer("MainLayer");
    d().step(2);
  }
  void shoot(const std::string& name) {
    d().step(2);
    d().savePng(out_ + "/" + name + ".png");
  }
  std::string out_;
};

TEST_F(EventsShots, EventsScreen) {
  app().gotoLayer("ActiveLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2});
  d().stepSeconds(3);
  PlayerInfoLogic& p = app().progress().player();
  p.onLineGiftLogic(30 - p.getOnLineTimes());
  d().stepSeconds(1.1);
  shoot("events_waiting");
  p.onLineGiftLogic(320 - p.getOnLineTimes());
  d().stepSeconds(1.1);
  shoot("events_ready");
  auto* events = screen<ActiveLayer>();
  tapOn(dynamic_cast<OnlinePage*>(events->TabChildLayer.get())->GetRewordBtn.get());
  d().stepSeconds(1);
  shoot("events_claimed");
  for (eng::Node* n : sceneChildrenAt(100)) n->removeFromParent();
  events->clickQianDaoTab();
  shoot("events_signin");
  tapOn(dynamic_cast<QianDaoPage*>(events->TabChildLayer.get())->QianDaoBtn.get());
  d().stepSeconds(1);
  shoot("events_signed");
}

TEST_F(EventsShots, CardChest) {
  app().gotoLayer("OpenBoxLayer", int64_t{4});
  d().stepSeconds(1);
  shoot("chest_down");
  screen<OpenBoxLayer>()->clickTabBtn(2);
  d().stepSeconds(0.5);
  shoot("chest_free");
  d().stepSeconds(1.5);
  shoot("chest_turned");
}

}  // namespace
}  // namespace game
