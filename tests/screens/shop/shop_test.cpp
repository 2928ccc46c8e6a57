// The shop through the driver: its pages, the purchases and refusals, the chests and their draw,
// and the tutorial's purchase, on shipped tables with a shop and drop table of our own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "progress/player_info_logic.h"
#include "screens/shop/recharge_layer.h"
#include "screens/support/screen_fixture.h"
#include "shell/my_app.h"

namespace game {
namespace {

// Five coin offers, so that the fifth lies beyond the list's window; a chest whose group weighs
// 600 + 400, and one whose group is empty.
constexpr const char* kMall = R"([
{"goods_id":1,"goods_type":1,"goods_num":5,"goods_costTp":2,"goods_costVal":10},
{"goods_id":2,"goods_type":2,"goods_num":500,"goods_costTp":2,"goods_costVal":7},
{"goods_id":3,"goods_type":2,"goods_num":2200,"goods_costTp":2,"goods_costVal":20},
{"goods_id":4,"goods_type":2,"goods_num":6000,"goods_costTp":2,"goods_costVal":50},
{"goods_id":5,"goods_type":2,"goods_num":13000,"goods_costTp":2,"goods_costVal":100},
{"goods_id":6,"goods_type":2,"goods_num":99999,"goods_costTp":2,"goods_costVal":1},
{"goods_id":7,"goods_type":4,"goods_num":3,"goods_costTp":2,"goods_costVal":30,"drop_id":40},
{"goods_id":8,"goods_type":4,"goods_num":1,"goods_costTp":2,"goods_costVal":30,"drop_id":41}
])";

using screens_test::writePicture;

