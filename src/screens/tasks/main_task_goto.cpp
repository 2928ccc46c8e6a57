/*
 * Turns a task's condition into a screen to open and takes the player there. runMainTaskGoto looks
 * up the row and either opens it directly or goes through heroCheckThenGo, which may first ask the
 * player about an unowned hero. All paths that lead to a screen end in open.
 */
#include "screens/tasks/main_task_goto.h"

#include <fmt/format.h>

#include "data/reward_item.h"
#include "progress/player_info_logic.h"
#include "progress/team_logic.h"
#include "shell/my_app.h"
#include "stage/fight_data.h"
#include "ui/dialog_child_layer.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Above the task dialogs, which are added at z 0.
constexpr int kHeroCheckZ = 100;
constexpr int64_t kEndlessStage = 100001;

void open(const MainTaskGoto& target) {
  // A run's screens must not build their entities as the editor's still preview.
  if (target.screen == "CopyMapLayer" || target.screen == "StartCopyLayer") {
    if (auto* fight = FightData::current()) fight->Fight_IsEditMode = false;
  }
  app().gotoLayer(target.screen, target.arg, ChangeEffect{.efInd = target.efInd, .bgInd = target.bgInd});
  // Has to follow gotoLayer, since it acts on whichever layer is running by then.
  if (target.chestTab) {
    if (auto shop = app().getRunningLayer()) shop->clickTools();
  }
}

}  // namespace

std::optional<MainTaskGoto> mainTaskGotoOf(std::string_view condition) {
  // "3-9-1-20" gives kind 3 and sub 9, which leads to StartCopyLayer with kEndlessStage. The later
  // fields play no part here. A bare "3" has an empty sub, matches no row and yields nothing.
  auto fields = splitKeepingEmpty(condition, '-');
  const std::string_view kind = fields[0];
  const std::string_view sub = fields.size() > 1 ? fields[1] : std::string_view{};
  const MainTaskGoto stageMap{.screen = "CopyMapLayer", .heroCheck = true};
  if (kind == "1" || kind == "4") return stageMap;
  if (kind == "2") return MainTaskGoto{.screen = "RechargeLayer", .chestTab = true};
  if (kind != "3") return std::nullopt;
  if (sub == "2" || sub == "7" || sub == "16") return stageMap;
  // The upgrade screen without an argument shows hero 1.
  if (sub == "8") return MainTaskGoto{.screen = "RolesUpLvLayer"};
  if (sub == "3" || sub == "9" || sub == "13" || sub == "15")
    return MainTaskGoto{.screen = "StartCopyLayer", .arg = kEndlessStage, .efInd = 2, .heroCheck = true};
  if (sub == "14") return MainTaskGoto{.screen = "TaskLayer"};
  return std::nullopt;
}

std::string heroOfferText(int64_t price, bool diamonds) {
  return fmt::format("是否花费{}{}购买角色？", price, diamonds ? "钻石" : "金币");
}

void heroCheckThenGo(const MainTaskGoto& target) {
  TeamLogic& team = TeamLogic::getInstance();
  const int64_t hero = team.getSelectRolesInd();
  if (team.IsBuyHero(hero)) {
    open(target);
    return;
  }
  const Price price = team.getHeroCost(hero);
  const bool diamonds = price.currency == Currency::Diamonds;
  auto dialog = eng::Node::create<DialogChildLayer>();
  dialog->initUI();
  dialog->ShowText->setText(heroOfferText(price.amount, diamonds));
  // Two buttons remain: the left one buys the hero, the right one goes on with an owned hero.
  dialog->MidBtn->setVisible(false);
  eng::Handle<DialogChildLayer> self = dialog;
  // The target is captured by value, because the caller's object is gone by the time of the click.
  addButtonTouch(dialog->LeftBtn.lock(), {.listener = [self, target, hero, price, diamonds](int) {
                   if (auto* d = self.get()) d->clickClose();
                   PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
                   // Payment comes before BuyHero, so a refused one leaves the hero unowned and
                   // the screen unopened, with the offer already closed.
                   const bool paid = diamonds ? player.addDiamonds(-price.amount) : player.addCoins(-price.amount);
                   if (!paid) return;
                   TeamLogic::getInstance().BuyHero(hero);
                   open(target);
                 }});
  addButtonTouch(dialog->RightBtn.lock(), {.listener = [self, target](int) {
                   if (auto* d = self.get()) d->clickClose();
                   TeamLogic& t = TeamLogic::getInstance();
                   // The team is changed before opening, so the screen is entered with an owned
                   // hero selected.
                   t.upTeam(t.GetEnableHeroInd());
                   open(target);
                 }});
  app().addDialogLayer(dialog, kHeroCheckZ);
}

void runMainTaskGoto(std::string_view condition) {
  auto target = mainTaskGotoOf(condition);
  if (!target) return;
  if (target->heroCheck) {
    heroCheckThenGo(*target);
  } else {
    open(*target);
  }
}

}  // namespace game
