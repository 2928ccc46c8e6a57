#include "journey/support/monkey.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <typeinfo>
#include <utility>

#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "game/make_game.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "run/fight_layer.h"
#include "screens/hub/main_layer.h"
#include "shell/my_app.h"
#include "stage/stage_files.h"
#include "support/driver.h"
#include "ui/dialog_child_layer.h"

namespace game::journey {
namespace {

constexpr int kActionsBetweenWaysHome = 100;
// Presses of the back key, or of the hub button where one shows, a second apart.
constexpr int kPressesHome = 8;
// The texts that lead on towards the hub where the back key does not: giving up the revive offer
// (the back key leaves that offer standing), and the banner of a run's start card, which waits for
// a tap anywhere.
constexpr const char* kWayOnTexts[] = {"放弃", "完成目标分数任务！"};
// The pause panel's way home and the results screens' "返回", lettered on pictures, and the skip
// button of a teaching run or a run's story: the back key is ignored there.
constexpr const char* kWayOnPictures[] = {FightLayer::kPauseCaptions[0], "Ui/ResultLayer/ResultLayer_Label_08.png",
                                          "Ui/GuidLayer/GuidLayer_icon_03a.png"};
// Where the desktop build has no back key: the top bar's back button, the pause button of a run,
// whose panel then offers the way home, and the card chest's close button.
constexpr const char* kBackPictures[] = {"pic/Ui/Public/Btn/Public_Btn_06a.png", "Ui/Public/Btn/Public_Btn_09a.png",
                                         "pic/Ui/Public/Btn/Public_Btn_012a.png"};
// The editors' way out, in their top row.
constexpr const char* kEditorsBack[] = {"返回"};
// The thanks after a teaching run replayed from the help screen, whose only button leads home.
constexpr const char* kTeachingRunThanks = "引导结束，谢谢使用!";
constexpr size_t kActionsRemembered = 12;

class Monkey {
 public:
  explicit Monkey(const MonkeyOptions& options)
      : options_(options),
        rng_(options.seed),
        saveDir_(std::filesystem::temp_directory_path() /
                 ("runner-monkey-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(options.seed))) {
    std::filesystem::remove_all(saveDir_);
  }
  ~Monkey() {
    driver_.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }

  MonkeyReport run() {
    if (!startGame(true)) return report_;
    while (report_.frames < options_.frames && !::testing::Test::HasFailure()) {
      act();
      if (::testing::Test::HasFailure()) break;
      checkBalances();
      noteScreen();
      if (app()->engine().isQuitting()) {
        // The monkey said yes to leaving: the next game starts on what this one saved.
        ++report_.restarts;
        if (!startGame(false)) break;
      }
      if (report_.actions % kActionsBetweenWaysHome == 0) wayHome();
    }
    return report_;
  }

 private:
  MyApp* app() { return MyApp::current(); }
  ::test::Driver& d() { return *driver_; }

  void step(int frames) {
    d().step(frames);
    report_.frames += frames;
  }

  std::string where() {
    std::string text = "seed " + std::to_string(options_.seed) + ", action " + std::to_string(report_.actions) +
                       ", frame " + std::to_string(report_.frames) + ", screen " + screenName() + "; last actions:";
    for (const auto& a : recent_) text += "\n  " + a;
    return text;
  }

  std::string screenName() {
    Screen* s = app() ? app()->getRunningLayer().get() : nullptr;
    if (!s) return "none";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*s).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(*s).name();
  }

  bool atHub() { return app() && dynamic_cast<MainLayer*>(app()->getRunningLayer().get()) != nullptr; }

  void remember(std::string action) {
    recent_.push_back(std::move(action));
    if (recent_.size() > kActionsRemembered) recent_.pop_front();
  }

