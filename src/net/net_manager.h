#pragma once
// The game's one line to its server: wraps each request into the envelope, covers the screen with
// the wait overlay while an ordinary request is open, collects the replies and hands each, on a
// 0.5 s poll, to the handler registered for its reply command. Replies with a blocking state show
// a message box instead; a request left unanswered times out and sends the player back to the
// running screen's reconnect. The stream transport over TCP shares the poll; nothing opens it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/value.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/scheduler.h"
#include "net/envelope.h"
#include "net/frame_codec.h"
#include "net/http_transport.h"
#include "net/net_host.h"
#include "net/net_types.h"
#include "net/socket.h"

namespace game {

// Reply command to handler; a handler gets the reply's data, or an empty table when it has none.
using ReplyHandler = std::function<void(const Value& data)>;
using ResponseMap = std::map<int64_t, ReplyHandler>;

class NetManager {
 public:
  static constexpr double kPollSeconds = 0.5;
  // The 31st poll after sending, between 15 and 15.5 s, times an ordinary request out.
  static constexpr int kTimeOutPolls = 30;
  static constexpr int kMaxReconnects = 6;
  static constexpr const char* kBusyText = "网络繁忙！";
  static constexpr const char* kFailedText = "网络异常，请重试！";

  // `defaultUrl` serves requests that name no endpoint.
  NetManager(eng::Scheduler& scheduler, NetHost& host, std::unique_ptr<HttpTransport> http, ResponseMap responses,
             std::string defaultUrl = {});
  ~NetManager();
  NetManager(const NetManager&) = delete;
  NetManager& operator=(const NetManager&) = delete;

  void request(int64_t command, const ValueTable& payload, RequestType type = RequestType::requestCommon,
               MessageNetType netType = MessageNetType::Http, std::string url = {});
  // Starts the reply poll, replacing this manager's earlier one.
  void InitHttp();
  void setSessionId(std::string id) { sessionId_ = std::move(id); }
  // Closes the stream socket when there is one.
  void disConnect();
  // The stream transport: connects to a numeric address and polls it with the replies.
  void connect(std::string ip, int port);
  // Connects the stream again, at most kMaxReconnects times; later requests carry the session id.
  void reConnect();
  // One poll: time-out, then every reply received since the last one, in order.
  void upHttpDate();
  // Kind 1: "网络繁忙！"; any other: "网络异常，请重试！" and back to the running screen's reconnect.
  void netDialog(int kind);

  bool hasOpenRequest() const { return requestMsg_.has_value(); }
  bool isTimeOutArmed() const { return timesOutCheck_; }
  int timeOuts() const { return timesOutNum_; }
  NetType streamState() const { return type_; }

 private:
  struct OpenRequest {
    Envelope envelope;
    RequestType type;
  };
  void handle(const std::string& text);
  void removeWaitOverlay();
  void pollStream();

  eng::Scheduler& scheduler_;
  NetHost& host_;
  std::unique_ptr<HttpTransport> http_;
  ResponseMap responses_;
  std::string defaultUrl_;
  std::optional<std::string> sessionId_;
  int64_t msgId_ = 1;
  std::optional<OpenRequest> requestMsg_;
  eng::Handle<eng::Node> loadLayer_;
  bool timesOutCheck_ = false;
  int timesOut_ = 0;
  int timesOutNum_ = 0;
  eng::TimerHandle handle_;
  // Tells a poll that a handler it called has dropped this manager.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  // The stream transport.
  std::string ip_;
  int port_ = 0;
  int connectNum_ = 0;
  bool isReconnect_ = false;
  std::unique_ptr<Socket> socket_;
  FrameReader frames_;
  NetType type_ = NetType::Init;
};

}  // namespace game
