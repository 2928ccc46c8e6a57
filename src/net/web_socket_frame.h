#pragma once
// WebSocket framing: the opening handshake's key and answer, and frames with their opcodes, as a
// client writes them (masked) and reads them (masked or not).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

enum class WsOpcode : uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

// The Sec-WebSocket-Accept answer for a Sec-WebSocket-Key.
std::string webSocketAccept(std::string_view key);
std::string base64Encode(std::span<const uint8_t> bytes);

// One frame. A client masks with `mask`; a server frame has none.
std::string encodeWsFrame(WsOpcode opcode, std::string_view payload, std::optional<uint32_t> mask, bool fin = true);

struct WsFrame {
  bool fin = true;
  WsOpcode opcode = WsOpcode::Text;
  std::string payload;
};

class WsFrameReader {
 public:
  static constexpr size_t kMaxPayload = 1 << 20;

  void feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole frame, unmasked; nothing while incomplete or once broken.
  std::optional<WsFrame> next();
  // An unknown opcode or a frame above kMaxPayload.
  bool broken() const { return broken_; }

 private:
  std::string buffer_;
  bool broken_ = false;
};

}  // namespace game