  // The title, tapped until the hub shows; a first game skips the teaching run.
  bool startGame(bool fresh) {
    driver_.reset();
    ::test::DriverOptions o;
    o.seed = options_.seed + uint64_t(report_.restarts);
    o.saveDir = saveDir_;
    if (options_.desktop) {
      o.platform = eng::PlatformName::Windows;
      const std::filesystem::path stages = saveDir_ / "stages";
      if (fresh) copyStageFiles(stages);
      o.game = [stages](eng::App& engine) {
        return game::makeGame(engine, StageFiles{.editorTable = stages / "GuanKaUserDefineModel.txt",
                                                 .coinPatterns = stages / "CoinTypeDefine.txt",
                                                 .libraryDir = stages});
      };
    } else {
      o.game = [](eng::App& engine) { return game::makeGame(engine); };
    }
    driver_ = std::make_unique<::test::Driver>(std::move(o));
    if (fresh) {
      // A player past the teaching and the trial run, as a real one is; into the save table too, or
      // a quit before the first heartbeat starts the next game in the teaching run.
      app()->progress().player().setNewGuidStep(-1);
      app()->progress().player().setDoTiyan(true);
      app()->progress().player().flushData();
    }
    for (int i = 0; i < 20 * 60 && !atHub(); i += 30) {
      d().tap({640, 650});
      step(30);
      report_.frames += 2;
    }
    if (!atHub()) {
      shoot("title");
      ADD_FAILURE() << "the title did not lead to the hub; " << where();
    }
    return atHub();
  }

  // The editors' scratch copies of the built stage files.
  static void copyStageFiles(const std::filesystem::path& to) {
    const char* root = std::getenv("RUNNER_ROOT");
    ASSERT_TRUE(root) << "the monkey needs the built resources";
    const std::filesystem::path built = std::filesystem::path(root) / "res" / "stages";
    std::filesystem::create_directories(to);
    for (const char* file : {"GuanKaUserDefineModel.txt", "CoinTypeDefine.txt"})
      std::filesystem::copy_file(built / file, to / file, std::filesystem::copy_options::overwrite_existing);
  }

  eng::Vec2 anywhere() {
    return {std::uniform_real_distribution<double>(0, 1280)(rng_),
            std::uniform_real_distribution<double>(0, 720)(rng_)};
  }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  void act() {
    ++report_.actions;
    const int pick = between(0, 99);
    auto point = [](eng::Vec2 p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; };
    if (pick < 45) {
      eng::Vec2 at = anywhere();
      remember("tap " + point(at));
      d().tap(at);
      report_.frames += 2;
    } else if (pick < 60) {
      eng::Vec2 from = anywhere(), to = anywhere();
      int frames = between(2, 20);
      remember("swipe " + point(from) + " to " + point(to) + " in " + std::to_string(frames) + " frames");
      d().swipe(from, to, frames);
      report_.frames += frames + 2;
    } else if (pick < 70) {
      eng::Vec2 a = anywhere(), b = anywhere(), a2 = anywhere(), b2 = anywhere();
      remember("two fingers " + point(a) + " " + point(b) + " to " + point(a2) + " " + point(b2));
      d().press(a, 0);
      d().press(b, 1);
      d().moveTo(a2, 0);
      d().moveTo(b2, 1);
      d().release(a2, 0);
      d().release(b2, 1);
      report_.frames += 6;
    } else if (pick < 75) {
      eng::Vec2 at = anywhere();
      int frames = between(20, 90);
      remember("long press " + point(at) + " for " + std::to_string(frames) + " frames");
      d().press(at);
      step(frames);
      d().release(at);
      report_.frames += 2;
    } else if (pick < 79 && (!atHub() || between(0, 3) == 0)) {
      // On the hub the back key asks to leave the game: rarer there, so that the monkey roams.
      remember("back");
      d().pressKey(eng::Key::Back);
      report_.frames += 2;
    } else if (pick < 90) {
      const bool jump = between(0, 1) == 1;
      remember(jump ? "key K" : "key J");
      d().pressKey(jump ? eng::Key::K : eng::Key::J);
      report_.frames += 2;
    } else {
      int frames = between(10, 120);
      remember("wait " + std::to_string(frames) + " frames");
      step(frames);
      return;
    }
    step(between(1, 12));
  }

