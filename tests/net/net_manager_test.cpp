/*
 * Drives the manager without a network: a scripted transport records what is sent and hands over
 * the replies a test has queued. Most cases call the poll by hand, so waiting is counted in polls
 * and no time has to pass. The fixture's handler and fake host collect the results. Two later
 * cases differ: one lets the scheduler run the poll, the other uses the guest transport, which
 * answers by itself.
 */
#include "net/net_manager.h"

#include <gtest/gtest.h>

#include "net/envelope.h"
#include "net/guest_http.h"
#include "net/json_value.h"
#include "net_test_support.h"

namespace game::test {
namespace {

// The reply to a command carries the command's number plus one: this one is 10006 and its reply
// 10007.
constexpr int64_t kLogin = commands::CheckLogin_BaseInfo;

// The quote in the token is escaped twice on its way out, once in the payload's text and again
// when that text becomes a string inside the envelope.
ValueTable loginPayload() {
  ValueTable p;
  p.set("userId", Value("u1"));
  p.set("token", Value("secret\"token"));
  return p;
}

// The manager is declared last and so destroyed first; its transport holds pointers to sent and
// replies, and its handler writes to loginReplies.
struct NetManagerTest : ::testing::Test {
  eng::Director director;
  FakeNetHost host;
  std::vector<ScriptedHttp::Sent> sent;
  std::vector<std::string> replies;
  std::vector<Value> loginReplies;
  std::unique_ptr<NetManager> net;

  // Also called by hand in ReplyStates to put a new manager in place of the old one. It leaves the
  // recorded lists as they are.
  void SetUp() override {
    ResponseMap responses;
    responses[kLogin + 1] = [this](const Value& data) { loginReplies.push_back(data); };
    // The last argument is the address for requests that name none.
    net = std::make_unique<NetManager>(director.scheduler(), host, std::make_unique<ScriptedHttp>(&sent, &replies),
                                       std::move(responses), "http://127.0.0.1:1/");
  }
  // Polls directly. InitHttp is not called in SetUp, so no scheduled poll adds to the count.
  void polls(int n) {
    for (int i = 0; i < n; ++i) net->upHttpDate();
  }
};

TEST_F(NetManagerTest, EnvelopeCarriesThePayloadAsTextTheCounterAndTheSession) {
  net->setSessionId("907");
  net->request(kLogin, loginPayload(), RequestType::requestCommon, MessageNetType::Http, "http://h:81/p");
  net->request(kLogin, loginPayload());
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].url, "http://h:81/p");
  EXPECT_EQ(sent[1].url, "http://127.0.0.1:1/");
  auto first = Envelope::fromJson(sent[0].body);
  auto second = Envelope::fromJson(sent[1].body);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->command, kLogin);
  EXPECT_EQ(first->msgId, 1);
  EXPECT_EQ(second->msgId, 2);
  EXPECT_EQ(first->sessionId, "907");
  // The data field is text that holds JSON, so it takes a second parse to reach the token.
  auto payload = valueFromJson(first->data);
  ASSERT_TRUE(payload && payload->table());
  EXPECT_EQ(*payload->table()->get("token")->text(), "secret\"token");
  // One overlay for both: the second request found it standing.
  EXPECT_EQ(host.overlaysShown, 1);
}

TEST_F(NetManagerTest, SilentRequestShowsNothingAndArmsNothingButItsReplyIsHandled) {
  net->request(kLogin, loginPayload(), RequestType::requestUnloading);
  EXPECT_EQ(host.overlaysShown, 0);
  EXPECT_FALSE(net->isTimeOutArmed());
  replies.push_back(R"({"command":10007,"data":{"ret":0}})");
  // The reply finds its handler by command number, although no wait was started for it.
  polls(1);
  ASSERT_EQ(loginReplies.size(), 1u);
  EXPECT_EQ(loginReplies[0].table()->get("ret")->integer(), 0);
}

TEST_F(NetManagerTest, EveryTimeOutTellsThePlayerAndGoesBackToTheScreen) {
  // The first two time-outs in a row give one message, later ones the other, so the manager has to
  // keep its count across requests.
  std::vector<std::string> expected = {"网络繁忙！", "网络繁忙！", "网络异常，请重试！", "网络异常，请重试！"};
  for (size_t i = 0; i < expected.size(); ++i) {
    net->request(kLogin, loginPayload());
    ASSERT_EQ(host.overlays(), 1u);
    // The wait ends on poll 31, not 30. At two polls a second that is 15.5 s.
    polls(30);
    EXPECT_EQ(host.overlays(), 1u) << "still waiting after 30 polls";
    polls(1);
    EXPECT_EQ(host.overlays(), 0u);
    ASSERT_EQ(host.toasts.size(), i + 1);
    EXPECT_EQ(host.toasts.back(), expected[i]);
    // Once per time-out, whatever its kind: the login starts over instead of waiting for good.
    EXPECT_EQ(host.reconnects, static_cast<int>(i + 1));
  }
  EXPECT_EQ(net->timeOuts(), 4);
}

