/*
 * Works from one timer: upHttpDate() counts the time-out, moves the stream, then gathers HTTP
 * texts and stream frames into one list for handle(). request() puts up the overlay that a
 * matching reply, a time-out or a lost stream takes down. Handlers and host calls can drop the
 * manager in the middle of a poll, which upHttpDate() detects through alive_.
 */
#include "net/net_manager.h"

#include <utility>
#include <vector>

#include "net/json_value.h"

namespace game {

NetManager::NetManager(eng::Scheduler& scheduler, NetHost& host, std::unique_ptr<HttpTransport> http,
                       ResponseMap responses, std::string defaultUrl)
    : scheduler_(scheduler),
      host_(host),
      http_(std::move(http)),
      responses_(std::move(responses)),
      defaultUrl_(std::move(defaultUrl)) {}

NetManager::~NetManager() {
  *alive_ = false;
  disConnect();
}

void NetManager::InitHttp() {
  handle_.reset();
  handle_ = scheduler_.scheduleGlobal([this](double) { upHttpDate(); }, kPollSeconds);
}

void NetManager::request(int64_t command, const ValueTable& payload, RequestType type, MessageNetType netType,
                         std::string url) {
  Envelope e;
  e.command = command;
  e.data = jsonFromValue(Value(payload));
  if (sessionId_ && (netType == MessageNetType::Http || isReconnect_)) e.sessionId = sessionId_;
  e.msgId = msgId_++;
  if (type == RequestType::requestCommon) requestMsg_ = OpenRequest{.envelope = e, .type = type};

  if (netType == MessageNetType::Tcp) {
    if (socket_) socket_->send(encodeFrame(e.toJson()));
    return;
  }
  // A second ordinary request under a standing overlay shares it and the count already running;
  // requestMsg_ then names the newer one.
  if (type == RequestType::requestCommon && !loadLayer_) {
    loadLayer_ = host_.showWaitOverlay();
    timesOutCheck_ = true;
    timesOut_ = 0;
  }
  if (http_) http_->send(e.toJson(), url.empty() ? defaultUrl_ : std::move(url));
}

void NetManager::upHttpDate() {
  // Held on the stack, this outlives the manager: alive_ is the sole owner, so expired() turns
  // true once a callback has destroyed the manager, and the poll returns.
  std::weak_ptr<bool> alive = alive_;
  if (timesOutCheck_ && ++timesOut_ > kTimeOutPolls) {
    timesOut_ = 0;
    timesOutCheck_ = false;
    ++timesOutNum_;
    removeWaitOverlay();
    // The count is not set back by a good reply: the first two time-outs are kind 1, the third and
    // later kind 2, whose dialog calls reconnect() itself.
    int kind = timesOutNum_ <= 2 ? 1 : 2;
    netDialog(kind);
    // Every time-out goes back to the screen, or a login left unanswered would wait for good.
    if (kind == 1) host_.reconnect();
    if (alive.expired()) return;
  } else if (!timesOutCheck_) {
    timesOut_ = 0;
  }
  if (socket_) {
    pollStream();
    if (alive.expired()) return;
  }
  std::vector<std::string> received = http_ ? http_->takeReceived() : std::vector<std::string>{};
  while (auto frame = frames_.next()) received.push_back(std::move(*frame));
  for (const auto& text : received) {
    handle(text);
    if (alive.expired()) return;
  }
}

void NetManager::handle(const std::string& text) {
  auto reply = Reply::fromJson(text);
  if (!reply) return;
  // Only the reply to the open request ends the wait; another reply leaves it, and its time-out,
  // standing, so the player is never left under an overlay that nothing removes.
  const bool answersOpen = requestMsg_ && reply->command && *reply->command == requestMsg_->envelope.command + 1;
  if (answersOpen) {
    timesOutCheck_ = false;
    timesOut_ = 0;
    removeWaitOverlay();
    requestMsg_.reset();
  }
  if (reply->state && *reply->state != 0) {
    // These two boxes appear for any reply, awaited or not. Another state counts only for the
    // awaited one: with 10006 open, 10007 with state 5 reconnects.
    if (*reply->state == static_cast<int64_t>(ReplyState::Busy)) {
      host_.showBusyBox();
    } else if (*reply->state == static_cast<int64_t>(ReplyState::AccountError)) {
      host_.showAccountBox();
    } else if (answersOpen) {
      // Any other state is a refused request: the screen starts over.
      host_.reconnect();
    }
    return;
  }
  if (!reply->command) return;
  auto it = responses_.find(*reply->command);
  if (it == responses_.end() || !it->second) return;
  ReplyHandler handler = it->second;  // the handler may replace the table
  handler(reply->data.table() ? reply->data : Value(ValueTable{}));
}

void NetManager::netDialog(int kind) {
  if (kind == 1) {
    host_.toast(kBusyText);
    return;
  }
  host_.toast(kFailedText);
  host_.reconnect();
}

void NetManager::removeWaitOverlay() {
  if (auto* overlay = loadLayer_.get()) overlay->removeFromParent();
  loadLayer_.reset();
}

void NetManager::disConnect() {
  if (socket_) socket_->close();
  socket_.reset();
  if (type_ != NetType::Init) type_ = NetType::Closeed;
}

void NetManager::connect(std::string ip, int port) {
  ip_ = std::move(ip);
  port_ = port;
  timesOut_ = 0;
  timesOutCheck_ = false;
  // A half frame or the broken mark of the last stream must not carry over to the new one.
  frames_ = {};
  socket_ = std::make_unique<Socket>();
  type_ = NetType::Connecting;
  // A connect that cannot start leaves no descriptor, so pollStream() finds it closed and reports
  // it like a lost stream.
  if (!socket_->connect(ip_, port_)) pollStream();
  if (!handle_.active()) InitHttp();
}

void NetManager::reConnect() {
  // Successful attempts count too, and nothing sets the number back: the seventh call does
  // nothing.
  if (connectNum_ >= kMaxReconnects) return;
  ++connectNum_;
  isReconnect_ = true;
  connect(ip_, port_);
}

void NetManager::pollStream() {
  bool open = socket_->poll();
  // Taken before the closed check, so that replies arriving with the hang-up still reach frames_.
  frames_.feed(socket_->takeReceived());
  if (socket_->status() == SocketStatus::SocketStatus_Connected) type_ = NetType::Connected;
  if (open && !frames_.broken()) return;
  socket_.reset();
  type_ = NetType::Closeed;
  removeWaitOverlay();
  netDialog(2);
}

}  // namespace game
