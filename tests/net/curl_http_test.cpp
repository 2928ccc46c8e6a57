/*
 * Checks the curl transport against a real HTTP server on loopback, since the point is how it
 * behaves with actual sockets and late or odd answers. The server runs on its own threads and
 * picks its answer by a word it finds in the request, while the test thread steps frames by hand.
 * Each case gets a new director, host and manager, and its outcome is read from what the host was
 * asked to show and what reached the handler. The bodies and content types seen by the server are
 * shared between the threads under one mutex. A second test drives the transport alone, without a
 * manager, against a closed port.
 */
#include "net/curl_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "net/envelope.h"
#include "net/net_manager.h"
#include "net_test_support.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;

// The account service on loopback, answering each case by the user id it is sent.
class LoopbackService {
 public:
  // The port is bound here and the listening loop starts afterwards on its own thread, so port_ is
  // set before url() can be called.
  LoopbackService() {
    server_.Post("/kq_SDK_Api/CheckLoginApi.php", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock ends with this block. The "silent" branch below takes the same mutex again in
        // the same call, and a std::mutex held twice by one thread would deadlock.
        std::lock_guard lock(mutex_);
        bodies_.push_back(req.body);
        contentTypes_.push_back(req.get_header_value("Content-Type"));
      }
      auto envelope = Envelope::fromJson(req.body);
      // The envelope's data is the payload as JSON text, so the case name sits somewhere inside it
      // and is looked for as a substring.
      std::string mode = envelope ? envelope->data : "";
      auto has = [&](const char* m) { return mode.find(m) != std::string::npos; };
      if (has("accepted")) {
        res.set_content(R"({"command":10007,"data":{"ret":0}})", "application/json");
      } else if (has("refused")) {
        res.set_content(R"({"command":10007,"data":{"ret":1}})", "application/json");
      } else if (has("textzero")) {
        // Zero as text: the handler is called, but integer() on the value gives nothing, which the
        // table expects as an empty ret.
        res.set_content(R"({"command":10007,"data":{"ret":"0"}})", "application/json");
      } else if (has("busy")) {
        res.set_content(R"({"command":10007,"state":2})", "application/json");
      } else if (has("account")) {
        res.set_content(R"({"command":10007,"state":3})", "application/json");
      } else if (has("error500")) {
        res.status = 500;
        // The body is that of an accepted login, so the status alone must keep it from the
        // handler.
        res.set_content(R"({"command":10007,"data":{"ret":0}})", "application/json");
      } else if (has("rubbish")) {
        res.set_content("<html>\x01\xff{{{", "text/html");
      } else if (has("huge")) {
        // Valid JSON, but far larger than any reply of this service.
        res.set_content(R"({"command":10007,"data":{"ret":0,"pad":")" + std::string(4 << 20, 'x') + "\"}}",
                        "application/json");
      } else if (has("silent")) {
        // Holds the request open well past the second that run() waits. The wait gives the mutex
        // back, and its predicate also covers a stop that came before the wait began.
        std::unique_lock lock(mutex_);
        release_.wait_for(lock, 20s, [this] { return stopping_; });
        res.status = 200;
      }
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // The flag and the wake-up come before the stop: the listening thread finishes only when its
  // handlers have, so a "silent" one still waiting would hold up the join for as long as 20 s.
  ~LoopbackService() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    release_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/kq_SDK_Api/CheckLoginApi.php"; }
  std::vector<std::string> bodies() {
    // Copies under the lock, so the caller's list stays as it is while the server goes on
    // recording.
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::vector<std::string> contentTypes() {
    std::lock_guard lock(mutex_);
    return contentTypes_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable release_;
  bool stopping_ = false;
  std::vector<std::string> bodies_;
  std::vector<std::string> contentTypes_;
};

// What one case left behind, copied out before the host and the manager go away.
struct Outcome {
  std::vector<Value> handled;
  int busy = 0, account = 0;
  bool overlayUp = false;
};

// Sends one login check through the real transport and runs frames until it is answered or 1 s of
// real time has gone; no frame may take long.
Outcome run(LoopbackService& service, const std::string& mode, double* slowestFrameMs) {
  eng::Director director;
  FakeNetHost host;
  Outcome out;
  ResponseMap responses;
  responses[10007] = [&](const Value& d) { out.handled.push_back(d); };
  // Declared last, so it is destroyed first, while the director, the host and the objects its
  // handler writes to still exist.
  NetManager net(director.scheduler(), host, std::make_unique<CurlHttp>(director.scheduler()), std::move(responses));
  net.InitHttp();
  ValueTable payload;
  payload.set("userId", Value(mode));
  payload.set("token", Value("t0ken"));
  net.request(commands::CheckLogin_BaseInfo, payload, RequestType::requestCommon, MessageNetType::Http, service.url());
  auto start = std::chrono::steady_clock::now();
  // At 2 ms or more a step, one second holds at most about 500 frames, or 500 / 60 = 8.3 s of game
  // time. That is short of the manager's 15.5 s time-out, so an unanswered case ends with its
  // overlay still up.
  while (std::chrono::steady_clock::now() - start < 1s && host.overlays() > 0 &&
         host.busyBoxes + host.accountBoxes == 0) {
    // Times the step alone; the sleep below must not count as a slow frame.
    auto t0 = std::chrono::steady_clock::now();
    director.step();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    *slowestFrameMs = std::max(*slowestFrameMs, ms);
    std::this_thread::sleep_for(2ms);
  }
  // Let a late reply show itself, if it comes.
  for (int i = 0; i < 40; ++i) {
    // Forty frames are 0.67 s of game time, longer than the half second between polls, so at least
    // one more poll runs.
    director.step();
    std::this_thread::sleep_for(1ms);
  }
  out.busy = host.busyBoxes;
  out.account = host.accountBoxes;
  out.overlayUp = host.overlays() > 0;
  return out;
}

TEST(CurlHttp, LoginCheckAgainstALoopbackService) {
  LoopbackService service;
  struct Case {
    const char* mode;
    int handled;  // handler calls
    std::optional<int64_t> ret;
    int busy, account;
    bool overlayUp;  // left for the time-out
  };
  const Case cases[] = {
      {"accepted", 1, 0, 0, 0, false}, {"refused", 1, 1, 0, 0, false},  {"textzero", 1, {}, 0, 0, false},
      {"busy", 0, {}, 1, 0, false},    {"account", 0, {}, 0, 1, false}, {"error500", 0, {}, 0, 0, true},
      {"rubbish", 0, {}, 0, 0, true},  {"huge", 0, {}, 0, 0, true},     {"silent", 0, {}, 0, 0, true},
  };
  double slowest = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Outcome o = run(service, c.mode, &slowest);
    // Has to stop the test on a mismatch, because handled[0] is read next.
    ASSERT_EQ(static_cast<int>(o.handled.size()), c.handled);
    if (c.handled) {
      EXPECT_EQ(o.handled[0].table()->get("ret")->integer(), c.ret);
    }
    EXPECT_EQ(o.busy, c.busy);
    EXPECT_EQ(o.account, c.account);
    EXPECT_EQ(o.overlayUp, c.overlayUp);
  }
  // The slowest frame over all cases, among them the one whose server does not answer: a step that
  // waited for that reply would go far beyond 50 ms.
  EXPECT_LT(slowest, 50.0) << "a frame waited for the network";
  // The body is the envelope itself, not a form.
  auto bodies = service.bodies();
  ASSERT_FALSE(bodies.empty());
  EXPECT_TRUE(Envelope::fromJson(bodies[0]).has_value()) << bodies[0];
  // Both lists grow together under one lock, so a first body means there is a first content type.
  EXPECT_EQ(service.contentTypes()[0], "application/json");
}

TEST(CurlHttp, RefusedConnectionIsDroppedWithoutAWord) {
  eng::Director director;
  CurlHttp http(director.scheduler());
  // A port that nothing listens on: bind one and close it again.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which lets the system choose a free one; getsockname then tells which it
  // was.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  int port = ntohs(a.sin_port);
  http.send("{}", "http://127.0.0.1:" + std::to_string(port) + "/");
  for (int i = 0; i < 200 && http.transfersInFlight() > 0; ++i) {
    director.step();
    std::this_thread::sleep_for(2ms);
  }
  // A failed transfer must leave the count of running ones, or it would seem in flight for good,
  // and must not pass on an empty reply.
  EXPECT_EQ(http.transfersInFlight(), 0u);
  EXPECT_TRUE(http.takeReceived().empty());
}

}  // namespace
}  // namespace game::test
