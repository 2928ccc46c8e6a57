// The whole campaign of a new player, by touches alone, on the real game and its built resources:
// the title, the welcome, the teaching run, the trial run and the nickname, every hub step of the
// tutorial, then stage after stage to the end of stage 60, with the first hero upgraded from the
// coins earned, waits for stamina on the test's clock, restarts on the same save and changes of
// day and month on the way. The test sends taps and swipes only (and, in runs, the run's touch
// controls through the bot); it reads the game's state to decide and to check.
//
// CAMPAIGN_SHOTS names a folder for a picture of any screen the journey is stuck on.

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/role_states.h"
#include "game/make_game.h"
#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"
#include "run/fight_layer.h"
#include "run/plot_player.h"
#include "run/run.h"
#include "run/tutorial_guide.h"
#include "screens/card_chest/open_box_child_layer.h"
#include "screens/card_chest/open_box_layer.h"
#include "screens/endless/start_copy_layer.h"
#include "screens/events/active_child_layer.h"
#include "screens/events/active_layer.h"
#include "screens/heroes/roles_up_lv_child_layer.h"
#include "screens/heroes/roles_up_lv_layer.h"
#include "screens/hub/main_child_layer.h"
#include "screens/hub/main_layer.h"
#include "screens/rank/rank_layer.h"
#include "screens/results/game_result2_child_layer.h"
#include "screens/results/game_result_child_layer.h"
#include "screens/results/game_result_layer.h"
#include "screens/results/game_result_layer2.h"
#include "screens/shop/recharge_layer.h"
#include "screens/stage_map/copy_map_child_layer.h"
#include "screens/stage_map/copy_map_layer.h"
#include "screens/tasks/complete_task_child_layer.h"
#include "screens/tutorial/edit_name_child_layer.h"
#include "screens/tutorial/guid_child_layer.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "shell/title_loading_layer.h"
#include "support/driver.h"
#include "support/run_bot.h"
#include "ui/dialog_child_layer.h"

namespace game::journey {
namespace {

// 2027-01-31 23:30 in UTC+8: the runs and the waits for stamina carry the journey over midnight
// into February.
constexpr int64_t kStartWallMs = 1801409400000;
constexpr int kUtcOffsetMinutes = 8 * 60;
constexpr int kSpotlightZ = 99;
constexpr int64_t kLastStage = 60;
constexpr int64_t kRestartEvery = 10;
// Tries of one stage before earlier stages are replayed for coins.
constexpr int kTriesBeforeFarming = 3;
constexpr int kMaxTries = 12;
constexpr double kRunSeconds = 240;
// A stamina point comes every 600 s while the count is below 5.
constexpr int64_t kStaminaPeriodMs = 600'000;

// Hub spotlights of the tutorial, and the screens' own ones.
constexpr eng::Vec2 kMainTaskSpot{1196, 690}, kMainTaskGoSpot{855, 178};
constexpr eng::Vec2 kStageSpots[] = {{530, 318}, {650, 371}, {774, 436}, {900, 320}, {1015, 430}};
constexpr eng::Vec2 kResultSureSpot{545, 168};
constexpr eng::Vec2 kHeroUpSpot{560, 180}, kUpLvSpot{968, 206}, kUpCloseSpot{1165, 630};
constexpr eng::Vec2 kShopSpot{760, 52}, kCoinOfferSpot{304, 160}, kTopBackSpot{54, 666};
constexpr eng::Vec2 kEndlessSpot{995, 228}, kEndlessStartSpot{784, 96};
constexpr eng::Vec2 kRankSpot{520, 52}, kRankListSpot{1000, 500};

// The local date of a wall time, as the game keys days ("YYYY-MM-DD") and months ("YYYY-MM").
std::string localDate(int64_t wallMs, bool monthOnly = false) {
  const std::time_t t = static_cast<std::time_t>(wallMs / 1000 + kUtcOffsetMinutes * 60);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[16];
  std::snprintf(text, sizeof text, monthOnly ? "%04d-%02d" : "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday);
  return text;
}

// What the player has earned, compared across a restart.
struct Holdings {
  int64_t coins = 0, diamonds = 0, power = 0, heroLevel = 0, stagesReached = 0, stars = 0, step = 0;
  bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Holdings& h) {
  return o << "coins " << h.coins << ", diamonds " << h.diamonds << ", stamina " << h.power << ", hero level "
           << h.heroLevel << ", stages reached " << h.stagesReached << ", stars " << h.stars << ", step " << h.step;
}

class Campaign : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(saveDir(), ec);
  }
  void SetUp() override {
    const char* root = std::getenv("RUNNER_ROOT");
    if (!root || !std::filesystem::exists(std::filesystem::path(root) / "res" / "stages" / "CoinTypeDefine.txt"))
      GTEST_SKIP() << "the campaign plays on the asset build's resources (RUNNER_BUILD_ASSETS=ON)";
  }
  void TearDown() override {
    if (driver_ && HasFailure()) shoot(::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (driver_) wallMs_ = d().clock().wallMs(), steps_ += d().stepsTaken();
    driver_.reset();
  }

  // One save folder for the process: the campaign goes on from the save the tutorial left.
  static std::filesystem::path saveDir() {
    return std::filesystem::temp_directory_path() / ("runner-campaign-" + std::to_string(::getpid()));
  }

  MyApp& app() { return *MyApp::current(); }
  ::test::Driver& d() { return *driver_; }
  PlayerInfoLogic& player() { return Progress::instance().player(); }
  Screen* running() { return app().getRunningLayer().get(); }
  template <class T>
  T* screen() {
    return dynamic_cast<T*>(running());
  }
  int64_t step() { return player().getNewGuidStep(); }

  // A new game on the save folder, at the wall time the last one reached.
  void startGame() {
    if (driver_) steps_ += d().stepsTaken();
    driver_.reset();
    ::test::DriverOptions o;
    o.wallMs = wallMs_;
    o.utcOffsetMinutes = kUtcOffsetMinutes;
    o.seed = uint64_t(++games_);
    o.saveDir = saveDir();
    o.game = [](eng::App& engine) { return game::makeGame(engine); };
    driver_ = std::make_unique<::test::Driver>(std::move(o));
    startedOn_ = localDate(wallMs_);
    startedKey_ = Progress::instance().clock().dayKey();
  }
  void restart() {
    wallMs_ = d().clock().wallMs();
    startGame();
  }

  std::string where() {
    std::string name = "no screen";
    if (Screen* s = running()) {
      int status = 0;
      std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(typeid(*s).name(), nullptr, nullptr, &status),
                                                   std::free);
      name = status == 0 && plain ? plain.get() : typeid(*s).name();
    }
    return " (on " + name + ", step " + std::to_string(step()) + ")";
  }
  void shoot(const std::string& what) {
    if (const char* dir = std::getenv("CAMPAIGN_SHOTS")) d().savePng(std::filesystem::path(dir) / (what + ".png"));
  }

