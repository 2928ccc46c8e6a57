/*
 * Starts, restarts and ends the game, and passes the requests of screens on to the managers it
 * owns. At start-up run() calls initGame, initNet and startGame in that order, and cancelGame
 * calls the same three again, so they have to cope with what an earlier round left behind.
 * Progress, the clock and the save table outlive a restart, while sound, animations, layers and
 * network are rebuilt. A heartbeat that re-arms itself saves changed data outside fights and moves
 * the clock on.
 */
#include "shell/my_app.h"

#include "engine/base/log.h"
#include "net/curl_http.h"
#include "net/guest_http.h"
#include "progress/game_set_logic.h"
#include "progress/player_info_logic.h"
#include "shell/main_scene.h"
#include "shell/reward_views.h"
#include "shell/shell_hosts.h"

namespace game {
namespace {

// Text that does not parse is logged and the whole set falls back to defaults, so the constructor
// can go on.
RunnerSettings readSettings(const std::string& json) {
  auto parsed = parseRunnerSettings(json);
  if (auto* error = std::get_if<SettingsError>(&parsed)) {
    eng::logError("settings: " + error->message);
    return {};
  }
  return std::get<RunnerSettings>(parsed);
}

// An unreadable item becomes a default RewardItem, so the icon call still has something to draw
// from; getProps answers false in the same case.
RewardItem itemOf(std::string_view text) { return parseRewardItem(text).value_or(RewardItem{}); }

}  // namespace

MyApp& app() {
  MyApp* a = MyApp::current();
  if (!a) eng::logError("app(): no application object");
  return *a;
}

MyApp::MyApp(eng::App& engine)
    : engine_(engine),
      settings_(readSettings(engine.settingsJson())),
      clock_(engine.clock(), engine.calendar()),
      data_(std::make_unique<DataManager>(engine.files())),
      hosts_(std::make_unique<ShellHosts>(*this)) {
  progress_ = std::make_unique<Progress>(gameData_, *data_, clock_, engine.random(), *hosts_);
  bridge_ = std::make_unique<NativeBridge>(engine.director().scheduler(), engine.platform(), engine.cosmeticRandom(),
                                           [this] { exitGame(); });
  // The network manager is asked for through a function because it does not exist yet: initNet
  // makes it later and replaces it on a restart, so a stored pointer would go stale.
  login_ = std::make_unique<ChannelLogin>(engine.director().scheduler(), engine.platform(), *bridge_,
                                          [this] { return net_.get(); });
}

// Members are destroyed in reverse order of declaration, which by itself would take net_ before
// layers_; the explicit resets turn that round.
MyApp::~MyApp() {
  // Screens go before the services their handlers reach.
  layers_.reset();
  net_.reset();
}

void MyApp::start(eng::App&) { run(); }

void MyApp::run() {
  engine_.files().addSearchPath("res/");
  engine_.files().addSearchPath("res/pic");
  // Clears any pending-write mark set so far, because initGame loads the save file only while
  // isWriteData() is false.
  gameData_.markSaved();
  loadRes();
  initGame();
  initNet();
  startGame();
}

void MyApp::initGame() {
  eng::Scheduler& scheduler = engine_.director().scheduler();
  clock_.initGlobalTime();
  // Existing animations mean that this is a restart, and only then are the volumes put back.
  if (animations_) {
    animations_.reset();
    engine_.audio().setMusicVolume(0.5);
    engine_.audio().setEffectsVolume(1);
  }
  animations_ = std::make_unique<AnimationManager>();
  // Reset before making the new one: a plain assignment would construct the new manager while the
  // old one still lives. The layers below are replaced in the same way.
  sound_.reset();
  sound_ = std::make_unique<SoundManager>(engine_.audio(), scheduler, engine_.platform());
  // Empty means that the phone has not answered yet. The answer comes later, if at all, and
  // applies the switches a second time.
  nativeSoundOn_.reset();
  DoSdkEvent(1, [this](const std::string& answer) {
    nativeSoundOn_ = answer == "1";
    applySoundSwitches();
  });
  layers_.reset();
  layers_ = std::make_unique<LayerManager>(screens_, engine_.platform(), [this] { releseMemory(); });

  saveFile_ = std::make_unique<SaveFile>(engine_.files().writableDir() / "data.dat", settings_.save);
  // A restart whose write has just failed keeps its table: it is newer than the file.
  if (!gameData_.isWriteData()) saveFile_->load(gameData_);
  applySoundSwitches();
  progress_->startUp();
}

// A switch starts off when the player switched it off or the phone's setting is off.
void MyApp::applySoundSwitches() {
  const GameSetLogic& saved = progress_->settings();
  // Until the phone answers it counts as on, but nothing is started yet: a saved "off" stops the
  // sound at once, while a saved "on" waits for the answer. After an answer of "0" both are
  // stopped, whatever was saved.
  const bool phone = nativeSoundOn_.value_or(true);
  if (phone && saved.getIsMusic()) {
    if (nativeSoundOn_) sound_->playMusic();
  } else {
    sound_->stopMusic();
  }
  if (phone && saved.getIsSound()) {
    if (nativeSoundOn_) sound_->playSound();
  } else {
    sound_->stopSound();
  }
}

void MyApp::initNet() {
  ResponseMap responses;
  // A response is filed under its request's command number plus one.
  responses[commands::CheckLogin_BaseInfo + 1] = [this](const Value& data) { login_->checkLoginResponse(data); };
  if (net_) {
    net_->disConnect();
    net_.reset();
  }
  const std::string endpoint =
      "http://" + settings_.accountHost + ":" + std::to_string(settings_.accountPort) + settings_.loginCheckPath;
  std::unique_ptr<HttpTransport> http;
  // An empty account host selects the guest transport; the endpoint text is still built and handed
  // on.
  if (settings_.accountHost.empty()) {
    http = std::make_unique<GuestHttp>();
  } else {
    http = std::make_unique<CurlHttp>(engine_.director().scheduler());
  }
  net_ = std::make_unique<NetManager>(engine_.director().scheduler(), *hosts_, std::move(http), std::move(responses),
                                      endpoint);
  net_->InitHttp();
  net_->setSessionId(settings_.sessionId);
  login_->setEndpoint(endpoint);
}

void MyApp::startGame() {
  layers_->gotoLayer("TitleLoadingLayer");
  // One heartbeat chain for the process: a restart finds it beating.
  if (!heartbeatStarted_) {
    heartbeatStarted_ = true;
    GlobalDataHeartLogic();
  }
  // Cleared last, so during a restart releseMemory skips the texture clean-up until the title
  // screen has been opened.
  isExitGame_ = false;
}

void MyApp::GlobalDataHeartLogic() {
  // Changes made during a fight stay marked as unwritten, and the first beat after it writes them,
  // unless leaving, closing or going to the background does so earlier.
  if (progress_->showSceneInd() != ShowSceneInd::Fight) saveIfDirty();
  clock_.updateGlobalTime();
  progress_->player().onLineGiftLogic(1);
  heartbeat_ = engine_.director().scheduler().performWithDelayGlobal([this] { GlobalDataHeartLogic(); }, 1);
}

void MyApp::saveIfDirty() {
  // The save file is made in initGame, so a call that comes earlier has nothing to write to.
  if (saveFile_ && gameData_.isWriteData()) saveFile_->saveIfDirty(gameData_);
}

void MyApp::exitGame() {
  isExitGame_ = true;
  saveIfDirty();
  engine_.quit(0);
}

void MyApp::cancelGame() {
  isExitGame_ = true;
  // What changed since the last beat would be lost when the save table is loaded again.
  saveIfDirty();
  initGame();
  initNet();
  startGame();
}

void MyApp::willClose() {
  // The screen is told first so that whatever it writes to the table on closing is still in the
  // save that follows.
  if (Screen* screen = getRunningLayer().get()) screen->gameClosing();
  saveIfDirty();
}

void MyApp::didEnterBackground() { saveIfDirty(); }

void MyApp::fitChanged(const eng::Fit& fit) {
  if (layers_) layers_->fitChanged(fit);
}

void MyApp::releseMemory() {
  if (!isExitGame_) engine_.textures().removeUnused();
}

// The effect is played after the switch, on the scene that is then running. If that is not a
// MainScene the cast gives null and the effect is dropped, its callback included.
void MyApp::gotoLayer(std::string_view name, const ScreenArg& arg, std::optional<ChangeEffect> effect) {
  if (!layers_) layers_ = std::make_unique<LayerManager>(screens_, engine_.platform(), [this] { releseMemory(); });
  layers_->gotoLayer(name, arg);
  if (!effect) return;
  if (auto* hub = dynamic_cast<MainScene*>(layers_->getRunningScene())) hub->LayerSkipEf(*effect);
}

eng::Handle<Screen> MyApp::getRunningLayer() const {
  return layers_ ? layers_->getRunningLayer() : eng::Handle<Screen>{};
}

GameScene* MyApp::getRunningScene() const { return layers_ ? layers_->getRunningScene() : nullptr; }

void MyApp::addDialogLayer(std::shared_ptr<eng::Node> layer, int z, int tag) {
  if (layers_) layers_->addDialogLayer(std::move(layer), z, tag);
}

// Without a running scene the toast is dropped. The game:: prefix is needed because the plain name
// would find this member instead of the free function.
void MyApp::addTextDialog(ToastContent content, const ToastOptions& options) {
  if (GameScene* scene = getRunningScene())
    game::addTextDialog(*scene, scene->layerRoot().position(), std::move(content), options);
}

void MyApp::addImageDialog(std::shared_ptr<eng::Node> node, const ToastOptions& options) {
  if (GameScene* scene = getRunningScene())
    game::addImageDialog(*scene, scene->layerRoot().position(), std::move(node), options);
}

void MyApp::showRewards(std::string_view rewards) { progress_->showRewards(parseRewards(rewards)); }

bool MyApp::getProps(std::string_view item) {
  auto parsed = parseRewardItem(item);
  return parsed && progress_->getProps(*parsed);
}

std::shared_ptr<eng::Sprite> MyApp::getRewardIconByData(std::string_view item, bool showCount) {
  return game::getRewardIconByData(itemOf(item), showCount);
}

std::shared_ptr<eng::Sprite> MyApp::getIconById(int64_t id, RewardType type) { return game::getIconById(id, type); }

std::vector<RewardItem> MyApp::getDropInfosByIds(std::string_view dropList) {
  return progress_->player().getDropInfosByIds(dropList);
}

void MyApp::DoSdkEvent(int event, NativeBridge::Answer answer) { bridge_->doSDKEvent(event, std::move(answer)); }

void MyApp::SDK_Login(ChannelLogin::Callback callback) { login_->SDK_Login(std::move(callback)); }

void MyApp::SDK_Logout() { bridge_->Sdk_Logout(); }

void MyApp::doReConnectNet() {
  if (Screen* screen = getRunningLayer().get()) screen->ReConnectNet();
}

void MyApp::loadFightData(int group) {
  if (fightData_) fightData_(group);
}

void MyApp::prefetchFightData(int group, const std::shared_ptr<eng::PictureSet>& set) {
  if (fightDataAhead_) fightDataAhead_(group, set);
}

}  // namespace game
