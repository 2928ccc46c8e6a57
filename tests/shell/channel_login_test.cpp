/*
 * Feeds ChannelLogin the answers a phone's native side would give and checks which login results
 * come out, then checks what NativeBridge itself answers on each platform. In the fixture, begin()
 * starts a login and returns the handler for its answer; the answer takes effect on the next
 * director step. An answer starting with field 2 sends a check, whose body lands in bodies, and
 * checkLoginResponse then turns the reply into a result. A result of 1 is an accepted login, 0 a
 * failed one, and no value means to log in again.
 */
#include "shell/channel_login.h"

#include <gtest/gtest.h>

#include "data/reward_item.h"
#include "engine/scene/director.h"
#include "net/envelope.h"
#include "net/json_value.h"
#include "net/net_manager.h"

namespace game::test {
namespace {

// A host with no scene behind it: the overlay handle is empty and the other calls do nothing, so
// NetManager can run on a bare director.
struct QuietHost : NetHost {
  eng::Handle<eng::Node> showWaitOverlay() override { return {}; }
  void toast(std::string_view) override {}
  void reconnect() override {}
  void showBusyBox() override {}
  void showAccountBox() override {}
};

// Keeps each body instead of sending it and never delivers a reply, so tests pass replies to
// checkLoginResponse by hand. The vector is not owned and must outlive the transport.
struct Capture : HttpTransport {
  std::vector<std::string>* bodies;
  explicit Capture(std::vector<std::string>* b) : bodies(b) {}
  void send(std::string body, std::string) override { bodies->push_back(std::move(body)); }
  std::vector<std::string> takeReceived() override { return {}; }
};

// A login on a phone whose native answers the test gives by hand.
struct ChannelLoginTest : ::testing::Test {
  // The order of the members matters: the bridge, net and login take the director's scheduler, and
  // the transport points at bodies, so each is declared after what it uses and destroyed before
  // it.
  eng::Director director;
  eng::Random random{1};
  // The bridge of the desktop build answers nothing by itself.
  NativeBridge bridge{director.scheduler(), eng::PlatformName::Windows, random, {}};
  QuietHost host;
  std::vector<std::string> bodies;
  NetManager net{director.scheduler(), host, std::make_unique<Capture>(&bodies), {}};
  // The login takes the phone path while the bridge is a desktop one, which leaves the answers to
  // the test.
  ChannelLogin login{director.scheduler(), eng::PlatformName::Android, bridge, [this] { return &net; }};
  std::vector<std::optional<int>> results;

  // Both callbacks write to the same results, so a login that reported twice would show as two
  // entries.
  NativeBridge::Answer begin() {
    login.SDK_Login([this](std::optional<int> r) { results.push_back(r); });
    return login.answerHandler([this](std::optional<int> r) { results.push_back(r); });
  }
  // Reads the last body sent, so at least one must have been. The envelope's data is JSON text of
  // its own and is parsed a second time; the table is returned by value because the parsed value
  // ends with the statement.
  ValueTable sentPayload() {
    auto e = Envelope::fromJson(bodies.back());
    return *valueFromJson(e->data)->table();
  }
};

TEST_F(ChannelLoginTest, NativeAnswers) {
  auto answer = begin();
  answer("1");
  EXPECT_TRUE(results.empty()) << "\"1\" logs in again on the next frame";
  director.step();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::nullopt);

  results.clear();
  answer = begin();
  answer("0");
  answer("1");  // a second answer to the same login is ignored
  director.step();
  EXPECT_EQ(results, (std::vector<std::optional<int>>{0}));