  bool waitFor(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      d().step();
    }
    return done();
  }
  template <class T>
  bool reach(double seconds = 10) {
    return waitFor([this] { return screen<T>() != nullptr; }, seconds);
  }

  // Every node of type T in the running scene, front or back, shown or not.
  template <class T>
  std::vector<T*> nodes() {
    std::vector<T*> out;
    std::function<void(eng::Node&)> walk = [&](eng::Node& n) {
      if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
      for (auto& c : n.children()) walk(*c);
    };
    if (auto* scene = app().getRunningScene()) walk(*scene);
    return out;
  }
  static bool shown(const eng::Node* n) {
    for (; n; n = n->parent())
      if (!n->isVisible()) return false;
    return true;
  }

  // Taps the middle of a control; it must be shown.
  void tapOn(const eng::Node* n, const std::string& what) {
    ASSERT_TRUE(n && shown(n)) << what << " is not shown" << where();
    d().tap(d().designCenter(*n));
  }

  // The tap area of the one spotlight standing: its invisible hole picture.
  std::optional<eng::Vec2> spotlight() {
    eng::Scene* scene = app().getRunningScene();
    if (!scene) return std::nullopt;
    std::optional<eng::Vec2> hole;
    int count = 0;
    std::function<void(eng::Node&)> walk = [&](eng::Node& n) {
      if (auto* s = dynamic_cast<eng::Sprite*>(&n)) {
        const auto& frame = s->spriteFrame();
        if (frame && frame->texture && frame->texture->key().ends_with("lmlu.png") && s->opacity() == 0)
          hole = d().designCenter(*s);
      }
      for (auto& c : n.children()) walk(*c);
    };
    for (auto& c : scene->children())
      if (c->localZOrder() == kSpotlightZ) ++count, walk(*c);
    if (count != 1) return std::nullopt;
    return hole;
  }
  // Taps the spotlight's hole, which must stand where the tutorial means it.
  void tapSpotlight(eng::Vec2 expected, const std::string& what) {
    std::optional<eng::Vec2> at;
    waitFor([&] { return (at = spotlight()).has_value(); }, 3);
    if (!at) shoot("no-spotlight-" + what);
    ASSERT_TRUE(at) << "no spotlight on " << what << where();
    EXPECT_NEAR(at->x, expected.x, 2) << what;
    EXPECT_NEAR(at->y, expected.y, 2) << what;
    d().tap(*at);
  }
  size_t spotlights() {
    size_t n = 0;
    if (auto* scene = app().getRunningScene())
      for (auto& c : scene->children()) n += c->localZOrder() == kSpotlightZ;
    return n;
  }

  // A pop-up standing over the screen (a dialog with its one middle button, a reward, a main
  // task achieved): closed by its button. False when none stands. One under a spotlight's shade
  // cannot be reached: it is counted and left to go with its screen.
  bool closeNotice() {
    auto standing = [this] {
      std::vector<eng::Button*> buttons;
      for (DialogChildLayer* dialog : nodes<DialogChildLayer>())
        if (eng::Button* mid = dialog->MidBtn.get(); mid && shown(mid) && shown(dialog)) buttons.push_back(mid);
      for (CompleteTaskChildLayer* done : nodes<CompleteTaskChildLayer>())
        if (eng::Button* get = done->GetBtn.get(); get && shown(get) && shown(done)) buttons.push_back(get);
      std::vector<eng::Button*> reachable;
      for (eng::Button* b : buttons) {
        if (spotlights() > 0 && sceneZ(*b) < kSpotlightZ) {
          if (shaded_.insert(b).second) ++popUpsUnderSpotlight_;
          continue;
        }
        reachable.push_back(b);
      }
      return reachable;
    };
    std::vector<eng::Button*> before = standing();
    if (before.empty()) return false;
    // The frontmost: the highest branch of the scene, and of equals the one drawn last.
    eng::Button* front = before.front();
    for (eng::Button* b : before)
      if (sceneZ(*b) >= sceneZ(*front)) front = b;
    ++notices_;
    eng::Handle<eng::Button> b = front->handle<eng::Button>();
    d().stepSeconds(1.2);  // its entrance
    if (b.get()) d().tap(d().designCenter(*b.get()));
    d().stepSeconds(0.5);
    const size_t after = standing().size();
    EXPECT_LT(after, before.size()) << "a pop-up that its button does not close" << where();
    return after < before.size();
  }
  // The z order among the scene's children of the branch that holds a node.
  static int sceneZ(const eng::Node& n) {
    const eng::Node* top = &n;
    while (top->parent() && top->parent()->parent()) top = top->parent();
    return top->localZOrder();
  }
  // Every pop-up standing, closed.
  void closeNotices() {
    for (int i = 0; i < 8 && closeNotice(); ++i) {
    }
  }

