/*
 * Tests what the models make of saved text: damaged, partly lost, outdated, ordinary and absurdly
 * large. The tests write a record straight into gameData_ or let the models fill it, then call
 * restart(), and the next accessor builds a game that has to load that text. What is checked is
 * both the loaded values and that the models go on working with them. The last test needs no game
 * and checks the addition that keeps counts within their bound.
 */
#include "data/counts.h"
#include "data/reward_item.h"
#include "progress/day_reward_logic.h"
#include "progress/task_events.h"
#include "progress_fixture.h"

namespace game::test {
namespace {

using SavedRecords = ProgressTest;

// Each text is given to all seven records at once. Whatever is wrong with it, the game must start
// with a new player's values or with values inside their range, and one bad field must not stop
// the load.
TEST_F(SavedRecords, MissingWrongTypedAndOutOfRangeFieldsLoadWithDefaults) {
  const std::vector<std::string> damaged = {
      "",
      "nil",
      "garbage",
      "{",
      "42",
      "\"text\"",
      "{}",
      // wrong kinds
      "{coins=\"many\",power=true,name=5,FightToolInfos=7,RolesInfo=\"x\",PetsInfo={[1]=3},CopyPointList=\"0\","
      "MainTaskRecord={[3]={[7]=\"x\"}},CommonTaskInfo={[1]={}},IsMusic=0,QianMonth={},onLineDay=true,"
      "QianDaoInfos={[1]=\"2\"},bagInfo={[1]=\"x\"}}",
      // out of range
      "{coins=-5,diamonds=-1,power=-3,newGuidStep=77,onLineGifts=99,QianDaoInfos={[1]=9},SelectRolesInd=9,"
      "RolesInfo={[1]={Id=1,Lv=999,MaxLv=-4},[2]={Id=7}},SelectPetsInd=0,FightPetsInd=-2,PetsMaterials=-9,"
      "PetsInfo={[1]={Id=1,Lv=90,Num=-1,Exp=-5}},CopyPointList={[1]=7,[2]=-1},ShowIndex=13,StarGiftInd=0,"
      "MainTaskCount=-3,MainTaskStar=-1,ControlType=5,FightToolInfos={[1]=-2}}",
  };
  // All rounds use one fixture, so from the second on the models of the round before are still
  // alive while the text is written. restart() saves gameData_ as it stands and drops them, and
  // player() below starts the new game.
  for (const std::string& text : damaged) {
    for (std::string_view key :
         {"PlayerInfoData", "TeamData", "PetData", "CopyMapData", "TaskData", "GameSetData", "DayRewardData"}) {
      gameData_.writeData(key, text);
    }
    restart();
    const PlayerRecord& p = player().data();
    EXPECT_EQ(p.coins, 1000) << text;
    EXPECT_EQ(p.diamonds, 100) << text;
    EXPECT_EQ(p.power, 10) << text;
    EXPECT_EQ(p.name, "邪神") << text;
    EXPECT_EQ(p.newGuidStep, 0) << text;
    EXPECT_EQ(p.FightToolInfos, (std::vector<int64_t>{0, 0, 0, 0, 0})) << text;
    // Line.data has two rows here, so a saved 99 has to come back as 2 or less.
    EXPECT_LE(p.onLineGifts, 2) << text;
    EXPECT_EQ(p.QianDaoInfos.size(), 31u) << text;
    for (int64_t d : p.QianDaoInfos) EXPECT_TRUE(d >= 0 && d <= 2) << text;

    ASSERT_EQ(team().getRolesInfo().size(), 5u) << text;
    EXPECT_EQ(team().getSelectRolesInd(), 1) << text;
    // The saved Lv=999 with MaxLv=-4 must end as a level of at least 1 that its maximum still
    // covers.
    for (const auto& h : team().getRolesInfo()) EXPECT_TRUE(h.Lv >= 1 && h.Lv <= h.MaxLv) << text;
    EXPECT_FALSE(team().getRolesInfo()[0].IsLocak) << text;

    ASSERT_EQ(pets().getPetsInfo().size(), 4u) << text;
    EXPECT_EQ(pets().getSelectPetsInd(), 1) << text;
    EXPECT_EQ(pets().getFightPetsInd(), 1) << text;
    EXPECT_EQ(pets().getPetsMaterials(), 0) << text;
    for (const auto& pet : pets().getPetsInfo()) EXPECT_TRUE(pet.Lv >= 1 && pet.Lv <= 31 && pet.Num >= 0) << text;

    // A stage holds 0 to 3 stars, so the saved 7 and -1 may not come through, and the list may not
    // end up empty.
    for (int64_t s : copyMap().getCopyPointList()) EXPECT_TRUE(s >= 0 && s <= 3) << text;
    EXPECT_FALSE(copyMap().getCopyPointList().empty()) << text;
    EXPECT_EQ(copyMap().getShowIndex(), 1) << text;
    EXPECT_EQ(copyMap().getStarGiftInd(), 1) << text;

    EXPECT_GE(tasks().getMainTaskCount(), 1) << text;
    EXPECT_TRUE(tasks().getMainTaskData()) << text;
    EXPECT_EQ(tasks().getCommonTaskInfo().size(), 6u) << text;
    EXPECT_EQ(settings().getControlType(), 1) << text;
    EXPECT_TRUE(settings().getIsMusic()) << text;

    // The models work after loading.
    EXPECT_TRUE(player().addCoins(1)) << text;
    // Also runs the counting and completion code over the repaired lists; the values do not matter
    // here, only that it gets through.
    tasks().addTaskRecord(3, 7, 100101, 1);
    tasks().callCompleteTask();
  }
}

// The saved day is the fixture clock's own, so the daily list is kept and not drawn anew. Of the
// main-line ids, 77 has no row and 101 is a daily task; both must drop out while 1, 2, 3 and 4
// keep their order.
TEST_F(SavedRecords, ATaskRecordThatLostItsEntriesStillCountsAndMovesOn) {
  // Today's lists kept, their entries gone, and ids that name no row of the list's kind.
  gameData_.writeData(
      "TaskData",
      "{CommonTaskRecordDay=\"03/05/24\",CommonTaskInfo={[1]=101,[2]=104},AchieveTaskInfo={[1]=201,[2]=7},"
      "MainTaskInfo={[1]=1,[2]=77,[3]=2,[4]=101,[5]=3,[6]=4},MainTaskCount=1}");
  restart();
  tasks().addTaskRecord(3, 7, 100101, 1);
  tasks().addTaskRecord(1, 0, 0, 3);
  tasks().callCompleteTask();
  // The row is dereferenced unchecked, so the id must be one that the default tables hold.
  auto row = [&](int64_t id) { return *game().data().getData<TaskRow>(id); };
  auto kills = tasks().getCommonTaskInfoByData(row(104));
  ASSERT_TRUE(kills) << "today's entries are made again";
  EXPECT_EQ(kills->Num, 3);
  EXPECT_TRUE(tasks().getAchieveTaskInfoByData(row(201)));
  EXPECT_EQ(tasks().data().MainTaskInfo, (std::vector<int64_t>{1, 2, 3, 4}));
  // The record 3-7-100101 meets task 1, so the count moves from 1 to 2.
  EXPECT_EQ(tasks().getMainTaskCount(), 2) << "the first main-line task completed";
  EXPECT_EQ(feedback_.completions.size(), 1u);
}

TEST_F(SavedRecords, TheTaskBadgeCountsOnlyWhatTheListShows) {
  // Today's kill task (1-0-0-10) done, in a save made when the table asked for 8 kills: the
  // entry keeps the old target, which its row no longer finds.
  tasks().addTaskRecord(1, 0, 0, 12);
  // Brings the entry into the text of gameData_, which is edited next.
  tasks().flushData();
  std::string text = *gameData_.readData("TaskData");
  // The comma belongs to the search: without it a target of 1000 would match as well.
  const auto at = text.find("MNum=10,");
  ASSERT_NE(at, std::string::npos) << text;
  // The text does not say whose target it is, so a second match could mean that another task's
  // entry is edited.
  ASSERT_EQ(text.find("MNum=10,", at + 1), std::string::npos) << "one entry with that target";
  // The 8 characters of "MNum=10," are replaced. The entry still has its 12 kills, more than
  // either target, so it would count as done if the badge looked at entries alone.
  gameData_.writeData("TaskData", text.replace(at, 8, "MNum=8,"));
  restart();
  auto row = [&](int64_t id) { return *game().data().getData<TaskRow>(id); };
  ASSERT_FALSE(tasks().getCommonTaskInfoByData(row(104))) << "the list cannot show the old entry";
  EXPECT_EQ(tasks().getCommonDoneNum(), 0);
  // restart() emptied the feedback, so a toast here could only come from the start of the new
  // game.
  EXPECT_TRUE(feedback_.toasts.empty()) << "nor announce it";

  // Rows of the list that are done count, each entry once.
  tasks().addTaskRecord(3, 7, 0, 2);
  // Two stage wins finish row 101, whose condition 3-7-0-2 accepts any stage.
  EXPECT_EQ(tasks().getCommonDoneNum(), 1);
  tasks().addTaskRecord(4, 2, 1, 1200);
  // 1200 coins reach the 1000 of row 201 but not the 5000 of row 202.
  EXPECT_EQ(tasks().getAchieveDoneNum(), 1);
}

TEST_F(SavedRecords, EveryModelSurvivesARestart) {
  // The quote, backslash and line break would each end or distort the quoted text if they were
  // saved unescaped.
  player().setName("名字\"带\\引号\n换行");
  player().addCoins(-300);
  player().addPower(-2);
  team().BuyHero(4);
  // Refused: 1000 - 300 leaves 700 coins and the level costs 800. Coins and level must both stay
  // as they were.
  team().upLv(1);
  pets().addPetsMaterials(40);
  pets().upTeam(1);
  copyMap().recordStageWin(1, 3);
  tasks().addTaskRecord(4, 2, 1, 700);
  settings().setIsSound(false);
  // The other models get no flush, so their changes above must already be in gameData_ when
  // restart() saves it.
  settings().flushData();
  // A copy, since restart() replaces the records; the last loop compares against it.
  const GameData::Records before = gameData_.records();
  restart();
  EXPECT_EQ(player().getName(), "名字\"带\\引号\n换行");
  EXPECT_EQ(player().getCoins(), 700) << "hero 1's 800 coins were refused";
  EXPECT_EQ(team().getRolesInfo()[0].Lv, 1);
  EXPECT_EQ(player().getPower(), 8);
  EXPECT_TRUE(team().IsBuyHero(4));
  EXPECT_EQ(pets().getPetsMaterials(), 40);
  // Three stars on stage 1, and the win has opened stage 2 with none.
  EXPECT_EQ(copyMap().getCopyPointList(), (std::vector<int64_t>{3, 0}));
  EXPECT_EQ(tasks().getAchieveTaskInfoByData(*game().data().getData<TaskRow>(201))->Num, 700);
  EXPECT_FALSE(settings().getIsSound());
  // Loading and saving again gives the same texts.
  player().flushData();
  team().flushData();
  pets().flushData();
  copyMap().flushData();
  tasks().flushData();
  settings().flushData();
  // Equal text means that loading lost and added nothing and that fields are written in a stable
  // order.
  for (const auto& [key, text] : before) EXPECT_EQ(gameData_.readData(key), text) << key;
}

// Tampered counts up to 2^63 (as the table text writes 2^63 - 1024) are held at the bound that the
// game shows, every gain there saturates instead of overflowing, and the bound survives a restart.
TEST_F(SavedRecords, CountsAreHeldAtTheirBoundAndGainsSaturate) {
  const std::string huge = "9.2233720368547e+18";
  // The diamonds, at 1e+15, are far below 2^63 and still above the bound, so the limit is tested
  // apart from the overflow.
  gameData_.writeData("PlayerInfoData", "{coins=" + huge + ",diamonds=1e+15,power=" + huge + ",freePetNum=" + huge +
                                            ",FightToolInfos={[1]=" + huge + ",[2]=" + huge +
                                            "},bagInfo={[4001]={num=" + huge + "}},maxFightScore=" + huge + "}");
  gameData_.writeData("PetData", "{PetsMaterials=" + huge + ",PetsInfo={[1]={Id=1,Num=" + huge + "}}}");
  // The nested keys 4, 2, 1 are the first three numbers of row 201's condition, where
  // addTaskRecord(4, 2, 1, 9) below adds to a count that is already huge.
  gameData_.writeData("TaskData", "{MainTaskCount=" + huge + ",MainTaskStar=" + huge +
                                      ",AchieveTaskRecord={[4]={[2]={[1]={id=201,CNum=1,Num=" + huge + ",MNum=5}}}}}");
  restart();
  EXPECT_EQ(player().getCoins(), kMaxCount);
  EXPECT_EQ(player().getDiamonds(), kMaxCount);
  // Power has a bound of its own, kMaxStamina.
  EXPECT_EQ(player().getPower(), kMaxStamina);
  EXPECT_EQ(player().getFreePetNum(), kMaxCount);
  EXPECT_EQ(player().getFightToolInfos()[0], kMaxCount);
  EXPECT_EQ(player().data().bagInfo.at(4001).num, kMaxCount);
  EXPECT_EQ(player().getMaxFightScore(), kMaxCount);
  EXPECT_EQ(pets().getPetsMaterials(), kMaxCount);
  EXPECT_EQ(pets().getPetsInfo()[0].Num, kMaxCount);
  EXPECT_EQ(tasks().getMainTaskCount(), kMaxCount);
  EXPECT_EQ(tasks().getMainTaskStar(), kMaxCount);

  // Every gain at the bound stays there.
  EXPECT_TRUE(player().addCoins(1000));
  // A gain that changes nothing at the bound still reports success; false is for a spend that the
  // player cannot pay.
  EXPECT_TRUE(player().addDiamonds(50));
  EXPECT_TRUE(player().addPower(5));
  player().addFreePet(3);
  EXPECT_TRUE(player().addGoods(4001, 2));
  EXPECT_TRUE(pets().addPetsMaterials(10));
  pets().addPet(1);
  EXPECT_TRUE(game().getProps(*parseRewardItem("2-3002-7")));
  tasks().addTaskRecord(4, 2, 1, 9);
  sendStageStars(tasks(), 3);
  EXPECT_EQ(tasks().getMainTaskStar(), kMaxCount);
  EXPECT_EQ(player().getCoins(), kMaxCount);
  EXPECT_EQ(player().getDiamonds(), kMaxCount);
  EXPECT_EQ(player().getPower(), kMaxStamina);
  EXPECT_EQ(player().getFreePetNum(), kMaxCount);
  EXPECT_EQ(player().data().bagInfo.at(4001).num, kMaxCount);
  EXPECT_EQ(pets().getPetsMaterials(), kMaxCount);
  EXPECT_EQ(pets().getPetsInfo()[0].Num, kMaxCount);
  EXPECT_EQ(player().getFightToolInfos()[0], kMaxCount);
  EXPECT_TRUE(feedback_.toasted("获得金币：1000")) << "the gain is told as it was given";

  // The bound comes back exactly from the file (fourteen significant digits hold it), and a spend
  // of all of it leaves nothing.
  restart();
  EXPECT_EQ(player().getCoins(), kMaxCount);
  EXPECT_EQ(player().getDiamonds(), kMaxCount);
  EXPECT_EQ(pets().getPetsMaterials(), kMaxCount);
  EXPECT_TRUE(player().addCoins(-kMaxCount));
  EXPECT_EQ(player().getCoins(), 0);
  // With nothing left, a spend of 1 is refused.
  EXPECT_FALSE(player().addCoins(-1));
}

// The upper bound is the only one: 3 - 5 gives -2 and is not raised to 0, so a caller can see from
// the sign that a spend is too large. With both operands at the top of int64_t, a plain sum would
// overflow before it could be compared with the bound.
TEST(Counts, AdditionsSaturateAtTheBound) {
  struct Case {
    int64_t count, n, most, sum;
  };
  const int64_t top = std::numeric_limits<int64_t>::max();
  const Case cases[] = {
      {5, 3, kMaxCount, 8},
      {kMaxCount - 1, 1, kMaxCount, kMaxCount},
      {kMaxCount, 1, kMaxCount, kMaxCount},
      {kMaxCount, top, kMaxCount, kMaxCount},
      {top, top, kMaxCount, kMaxCount},
      {3, -5, kMaxCount, -2},
      {998, 5, kMaxStamina, kMaxStamina},
  };
  for (const Case& c : cases) EXPECT_EQ(addCount(c.count, c.n, c.most), c.sum) << c.count << " + " << c.n;
  EXPECT_LT(addCount(0, std::numeric_limits<int64_t>::min()), 0) << "a spend beyond everything is refused";
}

}  // namespace
}  // namespace game::test
