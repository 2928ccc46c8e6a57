#pragma once
// The first screen of every start: the cover with its cast, the channel login, nine loading steps
// behind a progress bar with tips, the logo, and a tap that leads a new player into the tutorial
// and everybody else to the hub. Opened with SkipType 1 it leads straight into the tutorial's
// trial run instead.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/label.h"
#include "shell/screen.h"
#include "shell/screen_args.h"
#include "ui/cm_blood.h"

namespace game {

// An atlas that the title's loading steps add, and when its picture is read.
struct TitleAtlas {
  std::string name;
  eng::PageReading reading = eng::PageReading::AsDescribed;
};

// The atlases of a loading step (1 to 3 have some), in the order they are added.
std::vector<TitleAtlas> titleStepAtlases(int step);

class TitleLoadingLayer : public Screen {
 public:
  static constexpr const char* kWaitText = "正在玩命加载中，请稍后。";
  static constexpr const char* kRefusedText = "校验失败请重新登录!";
  // Told once, when the title first waits for a touch, after a save that could not be read.
  static constexpr const char* kSaveSetAsideText = "存档损坏无法读取，已另存一份备份";
  static constexpr int kLastStep = 9;

  explicit TitleLoadingLayer(const ScreenArg& arg);
  // The cover animation, or the trial run's shortcut, starts when the screen is first entered.
  void onEnter() override;

  // The login loop's handler: 1 logged in, 0 refused, anything else logs in again.
  void doLogin(std::optional<int> answer);
  void ReConnectNet() override { doLogin(0); }
  void Init();
  void initStep(int step);
  void onLoad();
  void SetProgress(int progress);
  void TitleAnimation(int phase);
  void BeginClick();
  void StartGame();

  int loadNum() const { return loadNum_; }
  int loadMax() const { return loadMax_; }
  int StepAllNum() const { return StepAllNum_; }
  bool IsInit() const { return IsInit_; }
  bool takesTaps() const { return tapsOn_; }

 private:
  void buildCover();
  void readAhead();
  void startDecision();
  // A callback for the channel login that ends with this screen.
  std::function<void(std::optional<int>)> loginHandler();

  TitleArgs info_;
  int loadNum_ = 0;
  int loadMax_ = 0;
  int StepAllNum_ = 0;
  bool IsInit_ = false;
  bool tapsOn_ = false;
  bool entered_ = false;
  eng::Handle<eng::Node> cover_;
  eng::Handle<eng::Label> tipsLabel_;
  eng::Handle<eng::Node> barHolder_;
  eng::Handle<CMBlood> mapProgress_;
  eng::Handle<eng::Sprite> logo_;
  // What the loading steps and the logo will read, asked for ahead and held while the title stands.
  std::shared_ptr<eng::PictureSet> ahead_;
  std::vector<std::function<void()>> aheadJobs_;
  eng::TimerId aheadTimer_{};
};

}  // namespace game