  Holdings holdings() {
    Progress& p = Progress::instance();
    return {.coins = p.player().getCoins(),
            .diamonds = p.player().getDiamonds(),
            .power = p.player().getPower(),
            .heroLevel = p.team().getRolesInfo().front().Lv,
            .stagesReached = static_cast<int64_t>(p.copyMap().getCopyPointList().size()),
            .stars = p.copyMap().starTotal(),
            .step = p.player().getNewGuidStep()};
  }
  void checkBalances() {
    EXPECT_GE(player().getCoins(), 0);
    EXPECT_GE(player().getDiamonds(), 0);
    EXPECT_GE(player().getPower(), 0);
  }

  // ---- the title ----

  // A tap on the title once it takes taps.
  void tapTitle() {
    ASSERT_TRUE(waitFor(
        [this] {
          auto* t = screen<TitleLoadingLayer>();
          return t && t->takesTaps();
        },
        20))
        << "the title takes no taps" << where();
    d().tap({640, 400});
  }

  // ---- runs ----

  FightLayer* fight() { return screen<FightLayer>(); }

  // Taps through the opening story and the task card until play begins.
  void tapUntilPlay() {
    ASSERT_TRUE(waitFor([this] { return fight() && fight()->runState(); }, 5)) << "no run" << where();
    for (int i = 0; i < 240 && fight() && !fight()->runState()->GameStar; ++i) {
      d().stepSeconds(0.5);
      if (fight() && !fight()->runState()->GameStar) d().tap({640, 360});
    }
    ASSERT_TRUE(fight() && fight()->runState()->GameStar) << "the run never began" << where();
  }

  struct RunEnd {
    bool won = false;
    double seconds = 0;
    double lostAtX = 0;
  };
  // Plays a stage run by the bot's touches until its result screen opens.
  // `idle`: nobody touches the run, as a player who stumbles at first; the run is lost.
  RunEnd playStageRun(const ::test::BotOptions& options, bool idle = false) {
    RunEnd end;
    tapUntilPlay();
    if (HasFatalFailure()) return end;
    FightLayer* f = fight();
    ::test::BotOptions o = options;
    o.press = ::test::touchPresses(d(), *f);
    ::test::RunBot bot(d(), *f, o);
    int frames = 0;
    for (; frames < kRunSeconds * 60; ++frames) {
      if (screen<GameResultLayer>()) break;
      if (fight() != f) {
        // Between the run and its result, nothing to press.
        d().step();
        continue;
      }
      PlayerRoles* h = f->hero();
      const bool standing = !h || h->getState() == RoleState::waite || h->getState() == RoleState::win;
      if (f->runState() && f->runState()->plot.get() && standing) {
        // A closing story after the boss waits for taps, as the opening one does.
        if (frames % 30 == 0) d().tap({640, 360});
        d().step();
        continue;
      }
      if (idle) {
        d().step();
        continue;
      }
      bot.step();
      end.lostAtX = bot.lastGroundX();
    }
    end.seconds = frames / 60.0;
    EXPECT_TRUE(reach<GameResultLayer>(10)) << "the run led to no result screen in " << frames / 60 << " s" << where();
    if (auto* r = screen<GameResultLayer>()) end.won = r->record().isWin;
    return end;
  }

  // ---- the tutorial ----

  // The teaching run: control is the guide's; each lesson takes the tap it waits for.
  void playTeachingRun() {
    ASSERT_TRUE(waitFor([this] { return fight() && fight()->runState(); }, 5)) << where();
    EXPECT_EQ(fight()->runState()->GuidType, 1);
    int lessons = 0;
    for (int frame = 0; frame < 200 * 60; ++frame) {
      FightLayer* f = fight();
      if (f && f->runState()->GuidType == 2) break;
      if (f && f->state().guide && f->state().guide->lessonShown() && f->state().guide->tapArmed()) {
        ++lessons;
        d().tap({640, 360});
        continue;
      }
      d().step();
    }
    EXPECT_GE(lessons, 7) << "the teaching run's lessons";
    ASSERT_TRUE(fight() && fight()->runState()->GuidType == 2) << "the teaching run did not hand over" << where();
  }

  // The trial run: free controls, played by the bot's touches, into the nickname dialog.
  void playTrialRun() {
    tapUntilPlay();
    if (HasFatalFailure()) return;
    FightLayer* f = fight();
    ::test::BotOptions o;
    o.press = ::test::touchPresses(d(), *f);
    ::test::RunBot bot(d(), *f, o);
    for (int frame = 0; frame < kRunSeconds * 60 && nodes<EditNameChildLayer>().empty(); ++frame) {
      if (fight() == f && !f->gameIsOver)
        bot.step();
      else
        d().step();
    }
    ASSERT_FALSE(nodes<EditNameChildLayer>().empty()) << "the trial run ended in no nickname dialog" << where();
    EXPECT_TRUE(player().getDoTiyan());
  }

