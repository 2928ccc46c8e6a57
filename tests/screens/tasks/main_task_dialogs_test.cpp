// The main-task dialog, the next-task dialog, their go-to table and hero check, and the
// completion pop-up, driven by taps in the running game.

#include <gtest/gtest.h>

#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"
#include "screens/tasks/complete_task_child_layer.h"
#include "screens/tasks/main_task_child_layer.h"
#include "screens/tasks/main_task_child_layer2.h"
#include "screens/tasks/main_task_goto.h"
#include "tasks_fixture.h"
#include "ui/dialog_child_layer.h"

namespace game::tasks_test {
namespace {

// The main-task dialog's one button, which goes to the task's screen or claims its reward
// depending on the dialog's action.
constexpr eng::Vec2 kActionButton{850, 180};

// Needs no running game, since the table is a plain lookup from a condition string to a row. The
// first number does not settle the screen: 3-7 leads to the map, 3-8 to RolesUpLvLayer, and 3-10
// has no row.
TEST(MainTaskGotoTable, LeadsEachConditionToItsScreen) {
  struct Case {
    const char* condition;
    const char* screen;  // empty: no row
    int efInd;
    bool heroCheck;
    bool chestTab;
  };
  for (const Case& c : std::vector<Case>{
           {"1-0-0-30", "CopyMapLayer", 1, true, false},
           {"2-2-0-1", "RechargeLayer", 1, false, true},
           {"3-2-0-1", "CopyMapLayer", 1, true, false},
           {"3-7-100101-1", "CopyMapLayer", 1, true, false},
           {"3-16-0-3", "CopyMapLayer", 1, true, false},
           {"3-8-0-5", "RolesUpLvLayer", 1, false, false},
           {"3-9-0-1", "StartCopyLayer", 2, true, false},
           {"3-15-0-1", "StartCopyLayer", 2, true, false},
           {"3-14-0-1", "TaskLayer", 1, false, false},
           {"4-4-0-3", "CopyMapLayer", 1, true, false},
           {"3-10-0-100", "", 0, false, false},
           {"3-11-0-1", "", 0, false, false},
           {"5-1-0-1", "", 0, false, false},
           {"", "", 0, false, false},
       }) {
    // Names the condition in a failure message, as the cases share the same checks.
    SCOPED_TRACE(c.condition);
    auto row = mainTaskGotoOf(c.condition);
    // Made a std::string so that the text is compared, not the address of a literal.
    if (std::string(c.screen).empty()) {
      EXPECT_FALSE(row);
      continue;
    }
    ASSERT_TRUE(row);
    EXPECT_EQ(row->screen, c.screen);
    EXPECT_EQ(row->bgInd, 2);
    EXPECT_EQ(row->efInd, c.efInd);
    EXPECT_EQ(row->heroCheck, c.heroCheck);
    EXPECT_EQ(row->chestTab, c.chestTab);
    const bool endless = row->screen == "StartCopyLayer";
    // Only the endless rows carry a number as their argument; for other rows the variant must hold
    // something else.
    EXPECT_EQ(std::holds_alternative<int64_t>(row->arg), endless);
    if (endless) {
      EXPECT_EQ(std::get<int64_t>(row->arg), 100001);
    }
  }
}

TEST_F(TasksTest, AnUnfinishedTaskShowsItsProgressAndGoesToItsScreen) {
  startAtHub();
  openMainTaskDialog();
  auto* dlg = dialog<MainTaskChildLayer>();
  ASSERT_TRUE(dlg);
  EXPECT_TRUE(d().seesText("第 一 章"));
  EXPECT_EQ(dlg->PrsNum->text(), "0/1");
  // The bar's value is a share from 0 to 1, so 0 of 1 gives 0 and a finished task gives 1.
  EXPECT_EQ(dlg->PrsBd->fgVl, 0);
  EXPECT_EQ(dlg->action, MainTaskChildLayer::Action::Goto);
  ASSERT_EQ(dlg->DspLabels.size(), 2u);
  EXPECT_EQ(dlg->DspLabels[0]->text(), "   通关");
  EXPECT_TRUE(d().seesText("   跟着提示跳跃和攻击。"));

  // The press alone is enough: the button acts on touch and does not wait for the release.
  d().press(kActionButton);
  EXPECT_EQ(running(), "CopyMapLayer");
  EXPECT_FALSE(dialog<MainTaskChildLayer>());
}

// A description is cut at its dashes into up to three labels. They run on in one line unless the
// first is at least kWrapWidth wide, which sends the other two to the line below.
TEST_F(TasksTest, TheDescriptionWrapsAfterAWideFirstSegment) {
  startAtHub();
  // The dialog is not added to a scene, because initUI alone makes and places the labels.
  auto build = [](std::string dsp) {
    auto dlg = eng::Node::create<MainTaskChildLayer>();
    dlg->initUI(MainTaskView{.dsp = std::move(dsp), .condition = "1-0-0-1"});
    return dlg;
  };
  auto narrow = build("通关-第1关-三星");
  ASSERT_EQ(narrow->DspLabels.size(), 3u);
  EXPECT_EQ(narrow->DspLabels[1]->position().y, narrow->DspLabels[0]->position().y);
  // The second label begins exactly where the first one ends.
  EXPECT_DOUBLE_EQ(narrow->DspLabels[1]->position().x,
                   narrow->DspLabels[0]->position().x + narrow->DspLabels[0]->contentSize().width);

  auto wide = build("在不使用任何道具的情况下通关-第1关-三星");
  ASSERT_EQ(wide->DspLabels.size(), 3u);
  // Checks the precondition of the case: with a narrower font this text might no longer reach the
  // wrap width, and the checks below would then test nothing.
  ASSERT_GE(wide->DspLabels[0]->contentSize().width, MainTaskChildLayer::kWrapWidth);
  // A smaller y is further down. The second label starts the new line at the first label's x, and
  // the third stays on that line.
  EXPECT_LT(wide->DspLabels[1]->position().y, wide->DspLabels[0]->position().y);
  EXPECT_EQ(wide->DspLabels[1]->position().x, wide->DspLabels[0]->position().x);
  EXPECT_EQ(wide->DspLabels[2]->position().y, wide->DspLabels[1]->position().y);

  // Four segments are one too many, and then no label is made at all, not just the first three.
  EXPECT_TRUE(build("a-b-c-d")->DspLabels.empty());
  // No reward slot for four items, though a claim would pay them all.
  auto withRewards = [](std::string_view rewards) {
    auto dlg = eng::Node::create<MainTaskChildLayer>();
    dlg->initUI(MainTaskView{.items = parseRewards(rewards)});
    return dlg->ViewBg->children().size();
  };
  // The dialog without rewards is the baseline. Three items add six children, two for an item, and
  // a fourth item makes the count fall back to the baseline.
  EXPECT_EQ(withRewards("99-1-1|99-1-2|99-1-3"), withRewards("") + 6);
  EXPECT_EQ(withRewards("99-1-1|99-1-2|99-1-3|99-1-4"), withRewards(""));
}

TEST_F(TasksTest, AClaimPaysEveryRewardOnceAndAnnouncesTheNextTask) {
  startAtHub();
  TaskLogic& tasks = app().progress().tasks();
  PlayerInfoLogic& player = app().progress().player();
  // Three done where one is asked for: the dialog must show 1/1 and a full bar, not 3/1.
  tasks.addTaskRecord(3, 7, 100101, 3);  // past the target
  // The balances are read before the claim, so that the checks below measure exactly what it paid.
  const int64_t coins = player.getCoins();
  const int64_t fragments = app().progress().pets().getPetsMaterials();
  const int64_t draws = player.getFreePetNum();

  openMainTaskDialog();
  auto* dlg = dialog<MainTaskChildLayer>();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->PrsNum->text(), "1/1");
  EXPECT_EQ(dlg->PrsBd->fgVl, 1);
  ASSERT_EQ(dlg->action, MainTaskChildLayer::Action::Claim);

