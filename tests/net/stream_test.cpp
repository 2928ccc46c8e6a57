/*
 * Tests the streaming side from the bytes upwards: the length-prefixed frames, the manager over
 * TCP, the WebSocket frames and the WebSocket client. In the connection tests a loopback server
 * holds its side of the conversation on its own thread with blocking calls, while the test thread
 * steps the director until the client has reported what is expected. What the server notes down is
 * read without a lock, after something it sent later has arrived.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loopback_server.h"
#include "net/envelope.h"
#include "net/frame_codec.h"
#include "net/net_manager.h"
#include "net/socket.h"
#include "net/web_socket.h"
#include "net/web_socket_frame.h"
#include "net_test_support.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;

// Runs frames until `done` or a second of real time.
template <class F>
void stepUntil(eng::Director& d, F done) {
  // The condition is tested first, so no frame runs if it already holds. Running out of time is
  // not reported here; the caller's own checks show it.
  auto start = std::chrono::steady_clock::now();
  while (!done() && std::chrono::steady_clock::now() - start < 1s) {
    d.step();
    std::this_thread::sleep_for(1ms);
  }
}

TEST(FrameCodec, CutsBytesBackIntoMessagesHoweverTheyArrive) {
  std::string stream = encodeFrame(R"({"a":1})") + encodeFrame("") + encodeFrame("中文");
  // A frame is a four-byte length, high byte first, and then the payload: {"a":1} is 7 bytes. The
  // explicit size of 4 keeps the zero bytes, which would otherwise end the string.
  EXPECT_EQ(stream.substr(0, 4), std::string("\0\0\0\x07", 4));
  FrameReader r;
  std::vector<std::string> got;
  for (char c : stream) {  // one byte at a time
    // The empty message is complete with its fourth byte and must come out as a message with no
    // text, distinct from having no message yet.
    r.feed(std::string_view(&c, 1));
    while (auto m = r.next()) got.push_back(*m);
  }
  EXPECT_EQ(got, (std::vector<std::string>{R"({"a":1})", "", "中文"}));

  FrameReader huge;
  // Announces 2,147,483,647 bytes. The reader must refuse on the length alone; next() also gives
  // nothing for an unfinished frame, so broken() is what tells the two apart.
  huge.feed(std::string("\x7f\xff\xff\xff", 4));
  EXPECT_FALSE(huge.next());
  EXPECT_TRUE(huge.broken());
}

TEST(StreamTransport, RequestsAndRepliesTravelFramedOverTcp) {
  std::string seen;
  LoopbackServer server([&](LoopbackServer& s) {
    std::string len = s.read(4);
    // The casts keep bytes above 0x7f from turning negative where char is signed. The bytes 0, 0,
    // 0, 7 give 7.
    uint32_t n = (uint8_t(len[0]) << 24) | (uint8_t(len[1]) << 16) | (uint8_t(len[2]) << 8) | uint8_t(len[3]);
    seen = s.read(n);
    // Two replies, the second split over two writes.
    std::string two = encodeFrame(R"({"command":10007,"data":{"ret":0}})") + encodeFrame(R"({"command":20003})");
    // Ten bytes are the first frame's length and six bytes of its payload. The remainder arrives
    // 20 ms later together with the whole second frame, so the client has to join one and separate
    // the other.
    s.write(two.substr(0, 10));
    std::this_thread::sleep_for(20ms);
    s.write(two.substr(10));
    // Returning would close the connection, and the test still expects to find it connected.
    s.readUntil("never");  // until the client goes
  });
  eng::Director director;
  FakeNetHost host;
  int handled = 0;
  ResponseMap responses;
  responses[10007] = [&](const Value&) { ++handled; };
  responses[20003] = [&](const Value&) { ++handled; };
  // No HTTP transport is given, as these requests go over the stream.
  NetManager net(director.scheduler(), host, nullptr, std::move(responses));
  net.setSessionId("907");
  net.connect("127.0.0.1", server.port());
  net.request(commands::CheckLogin_BaseInfo, {}, RequestType::requestCommon, MessageNetType::Tcp);
  stepUntil(director, [&] { return handled == 2; });
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(net.streamState(), NetType::Connected);
  // The server filled this in before it sent the replies that were waited for above.
  auto envelope = Envelope::fromJson(seen);
  ASSERT_TRUE(envelope) << seen;
  EXPECT_FALSE(envelope->sessionId) << "the session id goes over the stream only after a reconnect";
  // Ends the server's blocking read, without which its destructor could not join the thread.
  net.disConnect();
}

TEST(StreamTransport, ALostConnectionTellsThePlayer) {
  LoopbackServer server([](LoopbackServer& s) { s.hangUp(); });
  eng::Director director;
  FakeNetHost host;
  NetManager net(director.scheduler(), host, nullptr, {});
  net.connect("127.0.0.1", server.port());
  stepUntil(director, [&] { return !host.toasts.empty(); });
  ASSERT_EQ(host.toasts.size(), 1u);
  EXPECT_EQ(host.toasts[0], "网络异常，请重试！");
  EXPECT_EQ(host.reconnects, 1);
  EXPECT_EQ(net.streamState(), NetType::Closeed);

  // A refused address fails the same way, and reconnecting stops after six tries.
  NetManager refused(director.scheduler(), host, nullptr, {});
  refused.connect("not-an-address", 1);
  // The failure is reported inside connect itself, with no frame run. The host is shared with the
  // first manager, hence two toasts in total.
  EXPECT_EQ(host.toasts.size(), 2u);
  for (int i = 0; i < 10; ++i) refused.reConnect();
  // Ten calls, but each toast stands for a real try: 2 + 6 = 8, and the four calls past the bound
  // do nothing visible.
  EXPECT_EQ(host.toasts.size(), 2u + NetManager::kMaxReconnects);
}

TEST(WebSocketFrame, HandshakeAnswerAndFrames) {
  // The example of the protocol's own definition.
  EXPECT_EQ(webSocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  // The sizes sit on either side of the changes in how a length is written: up to 125 it fits the
  // second header byte, from 126 it takes two more bytes, and above 65535 eight.
  for (size_t n : {0u, 5u, 125u, 126u, 70000u}) {
    std::string payload(n, 'q');
    WsFrameReader r;
    // The last argument is the masking key; the reader has to undo the mask for the payload to
    // match.
    r.feed(encodeWsFrame(WsOpcode::Binary, payload, 0x11223344u));
    auto f = r.next();
    ASSERT_TRUE(f) << n;
    EXPECT_EQ(f->opcode, WsOpcode::Binary);
    EXPECT_EQ(f->payload, payload);
  }
  WsFrameReader bad;
  bad.feed(std::string("\x83\x00", 2));  // opcode 3 is reserved
  EXPECT_FALSE(bad.next());
  EXPECT_TRUE(bad.broken());
}

TEST(WebSockets, TalksToALoopbackServer) {
  std::vector<std::string> serverGot;
  LoopbackServer server([&](LoopbackServer& s) {
    std::string request = s.readUntil("\r\n\r\n");
    size_t at = request.find("Sec-WebSocket-Key: ");
    // 19 is the length of "Sec-WebSocket-Key: "; the key runs from there to the end of its line.
    std::string key = request.substr(at + 19, request.find("\r\n", at) - at - 19);
    s.write(
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: " +
        webSocketAccept(key) + "\r\n\r\n");
    WsFrameReader r;
    // Reads byte by byte until three frames are in, however the client's bytes were split. An
    // empty read means the client has gone.
    for (int got = 0; got < 3;) {
      std::string bytes = s.read(1);
      if (bytes.empty()) return;
      r.feed(bytes);
      while (auto f = r.next()) {
        serverGot.push_back(f->payload);
        ++got;
      }
    }
    // Frames from a server carry no mask, hence the nullopt. The client must answer the ping by
    // itself without reporting it as a message.
    s.write(encodeWsFrame(WsOpcode::Ping, "p", std::nullopt));
    // The false marks the first piece as unfinished, so the two frames must arrive as one message,
    // "hello".
    s.write(encodeWsFrame(WsOpcode::Text, "he", std::nullopt, false) +
            encodeWsFrame(WsOpcode::Continuation, "llo", std::nullopt));
    s.write(encodeWsFrame(WsOpcode::Binary, std::string("\0\1", 2), std::nullopt));
    // The pong, then the close.
    r.feed(s.read(2 + 4 + 1));
    // The seven bytes read are a two-byte header, the four-byte mask and the one byte echoed from
    // the ping.
    auto pong = r.next();
    if (pong && pong->opcode == WsOpcode::Pong) serverGot.push_back("pong:" + pong->payload);
    s.write(encodeWsFrame(WsOpcode::Close, "", std::nullopt));
    // The client's answering close: header and mask without a payload, 2 + 4 = 6 bytes.
    s.read(6);
  });
  eng::Director director;
  std::vector<std::string> events;
  WebSockets ws(
      director.scheduler(),
      {.onOpen = [&] { events.push_back("open"); },
       .onMessage = [&](const std::string& m, bool binary) { events.push_back((binary ? "bin:" : "text:") + m); },
       .onClose = [&] { events.push_back("close"); },
       .onError = [&] { events.push_back("error"); }});
  ASSERT_TRUE(ws.connect("ws://127.0.0.1:" + std::to_string(server.port()) + "/chat"));
  // The handshake has to be complete before the messages below are sent.
  stepUntil(director, [&] { return ws.isOpen(); });
  ws.sendText("hi");
  ws.sendBinaryText("bt");
  const uint8_t bytes[] = {1, 2, 3};
  ws.sendBytes(bytes);
  stepUntil(director, [&] { return !events.empty() && events.back() == "close"; });
  // The length of 6 is given because the message contains a zero byte.
  EXPECT_EQ(events, (std::vector<std::string>{"open", "text:hello", std::string("bin:\0\1", 6), "close"}));
  EXPECT_EQ(serverGot, (std::vector<std::string>{"hi", "bt", "\1\2\3", "pong:p"}));

  WebSockets wrong(director.scheduler(), {.onError = [&] { events.push_back("error"); }});
  // A wrong scheme is refused on the spot: false is returned and onError has already run, without
  // a frame.
  EXPECT_FALSE(wrong.connect("http://127.0.0.1:1/"));
  EXPECT_EQ(events.back(), "error");
}

TEST(WebSockets, AMessageContinuedPastTheBoundIsAnError) {
  LoopbackServer server([&](LoopbackServer& s) {
    std::string request = s.readUntil("\r\n\r\n");
    size_t at = request.find("Sec-WebSocket-Key: ");
    std::string key = request.substr(at + 19, request.find("\r\n", at) - at - 19);
    s.write(
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: " +
        webSocketAccept(key) + "\r\n\r\n");
    // Each piece is within the bound of a frame; together they are not.
    const std::string piece(WsFrameReader::kMaxPayload / 2 + 1, 'x');
    // Two pieces of half the bound plus one add up to more than the bound, so the client must add
    // up the joined message as well as check each frame. Otherwise a peer could make it grow
    // without end.
    s.write(encodeWsFrame(WsOpcode::Text, piece, std::nullopt, false));
    s.write(encodeWsFrame(WsOpcode::Continuation, piece, std::nullopt, false));
    s.write(encodeWsFrame(WsOpcode::Continuation, "end", std::nullopt));
    s.read(1);  // until the client hangs up
  });
  eng::Director director;
  std::vector<std::string> events;
  WebSockets ws(
      director.scheduler(),
      {.onOpen = [&] { events.push_back("open"); },
       .onMessage = [&](const std::string& m, bool) { events.push_back("message:" + std::to_string(m.size())); },
       .onClose = [&] { events.push_back("close"); },
       .onError = [&] { events.push_back("error"); }});
  ASSERT_TRUE(ws.connect("ws://127.0.0.1:" + std::to_string(server.port()) + "/"));
  stepUntil(director, [&] { return events.size() >= 2; });
  // The error stands alone: no message with the part already received, and no close after it.
  EXPECT_EQ(events, (std::vector<std::string>{"open", "error"}));
  EXPECT_FALSE(ws.isOpen());
}

}  // namespace
}  // namespace game::test
