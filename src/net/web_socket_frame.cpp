/*
 * Turns messages into WebSocket frames, cuts received bytes back into frames, and computes the key
 * check of the opening handshake. encodeWsFrame() and next() mirror each other: flags and opcode,
 * length, optional mask key, payload. next() erases buffered bytes only with a complete frame, so
 * an incomplete one is parsed again from its start at the next call; after a protocol error it
 * yields nothing more.
 */
#include "net/web_socket_frame.h"

#include <sha1.h>

#include <string>

namespace game {

std::string base64Encode(std::span<const uint8_t> bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(n >> s) & 63]);
  }
  // One or two bytes left over are padded to four characters: "M" gives TQ==, "Ma" gives TWE=.
  if (size_t rest = bytes.size() - i; rest > 0) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (rest == 2) n |= uint32_t(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string webSocketAccept(std::string_view key) {
  // The fixed text comes from the WebSocket standard; the server appends the same one, so equal
  // keys give equal results.
  std::string text = std::string(key) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  SHA1_CTX ctx;
  SHA1Init(&ctx);
  SHA1Update(&ctx, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  uint8_t digest[SHA1_DIGEST_LENGTH];
  SHA1Final(digest, &ctx);
  return base64Encode(digest);
}

std::string encodeWsFrame(WsOpcode opcode, std::string_view payload, std::optional<uint32_t> mask, bool fin) {
  std::string out;
  out.push_back(static_cast<char>((fin ? 0x80 : 0) | static_cast<uint8_t>(opcode)));
  const uint8_t maskBit = mask ? 0x80 : 0;
  const uint64_t n = payload.size();
  // The second byte holds lengths up to 125; 126 and 127 announce 2 or 8 length bytes. A masked
  // payload of 300 bytes gives 0xfe, 0x01, 0x2c.
  if (n < 126) {
    out.push_back(static_cast<char>(maskBit | n));
  } else if (n <= 0xffff) {
    out.push_back(static_cast<char>(maskBit | 126));
    for (int s = 8; s >= 0; s -= 8) out.push_back(static_cast<char>((n >> s) & 0xff));
  } else {
    out.push_back(static_cast<char>(maskBit | 127));
    for (int s = 56; s >= 0; s -= 8) out.push_back(static_cast<char>((n >> s) & 0xff));
  }
  uint8_t key[4] = {};
  if (mask) {
    // Highest byte first: 0x01020304 becomes 1, 2, 3, 4.
    for (int i = 0; i < 4; ++i) key[i] = static_cast<uint8_t>(*mask >> (24 - 8 * i));
    out.append(reinterpret_cast<const char*>(key), 4);
  }
  size_t start = out.size();
  out.append(payload);
  if (mask) {
    for (size_t i = 0; i < payload.size(); ++i) out[start + i] = static_cast<char>(out[start + i] ^ key[i % 4]);
  }
  return out;
}

std::optional<WsFrame> WsFrameReader::next() {
  if (broken_ || buffer_.size() < 2) return std::nullopt;
  // char may be signed; without the cast 0x81 could widen to a negative number.
  auto byte = [&](size_t i) { return static_cast<uint8_t>(buffer_[i]); };
  const uint8_t op = byte(0) & 0x0f;
  const bool known = op <= 2 || (op >= 8 && op <= 10);
  // 0x70 covers the three reserved bits, which only extensions use, and this client asks for none.
  if (!known || (byte(0) & 0x70) != 0) {
    broken_ = true;
    return std::nullopt;
  }
  const bool masked = byte(1) & 0x80;
  uint64_t n = byte(1) & 0x7f;
  size_t at = 2;
  if (n == 126 || n == 127) {
    size_t width = n == 126 ? 2 : 8;
    if (buffer_.size() < at + width) return std::nullopt;
    n = 0;
    for (size_t i = 0; i < width; ++i) n = (n << 8) | byte(at + i);
    at += width;
  }
  // Checked before waiting for the payload, so the reader does not wait for an oversized frame,
  // and a 64-bit length cannot wrap at + n below.
  if (n > kMaxPayload) {
    broken_ = true;
    return std::nullopt;
  }
  uint8_t key[4] = {};
  if (masked) {
    if (buffer_.size() < at + 4) return std::nullopt;
    for (int i = 0; i < 4; ++i) key[i] = byte(at + i);
    at += 4;
  }
  if (buffer_.size() < at + n) return std::nullopt;
  WsFrame f;
  f.fin = byte(0) & 0x80;
  f.opcode = static_cast<WsOpcode>(op);
  f.payload = buffer_.substr(at, n);
  if (masked) {
    for (size_t i = 0; i < f.payload.size(); ++i) f.payload[i] = static_cast<char>(f.payload[i] ^ key[i % 4]);
  }
  buffer_.erase(0, at + n);
  return f;
}

}  // namespace game
