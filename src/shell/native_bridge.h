#pragma once
// Our stand-in for the phone's native side, which no phone SDK provides here. It answers as a
// channel SDK would, a frame later: the sound setting is on, a login is a guest login in the
// "2-user-channel-token-product" form, and a logout ends the game. The desktop build asks it
// nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform_name.h"
#include "engine/platform/random.h"
#include "engine/scene/scheduler.h"

namespace game {

class NativeBridge {
 public:
  using Answer = std::function<void(const std::string&)>;

  NativeBridge(eng::Scheduler& scheduler, eng::PlatformName platform, eng::Random& random,
               std::function<void()> endGame);

  // `doSDKEvent`: event 1 asks for the sound setting. Only the Android side answers.
  void doSDKEvent(int event, Answer answer);
  // `Sdk_Login`.
  void Sdk_Login(Answer answer);
  // `Sdk_Logout`: the channel's logout flow, which ends the game.
  void Sdk_Logout();

  // The guest's credentials, as the stand-in answers them.
  const std::string& guestToken() const { return token_; }

 private:
  void later(std::function<void()> fn);

  eng::Scheduler& scheduler_;
  eng::PlatformName platform_;
  std::function<void()> endGame_;
  std::string token_;
  std::vector<eng::TimerHandle> timers_;
};

}  // namespace game
