#include "net/frame_codec.h"

#include <cstdint>

namespace game {

std::string encodeFrame(std::string_view message) {
  const auto n = static_cast<uint32_t>(message.size());
  std::string out;
  out.reserve(4 + message.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((n >> shift) & 0xff));
  out.append(message);
  return out;
}

void FrameReader::feed(std::string_view bytes) {
  if (!broken_) buffer_.append(bytes);
}

std::optional<std::string> FrameReader::next() {
  if (broken_ || buffer_.size() - read_ < 4) return std::nullopt;
  uint32_t n = 0;
  for (size_t i = 0; i < 4; ++i) n = (n << 8) | static_cast<uint8_t>(buffer_[read_ + i]);
  if (n > kMaxFrameBytes) {
    broken_ = true;
    buffer_.clear();
    read_ = 0;
    return std::nullopt;
  }
  if (buffer_.size() - read_ - 4 < n) return std::nullopt;
  std::string message = buffer_.substr(read_ + 4, n);
  read_ += 4 + n;
  // Drop what was read once it is most of the buffer, so the buffer does not grow for ever.
  if (read_ * 2 >= buffer_.size()) {
    buffer_.erase(0, read_);
    read_ = 0;
  }
  return message;
}

}  // namespace game