TEST_F(NetManagerTest, OnlyTheMatchingReplyEndsTheWait) {
  net->request(kLogin, loginPayload());
  // Three strays in one poll: another command, an object without a command, and the request's own
  // number, 10006, where only 10007 is the answer.
  replies = {R"({"command":10003})", R"({"data":{}})", R"({"command":10006})"};
  polls(1);
  EXPECT_EQ(host.overlays(), 1u);
  EXPECT_TRUE(net->isTimeOutArmed()) << "a stray reply must not leave the overlay up without a time-out";
  replies = {R"({"command":10007,"data":{"ret":0}})"};
  polls(1);
  EXPECT_EQ(host.overlays(), 0u);
  EXPECT_FALSE(net->isTimeOutArmed());
  EXPECT_FALSE(net->hasOpenRequest());
  EXPECT_EQ(loginReplies.size(), 1u);
}

TEST_F(NetManagerTest, ReplyStates) {
  struct Case {
    const char* reply;
    int handled, busy, account, reconnects;
  };
  const Case cases[] = {
      {R"({"command":10007,"state":0,"data":{"ret":0}})", 1, 0, 0, 0},
      {R"({"command":10007,"state":2})", 0, 1, 0, 0},
      {R"({"command":10007,"state":3})", 0, 0, 1, 0},
      // Any other state refuses the check: the login starts again instead of waiting for good.
      {R"({"command":10007,"state":1})", 0, 0, 0, 1},
      {R"({"command":10007,"state":7})", 0, 0, 0, 1},
      {R"({"command":10007,"state":"x"})", 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // Zeroed counts and a new manager for each row, so the expected numbers stand for that row and
    // are not running totals.
    host = FakeNetHost{};
    SetUp();
    net->request(kLogin, loginPayload());
    replies.push_back(c.reply);
    polls(1);
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(static_cast<int>(loginReplies.size()), c.handled);
    EXPECT_EQ(host.busyBoxes, c.busy);
    EXPECT_EQ(host.accountBoxes, c.account);
    EXPECT_EQ(host.reconnects, c.reconnects);
    EXPECT_EQ(host.overlays(), 0u);
    // SetUp does not empty this list, and the next row would count this row's replies too.
    loginReplies.clear();
  }
}

TEST_F(NetManagerTest, RepliesInOrderRubbishSkippedMissingDataIsEmpty) {
  std::vector<std::string> order;
  ResponseMap responses;
  // The handler uses table() without a check, so a reply with no data must still arrive as an
  // empty table.
  responses[10007] = [&](const Value& d) { order.push_back(d.table()->empty() ? "empty" : "full"); };
  responses[20009] = [&](const Value&) { order.push_back("other"); };
  net = std::make_unique<NetManager>(director.scheduler(), host, std::make_unique<ScriptedHttp>(&sent, &replies),
                                     std::move(responses));
  // Of these six, the first is not JSON, the third is not an object and the last has no handler.
  // The other three must be handled in the order they came, none held back by a bad neighbour.
  replies = {"not json",
             R"({"command":10007})",
             "[1,2]",
             R"({"command":20009,"data":{"a":1}})",
             R"({"command":10007,"data":{"ret":0}})",
             R"({"command":10003})"};
  polls(1);
  EXPECT_EQ(order, (std::vector<std::string>{"empty", "other", "full"}));
}

TEST_F(NetManagerTest, HandlerMayDropTheManager) {
  ResponseMap responses;
  responses[10007] = [&](const Value&) { net.reset(); };
  net = std::make_unique<NetManager>(director.scheduler(), host, std::make_unique<ScriptedHttp>(&sent, &replies),
                                     std::move(responses));
  // The second reply is still waiting when the first handler destroys the manager. The poll must
  // notice that and return without touching its own members again.
  replies = {R"({"command":10007})", R"({"command":10007})"};
  net->upHttpDate();
  EXPECT_EQ(net, nullptr);
}

TEST_F(NetManagerTest, PollRunsEveryHalfSecondAndStopsWithTheManager) {
  net->InitHttp();
  net->request(kLogin, loginPayload());
  // Polls come every 30 frames, so the 31st falls near frame 930. The limit of 940 leaves little
  // room, and the loop stops at the first toast.
  for (int i = 0; i < 60 * 15 + 40 && host.toasts.empty(); ++i) director.step();
  ASSERT_EQ(host.toasts.size(), 1u);
  EXPECT_NEAR(director.frameIndex() / 60.0, 15.5, 0.05);
  net.reset();
  for (int i = 0; i < 120; ++i) director.step();  // a poll left running would touch the dropped manager
}

TEST(GuestHttp, AcceptsTheLoginCheckThroughTheEnvelope) {
  eng::Director director;
  FakeNetHost host;
  std::vector<Value> got;
  ResponseMap responses;
  responses[10007] = [&](const Value& d) { got.push_back(d); };
  NetManager net(director.scheduler(), host, std::make_unique<GuestHttp>(), std::move(responses));
  net.request(kLogin, loginPayload());
  // The guest transport's answer is not delivered inside the request; it waits for the next poll,
  // as one from a server would.
  EXPECT_EQ(host.overlays(), 1u);
  net.upHttpDate();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].table()->get("ret")->integer(), 0);
  EXPECT_EQ(host.overlays(), 0u);
  // Nothing answers what it does not know.
  net.request(commands::Get_RankList, {});
  net.upHttpDate();
  // Still the one login reply: the ranking request got no answer.
  EXPECT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace game::test