  // Any other answer is a failed login instead of a wait for good.
  for (const char* odd : {"", "3-x", "12", "ok"}) {
    // The answer "12" shows that the whole field is compared, not just its first character, which
    // would make it a "1".
    results.clear();
    answer = begin();
    answer(odd);
    director.step();
    EXPECT_EQ(results, (std::vector<std::optional<int>>{0})) << '"' << odd << '"';
  }
}

TEST_F(ChannelLoginTest, GuestCredentialsGoToTheCheckWithDefaultsForWhatIsMissing) {
  // Splits into 2, u1, ch and two empty fields. Empty is not missing: the defaults come in below,
  // where "2-u2-ch-tk" has no fifth field and "2" has no second.
  begin()("2-u1-ch--");
  EXPECT_TRUE(bodies.empty()) << "the check goes out on the next frame";
  director.step();
  ASSERT_EQ(bodies.size(), 1u);
  ValueTable p = sentPayload();
  EXPECT_EQ(*p.get("userId")->text(), "u1");
  EXPECT_EQ(*p.get("channel")->text(), "ch");
  EXPECT_EQ(*p.get("token")->text(), "") << "an empty field is sent empty";
  EXPECT_EQ(*p.get("productCode")->text(), "");
  begin()("2-u2-ch-tk");
  director.step();
  EXPECT_EQ(*sentPayload().get("productCode")->text(), ChannelLogin::kPlaceholder);
  begin()("2");
  director.step();
  EXPECT_EQ(*sentPayload().get("userId")->text(), ChannelLogin::kNoUser);
}

TEST_F(ChannelLoginTest, ReplyDecides) {
  struct Case {
    const char* data;
    std::optional<int> result;
  };
  // Only the number 0 in ret accepts, giving result 1; the text "0" and a missing ret both fail.
  for (Case c : {Case{R"({"ret":0})", 1}, Case{R"({"ret":1})", 0}, Case{R"({"ret":"0"})", 0}, Case{"{}", 0}}) {
    results.clear();
    begin()("2-u-c-t-p");
    director.step();
    // The first reply uses up the pending check, so every round needs a new login that has got as
    // far as sending.
    ASSERT_TRUE(login.hasPendingCheck());
    login.checkLoginResponse(*valueFromJson(c.data));
    EXPECT_EQ(results, (std::vector<std::optional<int>>{c.result})) << c.data;
    login.checkLoginResponse(*valueFromJson(c.data));
    EXPECT_EQ(results.size(), 1u) << "without a pending check a reply does nothing";
  }
}

// What the stand-in for the native side answers, a frame later, and what the desktop build asks
// of it: nothing.
TEST(NativeBridge, PhonesAnswerAFrameLaterTheDesktopNothing) {
  struct Case {
    eng::PlatformName platform;
    bool soundAnswer, loginAnswer, logoutEnds;
  };
  for (Case c : {Case{eng::PlatformName::Android, true, true, true}, Case{eng::PlatformName::Ios, false, true, true},
                 Case{eng::PlatformName::Windows, false, false, false}}) {
    SCOPED_TRACE(std::string(eng::toString(c.platform)));
    eng::Director director;
    eng::Random random{7};
    int ends = 0;
    NativeBridge bridge{director.scheduler(), c.platform, random, [&] { ++ends; }};
    std::vector<std::string> sound, login;
    bridge.doSDKEvent(1, [&](const std::string& a) { sound.push_back(a); });
    bridge.Sdk_Login([&](const std::string& a) { login.push_back(a); });
    bridge.Sdk_Logout();
    EXPECT_TRUE(sound.empty() && login.empty() && ends == 0) << "nothing within the call";
    director.step();
    // A second step lets an answer given twice show up in the exact counts below.
    director.step();
    EXPECT_EQ(sound, c.soundAnswer ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    ASSERT_EQ(login.size(), c.loginAnswer ? 1u : 0u);
    if (c.loginAnswer) {
      auto fields = splitKeepingEmpty(login[0], '-');
      // The same five fields as in "2-u-c-t-p" above, where index 3 is the token.
      ASSERT_EQ(fields.size(), 5u) << login[0];
      EXPECT_EQ(fields[0], "2");
      EXPECT_EQ(fields[3], bridge.guestToken());
    }
    EXPECT_EQ(ends, c.logoutEnds ? 1 : 0);
  }
  // The desktop build's login is accepted before the call returns.
  eng::Director director;
  eng::Random random{1};
  NativeBridge bridge{director.scheduler(), eng::PlatformName::Windows, random, {}};
  // There is no net manager to send a check with, so the result 1 comes from the desktop path
  // alone.
  ChannelLogin login{director.scheduler(), eng::PlatformName::Windows, bridge, [] { return nullptr; }};
  std::vector<std::optional<int>> results;
  login.SDK_Login([&](std::optional<int> r) { results.push_back(r); });
  EXPECT_EQ(results, (std::vector<std::optional<int>>{1}));
}

}  // namespace
}  // namespace game::test
