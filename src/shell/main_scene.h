#pragma once
// The hub scene: the background, the frame, the layer root, the shared top bar with stamina,
// coins and diamonds (refreshed every second, which drives stamina regeneration), the tap ripple,
// the hub music and the frame change that plays when a screen opens.

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/platform_name.h"
#include "engine/render/sprite.h"
#include "shell/change_effect.h"
#include "shell/game_scene.h"
#include "shell/top_bar.h"

namespace game {

class MainScene : public GameScene {
 public:
  static constexpr const char* kBackground = "Ui/Public/MainLayer_beijing.jpg";
  static constexpr double kEffectStep = 0.2;

  // `frame`: the bgInd of the frame shown first (that of the screen the scene is made for).
  explicit MainScene(eng::PlatformName platform, int frame = 1);
  void onEnter() override;

  // 1 shows the three counter panels, 2 hides them.
  void SetPublicViewState(int state);
  // 1 shows the top bar and the frame, 3 hides both.
  void ShowHeroType(int kind = 1);
  void setBackBtnVisible(bool visible);
  void FlushCoin();
  void FlushPower();
  void FlushTask() {}
  void LayerSkipEf(const ChangeEffect& effect);
  void ClickAddCoin();
  void ClickAddPower();

  const TopBarParts& topBar() const { return publicBg_; }
  eng::Sprite* frame() const { return bgBoxView_.get(); }

  // The frame picture of a bgInd (1 to 5; any other is 1).
  static const char* frameImage(int bgInd);
  // A counter as the top bar shows it: above 100000 the ten-thousands and "w".
  static std::string counterText(int64_t n);

 private:
  void startEffect(const ChangeEffect& effect);
  void tick();
  void ripple(eng::Vec2 scenePoint);

  eng::PlatformName platform_;
  eng::Handle<eng::Sprite> bgBoxView_;
  TopBarParts publicBg_;
  bool entered_ = false;
  std::optional<double> maxLabelX_;  // where the top bar laid out "MAX"
};

}  // namespace game