void addTables(const std::filesystem::path& res) {
  std::ofstream(res / "fileData" / "mall.data", std::ios::trunc) << kMall;
  // The shipped drop rows, with group 40 appended.
  std::ifstream in(res / "fileData" / "drop.data");
  std::string drops((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const int64_t next = std::count(drops.begin(), drops.end(), '{') + 1;
  drops.erase(drops.find_last_of(']'));
  drops += ",{\"id\":" + std::to_string(next) +
           ",\"drop_id\":40,\"drop_type\":99,\"drop_propId\":1,\"drop_num\":50,\"drop_mul\":600}";
  drops += ",{\"id\":" + std::to_string(next + 1) +
           ",\"drop_id\":40,\"drop_type\":99,\"drop_propId\":1,\"drop_num\":50,\"drop_mul\":400}]";
  std::ofstream(res / "fileData" / "drop.data", std::ios::trunc) << drops;
  writePicture(res, "Ui/Public/Btn/Public_Btn_08a.png", 180, 70);
  writePicture(res, "lmlu.png", 120, 120);
  for (const char* tab : {"01a", "01b", "02a", "02b", "04a", "04b"})
    writePicture(res, std::string("Ui/Mall/Mall_Btn_") + tab + ".png", 200, 70);
}

class ShopTest : public screens_test::ScreenTest {
 protected:
  void start(int64_t guidStep = -1, int64_t diamonds = 100) {
    startGame({.resources = screens_test::resourcesFor("shop", addTables),
               .screens = [](MyApp& a) { a.screens().add<RechargeLayer>("RechargeLayer"); },
               .standIns = {"MainLayer"}});
    PlayerInfoLogic& p = player();
    p.setNewGuidStep(guidStep);
    p.addDiamonds(diamonds - p.getDiamonds());
    app().gotoLayer("MainLayer");
    d().step(2);
  }
  // Enters the shop as the hub's shop button does, then selects a page.
  void openShop(void (Screen::*page)() = &Screen::clickTools) {
    app().gotoLayer("RechargeLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 3});
    if (Screen* s = app().getRunningLayer().get()) (s->*page)();
    // The change effect holds touches back while it plays.
    d().stepSeconds(3);
  }
  RechargeLayer* shop() { return dynamic_cast<RechargeLayer*>(app().getRunningLayer().get()); }
  RechargeCell* cell(int k) { return dynamic_cast<RechargeCell*>(shop()->ListLayer->item(k)); }
  eng::Vec2 buyButtonOf(int k) { return d().designCenter(*cell(k)->buyBtn.get()); }
  PlayerInfoLogic& player() { return app().progress().player(); }
};

TEST_F(ShopTest, PagesListTheirOffersAndSwitchInPlace) {
  start();
  openShop(&Screen::clickCoin);
  ASSERT_TRUE(shop());
  EXPECT_EQ(shop()->SelectInd, RechargeLayer::Tab::Coin);
  ASSERT_EQ(shop()->ListLayer->itemCount(), 5);
  EXPECT_EQ(cell(1)->propNum->getString(), "500");
  EXPECT_EQ(cell(1)->propCost->text(), "7");
  EXPECT_EQ(cell(5)->propNum->getString(), "99999");

  // Entering the running shop again makes no second shop: it only switches the page.
  RechargeLayer* first = shop();
  openShop(&Screen::clickPower);
  EXPECT_EQ(shop(), first);
  EXPECT_EQ(shop()->SelectInd, RechargeLayer::Tab::Power);
  EXPECT_EQ(shop()->ListLayer->itemCount(), 1);

  // The shown page keeps its list.
  CommonListLayer* list = shop()->ListLayer.get();
  shop()->clickPower();
  EXPECT_EQ(shop()->ListLayer.get(), list);
  shop()->clickTools();
  EXPECT_EQ(shop()->SelectInd, RechargeLayer::Tab::Tools);
  EXPECT_EQ(shop()->ListLayer->itemCount(), 2);

  // And a tap on a tab does the same.
  d().tap(d().designCenter(*shop()->CoinTabBtn.get()));
  d().step(2);
  EXPECT_EQ(shop()->SelectInd, RechargeLayer::Tab::Coin);
  EXPECT_EQ(shop()->ListLayer->itemCount(), 5);
  d().tap(d().designCenter(*shop()->PowerTabBtn.get()));
  d().step(2);
  EXPECT_EQ(shop()->SelectInd, RechargeLayer::Tab::Power);
}

TEST_F(ShopTest, ABuyChargesExactlyThePriceAndARefusalChangesNothing) {
  start(-1, 7);
  openShop(&Screen::clickCoin);
  const int64_t coins = player().getCoins();
  // The first buy button sits where the tutorial points.
  EXPECT_NEAR(buyButtonOf(1).x, 304, 1);
  EXPECT_NEAR(buyButtonOf(1).y, 160, 1);
  d().tap(buyButtonOf(1));
  EXPECT_EQ(player().getDiamonds(), 0);
  EXPECT_EQ(player().getCoins(), coins + 500);
  d().tap(buyButtonOf(1));
  EXPECT_EQ(player().getDiamonds(), 0);
  EXPECT_EQ(player().getCoins(), coins + 500);

  openShop(&Screen::clickPower);
  const int64_t power = player().getPower();
  player().addDiamonds(10);
  d().tap(buyButtonOf(1));
  EXPECT_EQ(player().getPower(), power + 5);
  EXPECT_EQ(player().getDiamonds(), 0);
}

TEST_F(ShopTest, ABuyButtonOutsideTheListWindowTakesNoTouch) {
  start(-1, 1000);
  openShop(&Screen::clickCoin);
  // The fifth cell lies right of the window, clipped away; a tap where its button is drawn buys nothing.
  eng::Vec2 hidden = buyButtonOf(5);
  ASSERT_GT(hidden.x, 640 + RechargeChildLayer::kListCorner.x + RechargeChildLayer::kListWindow.width);
  d().tap(hidden);
  EXPECT_EQ(player().getDiamonds(), 1000);
}

TEST_F(ShopTest, AChestDrawsOnceItsCountTimesTheOfferAndIsKeptWhenTheShopGoes) {
  start(-1, 100);
  openShop();
  const int64_t coins = player().getCoins();
  d().tap(buyButtonOf(1));
  EXPECT_EQ(player().getDiamonds(), 70);
  ASSERT_EQ(shop()->pendingChests().size(), 1u);
  d().stepSeconds(RechargeLayer::kChestDrawDelay + 0.2);
  EXPECT_TRUE(shop()->pendingChests().empty());
  // One draw of 50 coins, times the offer's 3.
  EXPECT_EQ(player().getCoins(), coins + 150);

  // Paid, and the shop left before the draw: the prize comes all the same, once.
  shop()->buyToolItem({.price = 30, .num = 3, .dropId = 40});
  d().stepSeconds(1);
  shop()->ClickBack();
  d().stepSeconds(RechargeLayer::kChestDrawDelay + 1);
  EXPECT_EQ(player().getDiamonds(), 40);
  EXPECT_EQ(player().getCoins(), coins + 300);

  // A chest whose group is empty is not sold.
  openShop();
  shop()->buyToolItem({.price = 30, .num = 1, .dropId = 41});
  EXPECT_EQ(player().getDiamonds(), 40);
  EXPECT_TRUE(shop()->pendingChests().empty());

  // The window closes while a paid chest still opens: it is drawn then, once.
  shop()->buyToolItem({.price = 30, .num = 3, .dropId = 40});
  d().stepSeconds(1);
  d().app().requestClose();
  EXPECT_TRUE(shop()->pendingChests().empty());
  EXPECT_EQ(player().getDiamonds(), 10);
  EXPECT_EQ(player().getCoins(), coins + 450);
  d().stepSeconds(RechargeLayer::kChestDrawDelay);
  EXPECT_EQ(player().getCoins(), coins + 450);
}

TEST_F(ShopTest, TheTutorialBuysItsFixedCoinsAndLeavesAtStepSix) {
  for (int64_t diamonds : {10, 9}) {
    SCOPED_TRACE(diamonds);
    start(5, diamonds);
    openShop(&Screen::clickCoin);
    const int64_t coins = player().getCoins();
    d().tap({304, 160});
    EXPECT_EQ(player().getCoins(), diamonds >= 10 ? coins + 1000 : coins);
    EXPECT_EQ(player().getDiamonds(), diamonds >= 10 ? 0 : diamonds);
    // Any other touch is swallowed until the back button's spotlight is tapped.
    d().tap(buyButtonOf(2));
    EXPECT_EQ(player().getNewGuidStep(), 5);
    d().tap({54, 666});
    d().step(2);
    EXPECT_EQ(player().getNewGuidStep(), 6);
    EXPECT_TRUE(standIn());
    TearDown();
  }
}

TEST_F(ShopTest, TheBackKeyAtTutorialStepFiveTakesTheSpotlightAlong) {
  start(5, 10);
  openShop(&Screen::clickCoin);
  shop()->ClickBack();
  d().step(2);
  ASSERT_TRUE(standIn());
  EXPECT_EQ(player().getNewGuidStep(), 5);
  // Nothing of the shop's tutorial is left over the hub to swallow this tap or call the shop.
  const int64_t coins = player().getCoins();
  d().tap({304, 160});
  EXPECT_EQ(player().getCoins(), coins);
  for (auto& c : app().getRunningScene()->children()) EXPECT_NE(c->localZOrder(), 99);
}

}  // namespace
}  // namespace game
