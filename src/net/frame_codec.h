#pragma once
// The stream transport's framing: each message is a 4-byte length in network byte order followed
// by that many bytes of JSON text. The reader cuts received bytes back into whole messages.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

inline constexpr size_t kMaxFrameBytes = 1 << 20;

std::string encodeFrame(std::string_view message);

class FrameReader {
 public:
  void feed(std::string_view bytes);
  // The next whole message, or nothing while it is incomplete or the stream is broken.
  std::optional<std::string> next();
  // A frame announced more than kMaxFrameBytes: nothing more is read from this stream.
  bool broken() const { return broken_; }

 private:
  std::string buffer_;
  size_t read_ = 0;
  bool broken_ = false;
};

}  // namespace game