  // A hub stage step: the main task, its dialog, the stage's spotlight, the run, the result's
  // confirm back to the hub. A lost run goes back to the map, which spotlights the stage again.
  void tutorialStage(int64_t stage) {
    const int64_t before = step();
    ASSERT_TRUE(reach<MainLayer>()) << where();
    tapSpotlight(kMainTaskSpot, "the main task");
    tapSpotlight(kMainTaskGoSpot, "the main task's go");
    ASSERT_TRUE(reach<CopyMapLayer>()) << where();
    for (int tries = 1;; ++tries) {
      ASSERT_LE(tries, kMaxTries) << "stage " << stage << " of the tutorial never won";
      tapSpotlight(kStageSpots[stage - 1], "stage " + std::to_string(stage));
      ASSERT_TRUE(reach<FightLayer>(5)) << where();
      const RunEnd end = playStageRun(botFor(tries, lostAt_));
      if (HasFatalFailure()) return;
      noteTry(stage, tries, end);
      if (end.won) break;
      EXPECT_EQ(spotlights(), 0u) << "a lost stage step shows no spotlight on its result";
      leaveLoss();
      ASSERT_TRUE(reach<CopyMapLayer>()) << where();
    }
    // The first win of a fifth stage shows its reward over the confirm's spotlight.
    ASSERT_TRUE(waitFor([this] { return spotlights() == 1; }, 8)) << where();
    d().stepSeconds(1.5);
    closeNotices();
    tapSpotlight(kResultSureSpot, "the result's confirm");
    ASSERT_TRUE(reach<MainLayer>()) << "the won stage step leads to the hub" << where();
    EXPECT_EQ(step(), before + 1) << "the won stage step is written";
  }

