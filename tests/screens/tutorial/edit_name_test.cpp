// The nickname dialog: a random name first, banned words refused while anything else typed is
// taken (Chinese, quotes and backslashes included), and confirm storing the name for good and
// deciding whether the hub tutorial follows.

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/rows_misc.h"
#include "progress/player_info_logic.h"
#include "screens/settings/settings_fixture.h"
#include "screens/tutorial/edit_name_child_layer.h"

namespace game::settings_test {
namespace {

class EditNameTest : public ScreensTest {
 protected:
  // The dialog over the run, as the run opens it after the trial run.
  void openDialog(int64_t skips = 0) {
    app().progress().player().setNewGuidStep(-1);
    app().progress().player().setNewGuidSkipNum(skips);
    app().gotoLayer("FightLayer");
    d().step(2);
    ASSERT_EQ(running(), "FightLayer");
    auto node = app().nicknameDialogFactory() ? app().nicknameDialogFactory()() : makeEditNameDialog();
    dialog_ = std::dynamic_pointer_cast<EditNameChildLayer>(node);
    app().getRunningLayer()->addChild(node, 3);
    // The pop-in takes 1.1 s.
    d().stepSeconds(1.2);
  }
  EditNameChildLayer& dialog() { return *dialog_.lock(); }
  eng::TextField& field() { return *dialog().NameInput.get(); }
  // Focuses the field, empties it and types the text, then leaves the field with return.
  void typeName(std::string_view text) {
    tapOn(&field());
    while (!field().text().empty()) d().pressKey(eng::Key::Backspace);
    if (!text.empty()) d().type(text);
    d().pressKey(eng::Key::Enter);
  }
  bool refusedShown() { return d().seesText(EditNameChildLayer::kRefused); }

  std::weak_ptr<EditNameChildLayer> dialog_;
};

TEST_F(EditNameTest, OpensWithARandomNameFromTheTwoTables) {
  startGame();
  openDialog();
  const std::string name = dialog().Name;
  EXPECT_EQ(field().text(), name);
  bool composed = false;
  for (const auto& [k1, x] : getData<Xing1Row>())
    for (const auto& [k2, m] : getData<Ming1Row>()) composed = composed || x.xing + m.ming == name;
  EXPECT_TRUE(composed) << name;
  tapOn(dialog().RandomBtn.get());
  EXPECT_EQ(field().text(), dialog().Name);
  EXPECT_TRUE(dialog().HintText->isVisible());
  EXPECT_EQ(dialog().HintText->text(), EditNameChildLayer::kHint);
}

TEST_F(EditNameTest, BannedWordsAreRefusedAsAWholeAndBringBackTheLastAcceptedName) {
  startGame();
  openDialog();
  // Each keystroke is checked: the text before the last one typed is the name accepted last.
  const struct {
    const char* before;
    const char* typed;
    bool refused;
  } cases[] = {
      {"傻", "逼", true},
      {"Fuc", "k", true},
      {"fUc", "k", false},
      {"你是傻", "逼吗", false},
      {"", "一二三四五六七八九十一二三", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    d().stepSeconds(3);  // the last toast has gone
    typeName(c.before);
    ASSERT_EQ(dialog().Name, c.before);
    tapOn(&field());
    d().type(c.typed);
    const std::string whole = std::string(c.before) + c.typed;
    EXPECT_EQ(dialog().Name, c.refused ? c.before : whole);
    EXPECT_EQ(field().text(), dialog().Name);
    EXPECT_EQ(refusedShown(), c.refused);
  }
  // Emptied, the field's empty text is accepted.
  typeName("");
  EXPECT_EQ(dialog().Name, "");
  EXPECT_FALSE(refusedShown());
  // A new random name after a refusal is the accepted one.
  typeName("傻逼");
  EXPECT_TRUE(refusedShown());
  tapOn(dialog().RandomBtn.get());
  EXPECT_NE(dialog().Name, "");
  EXPECT_EQ(field().text(), dialog().Name);
}

TEST_F(EditNameTest, ConfirmSavesTheNameAlwaysAndStartsTheHubTutorialForFewSkips) {
  const struct {
    int64_t skips;
    int64_t step;
  } cases[] = {{0, 1}, {1, 1}, {2, -1}, {3, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skips);
    std::filesystem::remove_all(saveDir);
    startGame();
    openDialog(c.skips);
    typeName("赵\"云\\子");
    // A composition still open when confirm is pressed belongs to the name.
    field().setComposition("龙");
    tapOn(dialog().SureBtn.get());
    d().step(2);
    EXPECT_EQ(running(), "MainLayer");
    EXPECT_EQ(app().progress().player().getName(), "赵\"云\\子龙");
    endGame();
    startGame();
    EXPECT_EQ(app().progress().player().getName(), "赵\"云\\子龙");
    EXPECT_EQ(app().progress().player().getNewGuidStep(), c.step);
    endGame();
  }
}

TEST_F(EditNameTest, AnEmptyNameOrOneWithALineBreakSurvivesTheSave) {
  for (const char* name : {"", "第一行\n第二行"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(saveDir);
    startGame();
    openDialog();
    dialog().Name = name;
    dialog().ClickSure();
    d().step(2);
    endGame();
    startGame();
    EXPECT_EQ(app().progress().player().getName(), name);
    endGame();
  }
}

}  // namespace
}  // namespace game::settings_test
