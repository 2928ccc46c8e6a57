/*
 * Runs the title screen's login over real HTTP against a scripted server on loopback and checks
 * the result of an accepted login, a busy answer, an account error and silence. Each test builds
 * its Service first, hands the port to the game through the settings text, then steps frames until
 * the effect shows. Handlers run on the server's threads while the test thread drives the game, so
 * the recorded bodies and the stop flag are used under the mutex only.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "net/envelope.h"
#include "net/net_manager.h"
#include "shell/net_boxes.h"
#include "shell/title_loading_layer.h"
#include "shell_fixture.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;

// The account service on loopback, giving the replies of a script in turn (the last one again
// when the script runs out); "silent" never answers.
class Service {
 public:
  explicit Service(std::vector<std::string> script) : script_(std::move(script)) {
    server_.Post("/kq_SDK_Api/CheckLoginApi.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::string reply;
      {
        std::lock_guard lock(mutex_);
        bodies_.push_back(req.body);
        // The request is already counted: with two replies the first takes index 0, the second 1
        // and a third min(3, 2) - 1 = 1 again. An empty script would wrap the index.
        reply = script_[std::min(bodies_.size(), script_.size()) - 1];
      }
      if (reply == "silent") {
        std::unique_lock lock(mutex_);
        // Waiting gives up the mutex, so requests() still answers while a request hangs.
        wake_.wait_for(lock, 20s, [this] { return stopping_; });
        return;
      }
      res.set_content(reply, "application/json");
    });
    server_.set_keep_alive_max_count(1);
    // The port is bound before the thread starts, so settings() can name it as soon as the
    // constructor is done.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // The flag is set under the mutex so that a handler about to wait cannot miss it. Handlers are
  // woken before the join, which would otherwise last until a silent one had waited its 20 s.
  ~Service() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string settings() const { return R"({"accountHost":"127.0.0.1","accountPort":)" + std::to_string(port_) + "}"; }
  size_t requests() {
    std::lock_guard lock(mutex_);
    return bodies_.size();
  }

 private:
  httplib::Server server_;
  std::vector<std::string> script_;
  std::vector<std::string> bodies_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  int port_ = 0;
  std::thread thread_;
};

struct AccountService : ShellTest {
  // Frames in real time, so that the service can answer between them.
  bool waitFor(const std::function<bool()>& done, double seconds = 5) {
    // The limit is wall-clock time, however much game time the steps cover.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      d().step();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  TitleLoadingLayer* title() { return dynamic_cast<TitleLoadingLayer*>(app().getRunningLayer().get()); }
  void tapMiddleButton() {
    d().stepSeconds(1.2);  // the box has popped in
    d().tap({640, 272});
  }
};

TEST_F(AccountService, AcceptedOverHttpAndTheTokenIsNeverLogged) {
  Service service({"<html>", R"({"command":10007,"data":{"ret":0}})"});
  start({.settingsJson = service.settings()});
  ASSERT_TRUE(waitFor([&] { return title() && title()->IsInit(); }, 20)) << "logged in against the service";
  EXPECT_EQ(service.requests(), 2u) << "after the rubbish had timed out";
  const std::string token = app().bridge().guestToken();
  // An empty token would be found at position 0 of every line and fail the loop for the wrong
  // reason.
  ASSERT_FALSE(token.empty());
  for (const auto& line : logLines) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(AccountService, BusyAnswerRestartsTheGameFromItsBox) {
  Service service({R"({"command":10007,"state":2})", R"({"command":10007,"data":{"ret":0}})"});
  start({.settingsJson = service.settings()});
  ASSERT_TRUE(waitFor([&] { return !sceneChildrenAt(kNetBoxZ).empty(); }));
  EXPECT_TRUE(d().seesText("请重新登录！"));
  EXPECT_FALSE(title()->IsInit());
  GameScene* before = app().getRunningScene();
  tapMiddleButton();
  EXPECT_NE(app().getRunningScene(), before) << "a new title screen";
  // The restart made a new title screen, so title() is asked again on each try.
  ASSERT_TRUE(waitFor([&] { return title() && title()->IsInit(); }));
  EXPECT_EQ(service.requests(), 2u);
}

TEST_F(AccountService, AccountErrorEndsTheApplicationFromItsBox) {
  Service service({R"({"command":10007,"state":3})"});
  start({.settingsJson = service.settings()});
  ASSERT_TRUE(waitFor([&] { return !sceneChildrenAt(kNetBoxZ).empty(); }));
  EXPECT_TRUE(d().seesText("账号异常！"));
  tapMiddleButton();
  EXPECT_TRUE(d().app().isQuitting());
}

TEST_F(AccountService, ASilentServiceTimesOutAndTheLoginStartsAgain) {
  Service service({"silent", R"({"command":10007,"data":{"ret":0}})"});
  start({.settingsJson = service.settings()});
  // Real time is needed only until the request has arrived; the timeout after it is reached by
  // stepping frames.
  ASSERT_TRUE(waitFor([&] { return service.requests() == 1; }));
  ASSERT_EQ(sceneChildrenAt(kWaitOverlayZ).size(), 1u);
  ASSERT_TRUE(stepUntil([&] { return d().seesText(NetManager::kBusyText); }, 16));
  EXPECT_TRUE(sceneChildrenAt(kWaitOverlayZ).empty());
  EXPECT_TRUE(d().seesText(TitleLoadingLayer::kRefusedText)) << "the title screen heard of it";
  ASSERT_TRUE(waitFor([&] { return title()->IsInit(); })) << "and logged in again";
  EXPECT_EQ(service.requests(), 2u);
}

}  // namespace
}  // namespace game::test
