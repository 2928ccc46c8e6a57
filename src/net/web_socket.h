#pragma once
// A WebSocket client over the non-blocking socket: text, binary-text and byte-array messages, and
// the events "open", "message", "close" and "error" passed on to its handlers. It moves on every
// logic step by itself and never blocks a frame.

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/scheduler.h"
#include "net/socket.h"
#include "net/web_socket_frame.h"

namespace game {

class WebSockets {
 public:
  struct Handlers {
    std::function<void()> onOpen;
    // A whole message; `binary` for binary-text and byte-array messages.
    std::function<void(const std::string& data, bool binary)> onMessage;
    std::function<void()> onClose;
    std::function<void()> onError;
  };

  WebSockets(eng::Scheduler& scheduler, Handlers handlers);
  ~WebSockets();
  WebSockets(const WebSockets&) = delete;
  WebSockets& operator=(const WebSockets&) = delete;

  // "ws://address:port/path" with a numeric address; false (and "error") when it cannot start.
  bool connect(std::string_view url);
  void sendText(std::string_view text);
  void sendBinaryText(std::string_view text);
  void sendBytes(std::span<const uint8_t> bytes);
  // Sends the close frame; "close" follows when the peer answers or drops the connection.
  void close();
  bool isOpen() const { return state_ == State::Open; }
  // Moves the connection on once; the client does this itself every step.
  void poll();

 private:
  enum class State { Idle, Handshake, Open, Closing, Closed };
  void send(WsOpcode opcode, std::string_view payload);
  bool readHandshake();
  void readFrames();
  void fail();
  void closed();

  Handlers handlers_;
  Socket socket_;
  State state_ = State::Idle;
  std::string key_;
  std::string handshake_;
  WsFrameReader reader_;
  std::string partial_;
  WsOpcode partialOpcode_ = WsOpcode::Text;
  std::mt19937 maskSource_;
  eng::TimerHandle timer_;
};

}  // namespace game
