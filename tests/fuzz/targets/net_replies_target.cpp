#include "fuzz/targets/fuzz_targets.h"
#include "net/envelope.h"
#include "net/frame_codec.h"
#include "net/json_value.h"
#include "net/web_socket_frame.h"

namespace fuzz {
namespace {

// The bytes fed in pieces whose lengths come from the input itself, as a stream delivers them.
template <class Reader>
void feedInPieces(Reader& reader, std::string_view bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t piece = 1 + static_cast<unsigned char>(bytes[at]) % 64;
    reader.feed(bytes.substr(at, piece));
    at += piece;
    while (reader.next()) {
    }
  }
}

}  // namespace

// A reply as JSON, and the byte streams of both stream transports. A reply's value writes as JSON
// that reads back to a value with the same JSON.
void netReplies(Input input) {
  if (input.empty()) return;
  const std::string_view text = asText(input.subspan(1));
  switch (input[0] % 3) {
    case 0: {
      (void)game::Reply::fromJson(text);
      (void)game::Envelope::fromJson(text);
      if (auto value = game::valueFromJson(text)) {
        const std::string json = game::jsonFromValue(*value);
        auto again = game::valueFromJson(json);
        check(again.has_value(), "written JSON does not read back");
        check(game::jsonFromValue(*again) == json, "written JSON reads back as another value");
      }
      break;
    }
    case 1: {
      game::FrameReader reader;
      feedInPieces(reader, text);
      break;
    }
    default: {
      game::WsFrameReader reader;
      feedInPieces(reader, text);
    }
  }
}

}  // namespace fuzz
