/*
 * Answers the game's native requests by queuing the caller's callback on the scheduler instead of
 * calling it directly, so a caller has returned before its answer arrives.
 */
#include "shell/native_bridge.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

NativeBridge::NativeBridge(eng::Scheduler& scheduler, eng::PlatformName platform, eng::Random& random,
                           std::function<void()> endGame)
    : scheduler_(scheduler), platform_(platform), endGame_(std::move(endGame)) {
  // Each half is padded to eight digits, 0x1f becoming "0000001f", so the token has 16. It is
  // drawn once, and repeated logins name the same guest.
  token_ = fmt::format("{:08x}{:08x}", random.range(0, 0xffffffff), random.range(0, 0xffffffff));
}

void NativeBridge::later(std::function<void()> fn) {
  // Finished timers are dropped first; otherwise the list would grow with every request.
  std::erase_if(timers_, [](const eng::TimerHandle& t) { return !t.active(); });
  timers_.push_back(scheduler_.performWithDelayGlobal(std::move(fn), 0));
}

void NativeBridge::doSDKEvent(int event, Answer answer) {
  if (platform_ != eng::PlatformName::Android || event != 1 || !answer) return;
  later([answer = std::move(answer)] { answer("1"); });
}

void NativeBridge::Sdk_Login(Answer answer) {
  if (platform_ == eng::PlatformName::Windows || !answer) return;
  std::string credentials = "2-guest-ZK-" + token_ + "-QZ";
  later([answer = std::move(answer), credentials] { answer(credentials); });
}

void NativeBridge::Sdk_Logout() {
  if (platform_ == eng::PlatformName::Windows) return;
  if (endGame_) later(endGame_);
}

}  // namespace game
