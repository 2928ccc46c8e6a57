/*
 * Carries a login from the native side's answer to the account service's verdict. SDK_Login opens
 * a new attempt and hands the bridge a handler; answer sorts the text it receives and, for a
 * channel login, passes the fields to checkLoginRequest. That keeps the callback in pending_ until
 * checkLoginResponse takes it out and reports 1 or 0.
 */
#include "shell/channel_login.h"

#include <algorithm>
#include <utility>

#include "data/reward_item.h"
#include "net/net_manager.h"

namespace game {

ChannelLogin::ChannelLogin(eng::Scheduler& scheduler, eng::PlatformName platform, NativeBridge& bridge,
                           std::function<NetManager*()> net)
    : scheduler_(scheduler), platform_(platform), bridge_(bridge), net_(std::move(net)) {}

void ChannelLogin::later(std::function<void()> fn) {
  // Handles of finished timers are dropped first, so the list does not grow with every login.
  std::erase_if(timers_, [](const eng::TimerHandle& t) { return !t.active(); });
  timers_.push_back(scheduler_.performWithDelayGlobal(std::move(fn), 0));
}

void ChannelLogin::SDK_Login(Callback callback) {
  tmpIsDone_ = false;
  if (platform_ == eng::PlatformName::Windows) {
    if (callback) callback(1);
    return;
  }
  bridge_.Sdk_Login(answerHandler(std::move(callback)));
}

NativeBridge::Answer ChannelLogin::answerHandler(Callback callback) {
  // The handler holds a plain pointer to this object and must not be called after it is gone.
  return [this, callback = std::move(callback)](const std::string& text) { answer(text, callback); };
}

void ChannelLogin::answer(const std::string& text, const Callback& callback) {
  if (tmpIsDone_) return;
  tmpIsDone_ = true;
  if (text == "1") {
    later([callback] {
      if (callback) callback(std::nullopt);
    });
    return;
  }
  if (text == "0") {
    if (callback) callback(0);
    return;
  }
  std::vector<std::string_view> fields = splitKeepingEmpty(text, '-');
  if (fields.empty() || fields[0] != "2") {
    // An answer the game does not know is a failed login, not a wait for good.
    if (callback) callback(0);
    return;
  }
  // Copies the field, because the views point into text, which may be gone when the deferred check
  // runs. "2-7-9-abc-3" gives user 7, channel 9, token abc and product 3; "2-7" leaves the last
  // three unset.
  auto field = [&](size_t i) -> std::optional<std::string> {
    return i < fields.size() ? std::optional<std::string>(fields[i]) : std::nullopt;
  };
  later([this, user = field(1), channel = field(2), token = field(3), product = field(4), callback] {
    checkLoginRequest(user, channel, token, product, callback);
  });
}

void ChannelLogin::checkLoginRequest(std::optional<std::string> userId, std::optional<std::string> channel,
                                     std::optional<std::string> token, std::optional<std::string> productCode,
                                     Callback callback) {
  ValueTable payload;
  payload.set("userId", Value(userId.value_or(kNoUser)));
  payload.set("channel", Value(channel.value_or(kPlaceholder)));
  payload.set("token", Value(token.value_or(kPlaceholder)));
  payload.set("productCode", Value(productCode.value_or(kPlaceholder)));
  // Stored before the request goes out, so a reply finds it however early it comes.
  pending_ = std::move(callback);
  if (NetManager* net = net_ ? net_() : nullptr) {
    net->request(commands::CheckLogin_BaseInfo, payload, RequestType::requestCommon, MessageNetType::Http, endpoint_);
  }
}

void ChannelLogin::checkLoginResponse(const Value& data) {
  if (!pending_) return;
  // Emptied before the call, so a repeated reply is ignored and the callback may start another
  // check.
  Callback callback = std::exchange(pending_, {});
  const Value* ret = data.table() ? data.table()->get("ret") : nullptr;
  callback(ret && ret->isNumber() && *ret->number() == 0 ? 1 : 0);
}

}  // namespace game
