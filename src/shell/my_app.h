#pragma once
// The one application object of the game (`app()`): it owns the managers, the player's progress,
// the network manager and the save table for the whole process, runs the start-up and the one 1 s
// heartbeat, ends and restarts the game, and offers every screen and model the shared services:
// screen switching, dialogs and toasts, rewards, the data tables and the native side.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.h"
#include "data/game_clock.h"
#include "data/game_data.h"
#include "data/reward_item.h"
#include "data/runner_settings.h"
#include "data/save_file.h"
#include "engine/app/app.h"
#include "engine/app/game.h"
#include "engine/base/current.h"
#include "net/net_manager.h"
#include "progress/progress.h"
#include "progress/task_views.h"
#include "shell/change_effect.h"
#include "shell/channel_login.h"
#include "shell/layer_manager.h"
#include "shell/native_bridge.h"
#include "shell/screen_registry.h"
#include "shell/toast.h"
#include "shell/top_bar.h"
#include "ui/animation_manager.h"
#include "ui/sound_manager.h"

namespace game {

class ShellHosts;

class MyApp final : public eng::Game, public eng::Current<MyApp> {
 public:
  // Hooks the floors above the shell plug in from main.cpp; each may be left empty.
  // The tutorial's welcome panel: a dialog whose confirm button calls `onConfirm`.
  using WelcomePanelFactory = std::function<std::shared_ptr<eng::Node>(std::function<void()> onConfirm)>;
  // Preloads one group of fight data (1 to 6), each at most once per process.
  using FightDataLoader = std::function<void(int group)>;
  // Reads ahead what loading a group of fight data would read, and starts decoding its pictures
  // into the set.
  using FightDataPrefetcher = std::function<void(int group, const std::shared_ptr<eng::PictureSet>& set)>;
  using MainTaskCompleteView = std::function<void(const MainTaskCompletion&)>;
  // The nickname dialog that ends the tutorial runs, built, for the run to add to its layer.
  using NicknameDialogFactory = std::function<std::shared_ptr<eng::Node>()>;
  // The in-run tutorial's views: the lesson overlay of a trigger (kind 1 to 4, step), with the move
  // its demo hero plays and the HUD button it reveals; the speaking bubble of a step.
  struct LessonView {
    std::shared_ptr<eng::Node> node;
    std::optional<int> demo;  // 1 to 8
    bool revealsJump = false;
    bool revealsAttack = false;
  };
  using LessonOverlayFactory = std::function<LessonView(int kind, int step)>;
  using SpeakingBubbleFactory = std::function<std::shared_ptr<eng::Node>(int step)>;

  explicit MyApp(eng::App& engine);
  ~MyApp() override;

  // ---- what main.cpp plugs in, before the game starts ----
  ScreenRegistry& screens() { return screens_; }
  void setTopBarFactory(TopBarFactory f) { topBar_ = std::move(f); }
  const TopBarFactory& topBarFactory() const { return topBar_; }
  void setWelcomePanelFactory(WelcomePanelFactory f) { welcome_ = std::move(f); }
  const WelcomePanelFactory& welcomePanelFactory() const { return welcome_; }
  void setFightDataLoader(FightDataLoader f) { fightData_ = std::move(f); }
  void setFightDataPrefetcher(FightDataPrefetcher f) { fightDataAhead_ = std::move(f); }
  void setMainTaskCompleteView(MainTaskCompleteView f) { mainTaskView_ = std::move(f); }
  void setNicknameDialogFactory(NicknameDialogFactory f) { nickname_ = std::move(f); }
  const NicknameDialogFactory& nicknameDialogFactory() const { return nickname_; }
  void setLessonOverlayFactory(LessonOverlayFactory f) { lesson_ = std::move(f); }
  const LessonOverlayFactory& lessonOverlayFactory() const { return lesson_; }
  void setSpeakingBubbleFactory(SpeakingBubbleFactory f) { bubble_ = std::move(f); }
  const SpeakingBubbleFactory& speakingBubbleFactory() const { return bubble_; }