  d().press(kActionButton);
  d().release(kActionButton);
  d().press(kActionButton);  // a second press lands on the next dialog's mask or the reward dialog
  d().release(kActionButton);
  // Two presses, one payment: 100 coins, 5 fragments and 2 free draws. A second payment would show
  // as 200, 10 and 4.
  EXPECT_EQ(player.getCoins(), coins + 100);
  EXPECT_EQ(app().progress().pets().getPetsMaterials(), fragments + 5);
  EXPECT_EQ(player.getFreePetNum(), draws + 2);
  EXPECT_EQ(tasks.getMainTaskCount(), 2);
  EXPECT_EQ(running(), "MainLayer");
  EXPECT_FALSE(dialog<MainTaskChildLayer>());

  // The next task's dialog lies under the reward dialog.
  auto* next = dialog<MainTaskChildLayer2>();
  ASSERT_TRUE(next);
  // Order 0 puts it below the reward dialog at order 100, so the player sees the reward first.
  EXPECT_EQ(next->localZOrder(), 0);
  EXPECT_EQ(next->NameText->text(), "云中漫步");
  EXPECT_FALSE(sceneChildrenAt(100).empty());
}

// An open dialog keeps the action it was built with, while the task chain can move on beneath it.
// A late claim must therefore not be taken as a claim of whichever task is current by then.
TEST_F(TasksTest, AClaimButtonLeftOpenDoesNotPayTheTaskAfterIt) {
  startAtHub();
  TaskLogic& tasks = app().progress().tasks();
  PlayerInfoLogic& player = app().progress().player();
  tasks.addTaskRecord(3, 7, 100101, 1);
  openMainTaskDialog();
  auto* dlg = dialog<MainTaskChildLayer>();
  ASSERT_TRUE(dlg);
  // Meanwhile the completion check claims the task, and the next one is done too.
  tasks.callCompleteTask();
  // Finishes the second task, so that a claim which looked only at the current task would find
  // something to pay.
  tasks.addTaskRecord(3, 7, 100102, 1);
  // Read after the completion check has paid for the first task, so that payment does not blur the
  // comparison.
  const int64_t diamonds = player.getDiamonds();
  // Called directly because the completion pop-up now lies over the scene as well.
  dlg->clickGotoLayer(MainTaskChildLayer::Action::Claim);
  EXPECT_EQ(player.getDiamonds(), diamonds);
  // The chain stays at 2: the stale claim neither pays nor moves on, and no next-task dialog
  // appears.
  EXPECT_EQ(tasks.getMainTaskCount(), 2);
  EXPECT_FALSE(dialog<MainTaskChildLayer2>());
}

TEST_F(TasksTest, TheNextTaskDialogGoesWhereItsTaskIsDone) {
  startAtHub();
  TaskLogic& tasks = app().progress().tasks();
  tasks.setMainTaskCount(3);  // "每日之星": claim a daily task
  // Cleared after the jump to the third task, so that the dialog is built from a task with no
  // progress.
  tasks.ClearMainTaskRecord();
  auto view = tasks.getMainTaskData();
  ASSERT_TRUE(view);
  // Built by hand from the current task, as no claim comes before it here to open it.
  auto next = eng::Node::create<MainTaskChildLayer2>();
  next->initUI(*view);
  app().addDialogLayer(next, 0);
  d().stepSeconds(1.2);
  // Three segments on one line, the later two after the first.
  ASSERT_EQ(next->DspLabels.size(), 3u);
  EXPECT_EQ(next->DspLabels[1]->position().y, next->DspLabels[0]->position().y);
  EXPECT_GT(next->DspLabels[2]->position().x, next->DspLabels[1]->position().x);

  d().press(d().designCenter(*next->GotoBtn.get()));
  EXPECT_EQ(running(), "TaskLayer");
  EXPECT_FALSE(dialog<MainTaskChildLayer2>());
}

// The main task leads to the map, whose row in the go-to table asks for the hero check. With an
// unowned hero selected, the press opens an offer to buy instead of changing the screen.
TEST_F(TasksTest, TheHeroCheckOffersTheLockedHeroAndRefusesWithoutCoins) {
  startAtHub();
  TeamLogic& team = app().progress().team();
  PlayerInfoLogic& player = app().progress().player();
  ASSERT_TRUE(team.upTeam(2));  // not owned; costs 10000 coins
  ASSERT_FALSE(team.IsBuyHero(2));
  const int64_t coins = player.getCoins();
  // The refusal depends on this: with 10000 coins or more the confirm button would buy the hero.
  ASSERT_LT(coins, 10000);

  openMainTaskDialog();
  d().press(kActionButton);
  auto* offer = dialog<DialogChildLayer>();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->ShowText->text(), "是否花费10000金币购买角色？");
  EXPECT_FALSE(dialog<MainTaskChildLayer>());
  d().stepSeconds(1.2);
  // The left button confirms and the right one cancels. Confirming without the coins closes the
  // offer and stays at the hub, with the coins untouched and hero 2 still selected.
  d().tap(d().designCenter(*offer->LeftBtn.get()));
  d().step(2);
  EXPECT_FALSE(dialog<DialogChildLayer>());
  EXPECT_EQ(running(), "MainLayer");
  EXPECT_EQ(player.getCoins(), coins);
  EXPECT_FALSE(team.IsBuyHero(2));
  EXPECT_EQ(team.getSelectRolesInd(), 2);