  // Reaches the free hub from a new save, checking each step where the game writes it.
  void walkTheTutorial() {
    std::filesystem::remove_all(saveDir());
    wallMs_ = kStartWallMs;
    startGame();
    ASSERT_EQ(step(), 0);
    tapTitle();
    GuidChildLayer* welcome = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
          for (GuidChildLayer* g : nodes<GuidChildLayer>())
            if (g->mode() == GuidMode::Welcome) welcome = g;
          return welcome != nullptr;
        },
        5))
        << "the welcome panel" << where();
    d().stepSeconds(1.5);  // its entrance
    tapOn(welcome->SureBtn.get(), "the welcome's confirm");
    ASSERT_TRUE(reach<FightLayer>(5)) << where();
    playTeachingRun();
    if (HasFatalFailure()) return;
    EXPECT_EQ(step(), 0) << "nothing is written before the trial run ends";
    playTrialRun();
    if (HasFatalFailure()) return;
    EXPECT_EQ(step(), -1) << "the trial run's end";
    d().stepSeconds(1.5);
    EditNameChildLayer* name = nodes<EditNameChildLayer>().front();
    tapOn(name->SureBtn.get(), "the nickname's confirm");
    ASSERT_TRUE(reach<MainLayer>()) << where();
    EXPECT_EQ(step(), 1) << "the nickname's confirm";

    for (int64_t stage = 1; stage <= 3; ++stage) {
      SCOPED_TRACE("tutorial stage " + std::to_string(stage));
      tutorialStage(stage);
      if (HasFatalFailure()) return;
    }

    // Step 4: hero 1's upgrade on the real upgrade screen.
    ASSERT_EQ(step(), 4);
    const int64_t level = holdings().heroLevel;
    tapSpotlight(kHeroUpSpot, "the hero upgrade");
    ASSERT_TRUE(reach<RolesUpLvLayer>(2)) << where();
    tapSpotlight(kUpLvSpot, "the upgrade button");
    EXPECT_EQ(holdings().heroLevel, level + 1);
    tapSpotlight(kUpCloseSpot, "the upgrade screen's close");
    ASSERT_TRUE(reach<MainLayer>()) << where();
    EXPECT_EQ(step(), 5);

    // Step 5: the shop's first coin offer, then its back button.
    const int64_t coins = player().getCoins(), diamonds = player().getDiamonds();
    tapSpotlight(kShopSpot, "the shop");
    ASSERT_TRUE(reach<RechargeLayer>(2)) << where();
    tapSpotlight(kCoinOfferSpot, "the coin offer");
    EXPECT_EQ(player().getCoins(), coins + 1000);
    EXPECT_EQ(player().getDiamonds(), diamonds - 10);
    d().stepSeconds(0.5);
    closeNotices();
    tapSpotlight(kTopBackSpot, "the shop's back");
    ASSERT_TRUE(reach<MainLayer>()) << where();
    EXPECT_EQ(step(), 6);

    for (int64_t stage = 4; stage <= 5; ++stage) {
      SCOPED_TRACE("tutorial stage " + std::to_string(stage));
      tutorialStage(stage);
      if (HasFatalFailure()) return;
    }

    // Step 8: an endless run, free of stamina, left untouched until the hero is lost.
    ASSERT_EQ(step(), 8);
    const int64_t power = player().getPower();
    tapSpotlight(kEndlessSpot, "the endless button");
    ASSERT_TRUE(reach<StartCopyLayer>(2)) << where();
    tapSpotlight(kEndlessStartSpot, "the endless start");
    ASSERT_TRUE(reach<FightLayer>(5)) << where();
    EXPECT_EQ(player().getPower(), power) << "the tutorial's endless run is free";
    playEndlessUntouched();
    if (HasFatalFailure()) return;
    EXPECT_EQ(step(), 9) << "the endless result writes 9 on entering";

    // Step 9: the ranking and its back button.
    tapSpotlight(kRankSpot, "the rank button");
    ASSERT_TRUE(reach<RankLayer>(2)) << where();
    tapSpotlight(kRankListSpot, "the ranking list");
    tapSpotlight(kTopBackSpot, "the ranking's back");
    ASSERT_TRUE(reach<MainLayer>()) << where();
    d().stepSeconds(1);
    EXPECT_EQ(spotlights(), 0u) << "the free hub";
    EXPECT_EQ(step(), -1);
    tutorialDone_ = true;
  }

  // The endless run of the tutorial: nobody touches it, the hero falls, the revive offer is
  // declined, and the result leads through the card chest to the hub.
  void playEndlessUntouched() {
    ASSERT_TRUE(waitFor([this] { return !d().texts("放弃").empty() || screen<GameResultLayer2>(); }, 300))
        << "the untouched endless run did not end" << where();
    if (auto give = d().texts("放弃"); !give.empty()) {
      d().stepSeconds(1);
      give = d().texts("放弃");
      ASSERT_FALSE(give.empty());
      d().tap(d().designCenter(*give.front()));
    }
    ASSERT_TRUE(reach<GameResultLayer2>(5)) << where();
    EXPECT_EQ(step(), 9);
    GameResultLayer2* result = screen<GameResultLayer2>();
    ASSERT_TRUE(waitFor(
        [&] {
          eng::Button* b = result->layout.get() ? result->layout->BackBtn.get() : nullptr;
          return b && shown(b);
        },
        10))
        << "the endless result's back button" << where();
    d().stepSeconds(1);
    closeNotices();
    tapOn(result->layout->BackBtn.get(), "the endless result's back");
    ASSERT_TRUE(reach<OpenBoxLayer>(3)) << where();
    d().stepSeconds(1);
    std::vector<OpenBoxChildLayer*> chest = nodes<OpenBoxChildLayer>();
    ASSERT_EQ(chest.size(), 1u);
    tapOn(chest.front()->TabBtn[0].get(), "the chest's first card");
    d().stepSeconds(2);
    closeNotices();
    tapOn(chest.front()->btnBack.get(), "the chest's back");
    ASSERT_TRUE(reach<MainLayer>()) << "the chest leads home" << where();
  }

  // ---- the campaign ----

  // Slack and enemy jumps near where the last tries were lost: the bot's own search.
  static ::test::BotOptions botFor(int tries, const std::vector<std::pair<double, int>>& lost) {
    ::test::BotOptions o;
    if (tries <= 1) return o;
    std::vector<std::pair<double, int>> changes = lost;
    o.slackAt = [changes](double x) -> std::optional<int> {
      for (const auto& [at, slack] : changes)
        if (x > at - 700 && x < at + 50) return slack;
      return std::nullopt;
    };
    o.jumpEnemiesAt = [changes](double x) { return !changes.empty() && x > changes.front().first - 1500; };
    return o;
  }
  void noteTry(int64_t stage, int tries, const RunEnd& end) {
    static constexpr int kSlacks[] = {1, 9, 14};
    if (end.won) {
      lostAt_.clear();
    } else {
      lostAt_.emplace_back(end.lostAtX, kSlacks[(tries - 1) % 3]);
    }
    if (std::getenv("CAMPAIGN_TRIES"))
      std::printf("  stage %lld try %d: %s in %.1f s (at x %.0f)\n", static_cast<long long>(stage), tries,
                  end.won ? "won" : "lost", end.seconds, end.lostAtX);
  }

  // The loss view's way back to the stage map.
  void leaveLoss() {
    GameResultLayer* r = screen<GameResultLayer>();
    ASSERT_TRUE(r) << where();
    ASSERT_TRUE(waitFor([&] { return r->lossView.get() && shown(r->lossView->BackBtn.get()); }, 5)) << where();
    d().stepSeconds(1.5);
    closeNotices();
    tapOn(r->lossView->BackBtn.get(), "the loss view's back");
  }
  // The win view's confirm, back to the stage map.
  void leaveWin() {
    GameResultLayer* r = screen<GameResultLayer>();
    ASSERT_TRUE(r) << where();
    ASSERT_TRUE(waitFor([&] { return r->winView.get() && shown(r->winView->SureBtn.get()); }, 10))
        << "the win view's buttons" << where();
    d().stepSeconds(0.5);
    closeNotices();
    tapOn(r->winView->SureBtn.get(), "the win view's confirm");
  }

  // The top bar's back button, from a meta screen to the hub.
  void backToHub() {
    auto* scene = dynamic_cast<MainScene*>(app().getRunningScene());
    ASSERT_TRUE(scene) << where();
    d().stepSeconds(0.6);
    tapOn(scene->topBar().BackBtn.get(), "the top bar's back");
    ASSERT_TRUE(reach<MainLayer>()) << "no way back to the hub" << where();
    d().stepSeconds(0.6);
  }

  // Stamina below a start: the clock moves on a period at a time until the game has credited
  // five points, on the hub, where the top bar counts it.
  void waitForStamina() {
    ASSERT_TRUE(screen<MainLayer>()) << where();
    ++staminaWaits_;
    ++waitsThisStage_;
    for (int periods = 0; player().getPower() < PlayerInfoLogic::kPowerRegenUpTo; ++periods) {
      ASSERT_LT(periods, 12) << "the stamina is not credited" << where();
      const int64_t power = player().getPower();
      d().clock().advance(std::chrono::milliseconds(kStaminaPeriodMs));
      d().stepSeconds(1.5);
      EXPECT_GT(player().getPower(), power) << "a period credits stamina";
    }
  }

  // From the hub to the stage's button on its chapter page, and a tap on it. False when the
  // stamina was too low: the game opened the shop's stamina page, left again.
  bool startStage(int64_t stage) {
    auto* hub = screen<MainLayer>();
    EXPECT_TRUE(hub) << where();
    if (!hub) return false;
    EXPECT_EQ(hub->shownHero(), 1);
    tapOn(hub->layout().CopyBtn.get(), "the hub's stage button");
    EXPECT_TRUE(reach<CopyMapLayer>()) << where();
    CopyMapLayer* map = screen<CopyMapLayer>();
    if (!map) return false;
    d().stepSeconds(0.6);
    const int64_t page = pageOfStage(stage);
    for (int swipes = 0; map->MapShowInd != page && swipes < 2 * kChapterCount; ++swipes) {
      const bool forward = map->MapShowInd < page;
      d().swipe(forward ? eng::Vec2{1000, 396} : eng::Vec2{580, 396},
                forward ? eng::Vec2{580, 396} : eng::Vec2{1000, 396}, 8);
      d().stepSeconds(0.6);
    }
    EXPECT_EQ(map->MapShowInd, page) << "the stage map did not page to chapter " << page;
    if (map->MapShowInd != page) {
      shoot("paging");
      return false;
    }
    EXPECT_LE(stage, static_cast<int64_t>(map->PointBtns.size())) << "stage " << stage << " is not reached";
    if (stage > static_cast<int64_t>(map->PointBtns.size())) return false;
    const int64_t power = player().getPower();
    tapOn(map->PointBtns[size_t(stage - 1)].get(), "stage " + std::to_string(stage));
    d().step(2);
    if (power < 1) {
      EXPECT_EQ(player().getPower(), 0);
      EXPECT_TRUE(reach<RechargeLayer>(3)) << "too little stamina opens the shop's stamina page" << where();
      ++refusals_;
      backToHub();
      return false;
    }
    EXPECT_EQ(player().getPower(), power - 1) << "a start costs one point";
    EXPECT_TRUE(reach<FightLayer>(5)) << "the stage did not start" << where();
    return fight() != nullptr;
  }

  // One try of a stage from the hub back to the hub; the outcome.
  std::optional<bool> tryStage(int64_t stage, int tries, bool idle = false) {
    if (!startStage(stage)) return std::nullopt;
    const RunEnd end = playStageRun(botFor(tries, lostAt_), idle);
    if (idle) {
      EXPECT_FALSE(end.won) << "an untouched run of stage " << stage << " was won";
    }
    if (HasFatalFailure()) return false;
    noteTry(stage, tries, end);
    if (end.won) {
      leaveWin();
    } else {
      leaveLoss();
    }
    if (HasFatalFailure()) return false;
    EXPECT_TRUE(reach<CopyMapLayer>()) << "the result leads back to the stage map" << where();
    backToHub();
    checkBalances();
    return end.won;
  }

  // The upgrade screen of hero 1, from the hub: levels bought while the coins allow.
  void upgradeHero() {
    TeamLogic& team = Progress::instance().team();
    auto affordable = [&] {
      const Price cost = team.getUpLvCost(1);
      return !team.isMaxLv(1) && cost.currency == Currency::Coins && player().getCoins() >= cost.amount;
    };
    if (!affordable()) return;
    auto* hub = screen<MainLayer>();
    ASSERT_TRUE(hub) << where();
    tapOn(hub->layout().HeroLvBtn.get(), "the hub's upgrade button");
    ASSERT_TRUE(reach<RolesUpLvLayer>()) << where();
    RolesUpLvLayer* up = screen<RolesUpLvLayer>();
    d().stepSeconds(1);
    while (affordable()) {
      const int64_t level = team.getRolesInfo().front().Lv;
      tapOn(up->layout().lvBtn.get(), "the upgrade button");
      d().stepSeconds(0.3);
      ASSERT_EQ(team.getRolesInfo().front().Lv, level + 1) << "the upgrade took no level" << where();
      // A level may achieve a main task, whose pop-up stands over the screen.
      closeNotices();
      checkBalances();
    }
    d().stepSeconds(1);
    tapOn(up->layout().CloseBtn.get(), "the upgrade screen's close");
    ASSERT_TRUE(reach<MainLayer>()) << "no way back from the upgrade screen" << where();
    d().stepSeconds(0.6);
  }

  // Today's sign-in on the events screen, signed and its reward taken, from the hub and back.
  void signInToday() {
    auto* hub = screen<MainLayer>();
    ASSERT_TRUE(hub) << where();
    const auto day = static_cast<size_t>(std::stoi(localDate(d().clock().wallMs()).substr(8)));
    tapOn(hub->layout().ActiveBtn.get(), "the hub's events button");
    ASSERT_TRUE(reach<ActiveLayer>()) << where();
    d().stepSeconds(1);
    std::vector<ActiveChildLayer*> events = nodes<ActiveChildLayer>();
    ASSERT_EQ(events.size(), 1u);
    tapOn(events.front()->QianDaoTabBtn.get(), "the sign-in tab");
    d().stepSeconds(0.5);
    std::vector<QianDaoPage*> page = nodes<QianDaoPage>();
    ASSERT_EQ(page.size(), 1u) << "the sign-in page";
    const std::vector<int64_t>& days = player().data().QianDaoInfos;
    ASSERT_GE(days.size(), day);
    EXPECT_EQ(days[day - 1], static_cast<int64_t>(SignIn::NotSigned)) << "today is open to sign";
    tapOn(page.front()->QianDaoBtn.get(), "the sign-in button");
    EXPECT_EQ(player().data().QianDaoInfos[day - 1], static_cast<int64_t>(SignIn::Signed));
    d().stepSeconds(0.5);
    tapOn(page.front()->GetRewordBtn.get(), "the sign-in reward");
    EXPECT_EQ(player().data().QianDaoInfos[day - 1], static_cast<int64_t>(SignIn::RewardTaken));
    d().stepSeconds(0.5);
    closeNotices();
    ++signIns_;
    signedMonth_ = player().data().QianDaoInfos;
    backToHub();
  }

  int64_t dailyProgress() {
    int64_t sum = 0;
    for (const TaskRow* row : TaskLogic::getInstance().getCommonTaskInfo())
      if (std::optional<TaskEntry> entry = TaskLogic::getInstance().getCommonTaskInfoByData(*row)) sum += entry->Num;
    return sum;
  }

  // Back on the hub after a restart, with nothing lost.
  void restartAndCheck() {
    d().stepSeconds(2);  // the heartbeat writes the save outside runs
    const Holdings before = holdings();
    const std::string dayBefore = startedOn_;
    const std::string dayKeyBefore = startedKey_;
    const int64_t dailyBefore = dailyProgress();
    restart();
    ++restarts_;
    tapTitle();
    ASSERT_TRUE(reach<MainLayer>(10)) << "the title leads to the hub" << where();
    d().stepSeconds(1);
    Holdings after = holdings();
    EXPECT_GE(after.power, before.power);
    after.power = before.power;
    EXPECT_EQ(after, before) << "the restart lost something";
    EXPECT_EQ(spotlights(), 0u);
    checkDay(dayBefore, dayKeyBefore, dailyBefore);
  }

  // What a start on a later day or month does: the daily set, the online time and the sign-in
  // calendar roll over, and today can be signed again.
  void checkDay(const std::string& dayBefore, const std::string& dayKeyBefore, int64_t dailyBefore) {
    const std::string today = localDate(d().clock().wallMs());
    const std::string dayKey = Progress::instance().clock().dayKey();
    const PlayerRecord& record = player().data();
    EXPECT_EQ(record.onLineDay.text.value_or(""), today);
    EXPECT_EQ(TaskLogic::getInstance().data().CommonTaskRecordDay.text.value_or(""), dayKey);
    EXPECT_EQ(record.QianMonth.text.value_or(""), localDate(d().clock().wallMs(), true));
    if (today == dayBefore) return;
    ++dayChanges_;
    EXPECT_NE(dayKey, dayKeyBefore);
    EXPECT_LT(record.onLineTimes, 30) << "the online time of a new day starts again";
    EXPECT_EQ(record.onLineGifts, 0);
    EXPECT_EQ(TaskLogic::getInstance().getCommonTaskInfo().size(), 6u) << "the new day's daily set";
    for (const TaskRow* row : TaskLogic::getInstance().getCommonTaskInfo()) {
      std::optional<TaskEntry> entry = TaskLogic::getInstance().getCommonTaskInfoByData(*row);
      ASSERT_TRUE(entry);
      EXPECT_FALSE(entry->isDone) << "a new day's task is not claimed";
    }
    EXPECT_GT(dailyBefore, 0) << "the day before counted on its daily tasks";
    EXPECT_LT(dailyProgress(), dailyBefore) << "the new day's tasks count from the start";
    if (today.substr(0, 7) != dayBefore.substr(0, 7)) {
      ++monthChanges_;
      EXPECT_EQ(signedMonth_.size(), 31u) << "January's calendar, signed on its last day";
      EXPECT_EQ(player().getQianDaoInfos(), std::vector<int64_t>(28, 0)) << "February's calendar, unsigned";
    }
    // The campaign goes on after signing the new day in.
    signInToday();
  }

  static inline int64_t wallMs_ = kStartWallMs;
  static inline bool tutorialDone_ = false;
  std::unique_ptr<::test::Driver> driver_;
  int games_ = 0;
  std::string startedOn_, startedKey_;  // the local date and the game's day key at the start
  std::vector<std::pair<double, int>> lostAt_;
  int notices_ = 0, signIns_ = 0, refusals_ = 0, replays_ = 0;
  static inline int popUpsUnderSpotlight_ = 0;
  std::set<const eng::Node*> shaded_;
  static inline long steps_ = 0;  // of every game so far
  std::vector<int64_t> signedMonth_;
  int staminaWaits_ = 0, waitsThisStage_ = 0, restarts_ = 0, dayChanges_ = 0, monthChanges_ = 0;
};