  void checkBalances() {
    auto& player = app()->progress().player();
    if (player.getCoins() < 0 || player.getDiamonds() < 0 || player.getPower() < 0)
      ADD_FAILURE() << "a negative balance: coins " << player.getCoins() << ", diamonds " << player.getDiamonds()
                    << ", stamina " << player.getPower() << "; " << where();
  }

  void noteScreen() { report_.screens.insert(screenName()); }

  // The screen it is stuck on, when asked for.
  void shoot(const std::string& what) {
    if (const char* shots = std::getenv("MONKEY_SHOTS"))
      d().savePng(std::filesystem::path(shots) / (what + "-seed-" + std::to_string(options_.seed) + ".png"));
  }

  eng::Button* thanksButton() {
    for (eng::Label* l : d().texts(kTeachingRunThanks))
      for (eng::Node* n = l; n; n = n->parent())
        if (auto* dialog = dynamic_cast<DialogChildLayer*>(n)) return dialog->MidBtn.get();
    return nullptr;
  }

  // The cancel button, or else the only button, of the topmost common dialog that shows one.
  static eng::Button* dialogCancel(eng::Node& node) {
    const auto& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if ((*it)->isVisible())
        if (eng::Button* b = dialogCancel(**it)) return b;
    if (auto* dialog = dynamic_cast<DialogChildLayer*>(&node))
      for (eng::Button* b : {dialog->RightBtn.get(), dialog->MidBtn.get()})
        if (b && b->isVisibleInTree()) return b;
    return nullptr;
  }

  // What leads back on the desktop, and its name.
  std::pair<eng::Node*, std::string> desktopBack() {
    if (eng::Scene* scene = d().director().runningScene())
      if (eng::Button* cancel = dialogCancel(*scene)) return {cancel, "a dialog's cancel or only button"};
    for (const char* name : kBackPictures)
      if (auto found = d().pictures(name); !found.empty()) return {found.front(), name};
    for (const char* text : kEditorsBack)
      for (eng::Label* l : d().texts(text))
        if (l->text() == text) return {l, text};
    return {};
  }

  void wayHome() {
    const std::string from = screenName();
    for (int i = 0; i < kPressesHome && !atHub(); ++i) {
      eng::Label* button = nullptr;
      for (const char* text : kWayOnTexts)
        if (auto found = d().texts(text); !button && !found.empty()) button = found.front();
      eng::Sprite* picture = nullptr;
      for (const char* name : kWayOnPictures)
        if (auto found = d().pictures(name); !picture && !found.empty()) picture = found.front();
      if (eng::Button* ok = thanksButton()) {
        remember("home: the teaching run's thanks");
        d().tap(d().designCenter(*ok));
      } else if (button) {
        remember("home: " + button->text());
        d().tap(d().designCenter(*button));
      } else if (picture) {
        remember("home: a picture that leads on");
        d().tap(d().designCenter(*picture));
      } else if (auto [back, name] = options_.desktop ? desktopBack() : std::pair<eng::Node*, std::string>{}; back) {
        remember("home: " + name);
        d().tap(d().designCenter(*back));
      } else {
        remember("home: back");
        d().pressKey(eng::Key::Back);
      }
      step(60);
      noteScreen();
    }
    if (!atHub()) {
      shoot("stuck");
      ADD_FAILURE() << "no way back to the hub from " << from << " in " << kPressesHome << " presses; " << where();
      return;
    }
    ++report_.waysHome;
  }

  MonkeyOptions options_;
  std::mt19937_64 rng_;
  std::filesystem::path saveDir_;
  std::unique_ptr<::test::Driver> driver_;
  MonkeyReport report_;
  std::deque<std::string> recent_;
};

}  // namespace

MonkeyReport runMonkey(const MonkeyOptions& options) { return Monkey(options).run(); }

}  // namespace game::journey