  // Cancel goes on with the highest owned hero.
  openMainTaskDialog();
  // Hero 2 is still selected and not owned, so the same press brings the offer up again.
  d().press(kActionButton);
  offer = dialog<DialogChildLayer>();
  ASSERT_TRUE(offer);
  d().stepSeconds(1.2);
  d().tap(d().designCenter(*offer->RightBtn.get()));
  EXPECT_EQ(running(), "CopyMapLayer");
  // Cancelling changes the selection from 2 to 1 before the map opens, so the run is not entered
  // with a locked hero.
  EXPECT_EQ(team.getSelectRolesInd(), 1);
  EXPECT_FALSE(team.IsBuyHero(2));
}

TEST_F(TasksTest, TheHeroCheckConfirmBuysTheHeroThenGoes) {
  startAtHub();
  TeamLogic& team = app().progress().team();
  PlayerInfoLogic& player = app().progress().player();
  // Covers the price of 10000 whatever a new player starts with. The balance is read after this,
  // so the price alone is the difference.
  ASSERT_TRUE(player.addCoins(20000));
  ASSERT_TRUE(team.upTeam(2));
  const int64_t coins = player.getCoins();
  openMainTaskDialog();
  d().press(kActionButton);
  auto* offer = dialog<DialogChildLayer>();
  ASSERT_TRUE(offer);
  d().stepSeconds(1.2);
  d().tap(d().designCenter(*offer->LeftBtn.get()));
  // The purchase goes straight on to the task's screen, with no second press on the main-task
  // button.
  EXPECT_EQ(running(), "CopyMapLayer");
  EXPECT_EQ(player.getCoins(), coins - 10000);
  EXPECT_TRUE(team.IsBuyHero(2));
}