  // ---- eng::Game ----
  void start(eng::App& engine) override;
  void willClose() override;
  void didEnterBackground() override;
  void fitChanged(const eng::Fit& fit) override;

  // ---- start-up, heartbeat, end ----
  void run();
  void loadRes() {}
  void initGame();
  void initNet();
  void startGame();
  void GlobalDataHeartLogic();
  void exitGame();
  void cancelGame();
  void releseMemory();
  bool isExitGame() const { return isExitGame_; }

  // ---- the save table ----
  std::optional<std::string> readData(std::string_view key) const { return gameData_.readData(key); }
  void writeData(std::string_view key, std::string text) { gameData_.writeData(key, std::move(text)); }
  GameData& gameData() { return gameData_; }
  SaveFile& saveFile() { return *saveFile_; }
  // Writes the save table now when it changed since the last write.
  void saveIfDirty();

  // ---- screens, scenes, dialogs ----
  void gotoLayer(std::string_view name, const ScreenArg& arg = {}, std::optional<ChangeEffect> effect = {});
  eng::Handle<Screen> getRunningLayer() const;
  GameScene* getRunningScene() const;
  void addDialogLayer(std::shared_ptr<eng::Node> layer, int z = 0, int tag = -1);
  void addTextDialog(ToastContent content, const ToastOptions& options = {});
  void addImageDialog(std::shared_ptr<eng::Node> node, const ToastOptions& options = {});

  // ---- rewards ----
  void showRewards(std::string_view rewards);
  bool getProps(std::string_view item);
  std::shared_ptr<eng::Sprite> getRewardIconByData(std::string_view item, bool showCount = true);
  std::shared_ptr<eng::Sprite> getIconById(int64_t id, RewardType type = RewardType::Goods);
  std::vector<RewardItem> getDropInfosByIds(std::string_view dropList);

  // ---- the native side ----
  void DoSdkEvent(int event, NativeBridge::Answer answer);
  void SDK_Login(ChannelLogin::Callback callback);
  void SDK_Logout();
  void doReConnectNet();
  ChannelLogin& login() { return *login_; }
  NativeBridge& bridge() { return *bridge_; }

  // ---- services ----
  eng::App& engine() { return engine_; }
  const RunnerSettings& settings() const { return settings_; }
  const DataManager& data() const { return *data_; }
  Progress& progress() { return *progress_; }
  GameClock& clock() { return clock_; }
  SoundManager& sound() { return *sound_; }
  AnimationManager& animations() { return *animations_; }
  LayerManager& layers() { return *layers_; }
  NetManager* net() { return net_.get(); }
  void loadFightData(int group);
  void prefetchFightData(int group, const std::shared_ptr<eng::PictureSet>& set);

 private:
  void applySoundSwitches();

  eng::App& engine_;
  RunnerSettings settings_;
  ScreenRegistry screens_;
  TopBarFactory topBar_;
  WelcomePanelFactory welcome_;
  FightDataLoader fightData_;
  FightDataPrefetcher fightDataAhead_;
  MainTaskCompleteView mainTaskView_;
  NicknameDialogFactory nickname_;
  LessonOverlayFactory lesson_;
  SpeakingBubbleFactory bubble_;

  GameClock clock_;
  GameData gameData_;
  std::unique_ptr<SaveFile> saveFile_;
  std::unique_ptr<DataManager> data_;
  std::unique_ptr<ShellHosts> hosts_;
  std::unique_ptr<Progress> progress_;
  std::unique_ptr<AnimationManager> animations_;
  std::unique_ptr<SoundManager> sound_;
  std::unique_ptr<LayerManager> layers_;
  std::unique_ptr<NetManager> net_;
  std::unique_ptr<NativeBridge> bridge_;
  std::unique_ptr<ChannelLogin> login_;
  std::optional<bool> nativeSoundOn_;
  eng::TimerHandle heartbeat_;
  bool heartbeatStarted_ = false;
  bool isExitGame_ = false;

  friend class ShellHosts;
};

// The running application object; there must be one.
MyApp& app();

}  // namespace game