TEST_F(Campaign, ANewPlayerReachesTheFreeHubThroughTheWholeTutorial) {
  const auto began = std::chrono::steady_clock::now();
  walkTheTutorial();
  if (HasFatalFailure()) return;
  // The save on disk says the tutorial is over.
  d().stepSeconds(2);
  restart();
  tapTitle();
  ASSERT_TRUE(reach<MainLayer>(10)) << where();
  d().stepSeconds(1);
  EXPECT_EQ(step(), -1);
  EXPECT_EQ(spotlights(), 0u);
  EXPECT_EQ(holdings().stagesReached, 6) << "stages 1 to 5 won, 6 reached";
  // Seen, not failed: the main task achieved by a tutorial stage's win stands under the result's
  // spotlight, dimmed, its own button out of reach, until the spotlit confirm leaves the screen.
  std::printf("tutorial: %d main-task pop-ups stood under a spotlight\n", popUpsUnderSpotlight_);
  std::printf("tutorial: %.1f s of wall time for %ld steps\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
              steps_ + d().stepsTaken());
}

TEST_F(Campaign, FromTheFreeHubToTheEndOfStageSixty) {
  const auto began = std::chrono::steady_clock::now();
  if (!tutorialDone_) {
    // Run alone: the tutorial first, on a save of its own.
    walkTheTutorial();
    if (HasFatalFailure()) return;
  } else {
    startGame();
    tapTitle();
    ASSERT_TRUE(reach<MainLayer>(10)) << where();
  }
  ASSERT_EQ(step(), -1);
  // The first evening's sign-in, which the month's end clears.
  signInToday();
  if (HasFatalFailure()) return;
  int64_t sinceRestart = 0;
  int totalTries = 0;
  const int64_t firstStage = holdings().stagesReached;
  for (int64_t stage = firstStage; stage <= kLastStage; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    waitsThisStage_ = 0;
    lostAt_.clear();
    int tries = 0;
    bool won = false;
    while (!won) {
      ASSERT_LT(tries, kMaxTries) << "stage " << stage << " never won at hero level " << holdings().heroLevel;
      if (player().getPower() < 1 && waitsThisStage_ == 0 && staminaWaits_ == 0) {
        // The first time, the game's own refusal: a start without stamina opens the shop.
        std::optional<bool> refused = tryStage(stage, tries + 1);
        EXPECT_FALSE(refused.has_value());
        if (HasFatalFailure()) return;
      }
      if (player().getPower() < 1) waitForStamina();
      if (HasFatalFailure()) return;
      // The first stage of the campaign is lost untouched until earlier stages are replayed for
      // coins, so that the way through losses is walked too.
      const bool idle = stage == firstStage && tries < kTriesBeforeFarming;
      const std::optional<bool> outcome = tryStage(stage, ++tries, idle);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(outcome.has_value()) << "the stage did not start" << where();
      won = *outcome;
      if (won) break;
      if (tries % kTriesBeforeFarming == 0 && stage > 1) {
        // Coins from the stage before, for levels.
        if (player().getPower() < 1) waitForStamina();
        if (HasFatalFailure()) return;
        lostAt_.clear();
        const int64_t coins = player().getCoins();
        EXPECT_EQ(tryStage(stage - 1, 1), true) << "the replay of stage " << stage - 1;
        if (HasFatalFailure()) return;
        EXPECT_GT(player().getCoins(), coins) << "a replay earns coins";
        ++replays_;
        lostAt_.clear();
      }
      upgradeHero();
      if (HasFatalFailure()) return;
    }
    totalTries += tries;
    upgradeHero();
    if (HasFatalFailure()) return;
    const Holdings h = holdings();
    EXPECT_GE(h.stagesReached, std::min(stage + 1, kLastStage + 1));
    std::printf("stage %2lld: %d %s, hero level %lld, coins %lld, stamina %lld, stamina waits %d (%s)\n",
                static_cast<long long>(stage), tries, tries == 1 ? "try" : "tries", static_cast<long long>(h.heroLevel),
                static_cast<long long>(h.coins), static_cast<long long>(h.power), waitsThisStage_,
                localDate(d().clock().wallMs()).c_str());
    std::fflush(stdout);
    if (++sinceRestart == kRestartEvery && stage < kLastStage) {
      sinceRestart = 0;
      restartAndCheck();
      if (HasFatalFailure()) return;
    }
  }
  restartAndCheck();
  const Holdings h = holdings();
  EXPECT_GE(CopyMapLogic::getInstance().getCopyPointList().size(), 60u);
  EXPECT_GT(CopyMapLogic::getInstance().getCopyPointList()[59], 0) << "stage 60 passed";
  EXPECT_GE(dayChanges_, 1) << "the journey crossed a midnight";
  EXPECT_GE(monthChanges_, 1) << "the journey crossed a month's end";
  EXPECT_GE(signIns_, 2) << "signed in on the first day and on a later one";
  EXPECT_GE(staminaWaits_, 1) << "the campaign waited for stamina";
  EXPECT_EQ(refusals_, 1) << "the first start without stamina was refused";
  EXPECT_GE(replays_, 1) << "an earlier stage was replayed for coins";
  std::printf(
      "campaign: stages to 60 in %d tries and %d replays, hero level %lld, coins %lld, %lld stars, %d stamina waits, "
      "%d restarts, "
      "%d day changes, %d month changes, %d sign-ins, %d pop-ups closed, ended %s; %.1f s of wall time for %ld "
      "steps\n",
      totalTries, replays_, static_cast<long long>(h.heroLevel), static_cast<long long>(h.coins),
      static_cast<long long>(h.stars), staminaWaits_, restarts_, dayChanges_, monthChanges_, signIns_, notices_,
      localDate(d().clock().wallMs()).c_str(),
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), steps_ + d().stepsTaken());
}

}  // namespace
}  // namespace game::journey
