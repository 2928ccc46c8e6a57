/*
 * Takes a connection through its states on a timer: connect() queues the HTTP upgrade request, and
 * poll() moves the socket and passes its bytes to readHandshake() until the answer is accepted,
 * then to the frame reader, from which readFrames() joins pieces into messages. Sending works only
 * in Open; Closing still delivers what arrives. fail() and closed() set Closed before calling
 * their handler, so the handler finds the connection ended.
 */
#include "net/web_socket.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace game {
namespace {

struct WsUrl {
  std::string address;
  int port = 80;
  std::string path = "/";
};

// Takes the path off first, then the address, then the port: after the scheme, [::1]:9000/play
// gives /play, ::1 and 9000. A missing port or path leaves 80 or /.
std::optional<WsUrl> parseWsUrl(std::string_view url) {
  constexpr std::string_view scheme = "ws://";
  if (!url.starts_with(scheme)) return std::nullopt;
  url.remove_prefix(scheme.size());
  WsUrl out;
  size_t slash = url.find('/');
  if (slash != std::string_view::npos) {
    out.path = std::string(url.substr(slash));
    url = url.substr(0, slash);
  }
  std::string_view host = url;
  if (host.starts_with('[')) {  // [::1]:port
    size_t close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    out.address = std::string(host.substr(1, close - 1));
    host.remove_prefix(close + 1);
  } else {
    size_t colon = host.rfind(':');
    out.address = std::string(host.substr(0, colon));
    host = colon == std::string_view::npos ? std::string_view{} : host.substr(colon);
  }
  if (host.starts_with(':')) {
    std::string_view digits = host.substr(1);
    int port = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // from_chars stops at the first character that is no digit, so the end is compared too;
    // otherwise 80x would pass as 80.
    if (ec != std::errc() || end != digits.data() + digits.size() || port <= 0 || port > 65535) return std::nullopt;
    out.port = port;
  } else if (!host.empty()) {
    return std::nullopt;
  }
  return out;
}

// Keeps the length, so positions found in the lowered text also fit the original; readHandshake()
// relies on that. tolower is undefined for most negative values, hence the unsigned char.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

WebSockets::WebSockets(eng::Scheduler& scheduler, Handlers handlers)
    : handlers_(std::move(handlers)), maskSource_(std::random_device{}()) {
  timer_ = scheduler.scheduleGlobal([this](double) { poll(); }, 0);
}

WebSockets::~WebSockets() = default;

bool WebSockets::connect(std::string_view url) {
  auto parsed = parseWsUrl(url);
  if (!parsed || !socket_.connect(parsed->address, parsed->port)) {
    fail();
    return false;
  }
  // 16 random bytes give a 24-character key, kept in key_ because the server's answer is checked
  // against it.
  std::array<uint8_t, 16> nonce;
  for (auto& b : nonce) b = static_cast<uint8_t>(maskSource_());
  key_ = base64Encode(nonce);
  // Only an IPv6 address holds a colon; it needs its brackets back in the Host header.
  std::string host = parsed->address.find(':') != std::string::npos ? "[" + parsed->address + "]" : parsed->address;
  // The socket may still be connecting; the text waits in its queue until poll() finds it
  // connected.
  socket_.send("GET " + parsed->path + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(parsed->port) +
               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key_ +
               "\r\nSec-WebSocket-Version: 13\r\n\r\n");
  state_ = State::Handshake;
  handshake_.clear();
  reader_ = {};
  partial_.clear();
  return true;
}

void WebSockets::sendText(std::string_view text) { send(WsOpcode::Text, text); }
void WebSockets::sendBinaryText(std::string_view text) { send(WsOpcode::Binary, text); }
void WebSockets::sendBytes(std::span<const uint8_t> bytes) {
  send(WsOpcode::Binary, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void WebSockets::send(WsOpcode opcode, std::string_view payload) {
  if (state_ != State::Open) return;
  socket_.send(encodeWsFrame(opcode, payload, static_cast<uint32_t>(maskSource_())));
}

void WebSockets::close() {
  if (state_ != State::Open) return;
  socket_.send(encodeWsFrame(WsOpcode::Close, {}, static_cast<uint32_t>(maskSource_())));
  state_ = State::Closing;
}

void WebSockets::poll() {
  if (state_ == State::Idle || state_ == State::Closed) return;
  bool alive = socket_.poll();
  std::string bytes = socket_.takeReceived();
  if (state_ == State::Handshake) {
    handshake_ += bytes;
    bytes.clear();
    if (!readHandshake()) {
      // readHandshake() may have failed by itself; the state test keeps onError from being called
      // twice.
      if (!alive && state_ == State::Handshake) fail();
      return;
    }
  } else {
    reader_.feed(bytes);
  }
  // Comes before the test of alive, so messages that arrived with the hang-up are delivered before
  // onClose. It also runs right after the handshake, for frames that came with the answer.
  if (state_ == State::Open || state_ == State::Closing) readFrames();
  if (!alive && state_ != State::Closed) {
    if (socket_.status() == SocketStatus::SocketStatus_Error) {
      fail();
    } else {
      closed();
    }
  }
}

// True once the answer to the opening handshake has been read and accepted.
bool WebSockets::readHandshake() {
  size_t end = handshake_.find("\r\n\r\n");
  if (end == std::string::npos) {
    if (handshake_.size() > 16384) fail();
    return false;
  }
  std::string head = lower(handshake_.substr(0, end));
  bool switching = head.starts_with("http/1.1 101");
  std::string accept;
  size_t at = head.find("\r\nsec-websocket-accept:");
  if (at != std::string::npos) {
    // 23 is the length of the searched text, line break and colon included.
    size_t from = at + 23;
    size_t to = head.find("\r\n", from);
    // The header's value is case-sensitive: take it from the text as received.
    accept = handshake_.substr(from, (to == std::string::npos ? end : to) - from);
    accept.erase(0, accept.find_first_not_of(' '));
    accept.erase(accept.find_last_not_of(' ') + 1);
  }
  if (!switching || accept != webSocketAccept(key_)) {
    fail();
    return false;
  }
  // Skips the blank line's 4 bytes; whatever follows already belongs to the first frames.
  reader_.feed(std::string_view(handshake_).substr(end + 4));
  handshake_.clear();
  state_ = State::Open;
  if (handlers_.onOpen) handlers_.onOpen();
  return true;
}

void WebSockets::readFrames() {
  while (auto f = reader_.next()) {
    switch (f->opcode) {
      case WsOpcode::Ping:
        socket_.send(encodeWsFrame(WsOpcode::Pong, f->payload, static_cast<uint32_t>(maskSource_())));
        break;
      case WsOpcode::Pong:
        break;
      case WsOpcode::Close:
        if (state_ == State::Open)
          socket_.send(encodeWsFrame(WsOpcode::Close, {}, static_cast<uint32_t>(maskSource_())));
        // Pushes the close frame out now, since closed() drops whatever the socket still has
        // queued.
        socket_.poll();
        closed();
        return;
      case WsOpcode::Continuation:
        // A message in many pieces is held to the bound of one frame.
        if (partial_.size() + f->payload.size() > WsFrameReader::kMaxPayload) {
          fail();
          return;
        }
        partial_ += f->payload;
        break;
      default:
        // Continuation pieces leave this opcode alone: text "Hel" without fin, then a continuation
        // "lo" with fin, gives "Hello" as text.
        partialOpcode_ = f->opcode;
        partial_ = std::move(f->payload);
        break;
    }
    // Control frames may come between the pieces and carry fin themselves; the opcode test keeps a
    // ping from ending a half-built message.
    if (f->fin &&
        (f->opcode == WsOpcode::Text || f->opcode == WsOpcode::Binary || f->opcode == WsOpcode::Continuation)) {
      std::string message = std::exchange(partial_, {});
      if (handlers_.onMessage) handlers_.onMessage(message, partialOpcode_ == WsOpcode::Binary);
      if (state_ == State::Closed) return;  // a handler closed it
    }
  }
  if (reader_.broken()) fail();
}

void WebSockets::fail() {
  socket_.close();
  state_ = State::Closed;
  if (handlers_.onError) handlers_.onError();
}

void WebSockets::closed() {
  socket_.close();
  state_ = State::Closed;
  if (handlers_.onClose) handlers_.onClose();
}

}  // namespace game
