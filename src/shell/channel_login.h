#pragma once
// The channel login: asks the native side to log the player in, and completes a channel login
// with the account service's login check (command 10006, answered by 10007). The caller hears
// 1 for accepted, 0 for refused or failed, and nothing when it should simply log in again. The
// login token goes to the service and nowhere else: it is never logged.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/value.h"
#include "engine/platform/platform_name.h"
#include "engine/scene/scheduler.h"
#include "shell/native_bridge.h"

namespace game {

class NetManager;

class ChannelLogin {
 public:
  using Callback = std::function<void(std::optional<int> result)>;
  static constexpr const char* kNoUser = "用户";
  static constexpr const char* kPlaceholder = "0";

  ChannelLogin(eng::Scheduler& scheduler, eng::PlatformName platform, NativeBridge& bridge,
               std::function<NetManager*()> net);

  // `SDK_Login`: the desktop build answers 1 at once; the phones ask the native side.
  void SDK_Login(Callback callback);
  // Sends the check and keeps `callback` until its reply; absent fields take their defaults.
  void checkLoginRequest(std::optional<std::string> userId, std::optional<std::string> channel,
                         std::optional<std::string> token, std::optional<std::string> productCode, Callback callback);
  // The handler of reply 10007: `ret` the number 0 accepts.
  void checkLoginResponse(const Value& data);

  // What the native side's answer goes to during one login call: "1" logs in again, "0" is a
  // refusal, "2-user-channel-token-product" runs the check; only the first answer counts.
  NativeBridge::Answer answerHandler(Callback callback);

  // The account service's login-check endpoint.
  void setEndpoint(std::string url) { endpoint_ = std::move(url); }
  bool hasPendingCheck() const { return static_cast<bool>(pending_); }

 private:
  void answer(const std::string& text, const Callback& callback);
  void later(std::function<void()> fn);

  eng::Scheduler& scheduler_;
  eng::PlatformName platform_;
  NativeBridge& bridge_;
  std::function<NetManager*()> net_;
  std::string endpoint_;
  bool tmpIsDone_ = false;
  Callback pending_;
  std::vector<eng::TimerHandle> timers_;
};

}  // namespace game