TEST_F(TasksTest, TheCompletionPopUpPaysEveryItemAndClaimsTheMainTaskItself) {
  startAtHub();
  TaskLogic& tasks = app().progress().tasks();
  PlayerInfoLogic& player = app().progress().player();
  const int64_t coins = player.getCoins();
  const int64_t fragments = app().progress().pets().getPetsMaterials();
  const int64_t draws = player.getFreePetNum();
  tasks.addTaskRecord(3, 7, 100101, 1);
  // The check itself claims the task and pays; the pop-up merely reports it. The balances are
  // therefore compared before its button is touched.
  tasks.callCompleteTask();

  auto* popup = dialog<CompleteTaskChildLayer>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->localZOrder(), 0);
  EXPECT_EQ(popup->NameText->text(), "初探天宫 任务达成");
  // Every item of the reward string, the fragments and free draws included, paid once.
  EXPECT_EQ(player.getCoins(), coins + 100);
  EXPECT_EQ(app().progress().pets().getPetsMaterials(), fragments + 5);
  EXPECT_EQ(player.getFreePetNum(), draws + 2);
  EXPECT_EQ(tasks.getMainTaskCount(), 2);
  // The daily task whose id is the chain position is left alone.
  auto daily1 = tasks.getCommonTaskInfoByData(*tasks.getCommonTaskInfo().front());
  ASSERT_TRUE(daily1);
  EXPECT_EQ(daily1->id, 1);
  EXPECT_FALSE(daily1->isDone);

  // A second check finds nothing more to pay; the button only closes.
  tasks.callCompleteTask();
  // The chain now stands at the second task, which has no progress, so the check opens no further
  // pop-up.
  EXPECT_EQ(dialogCount<CompleteTaskChildLayer>(), 1);
  EXPECT_EQ(player.getCoins(), coins + 100);
  d().stepSeconds(1.2);
  // Pressing the button must leave the coins at 100 above the start, since the payment was made
  // when the pop-up opened.
  d().press(d().designCenter(*popup->GetBtn.get()));
  EXPECT_FALSE(dialog<CompleteTaskChildLayer>());
  EXPECT_EQ(player.getCoins(), coins + 100);
}

}  // namespace
}  // namespace game::tasks_test
