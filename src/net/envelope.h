#pragma once
// What goes on the wire: the request envelope, whose payload travels as JSON text inside the JSON
// object, and the reply the peer sends back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/value.h"

namespace game {

struct Envelope {
  int64_t command = 0;
  std::string data;  // the payload as JSON text
  int64_t msgId = 0;
  std::optional<std::string> sessionId;

  std::string toJson() const;
  // The envelope of a JSON text; nothing when it is not one (the in-process peer reads it back).
  static std::optional<Envelope> fromJson(std::string_view text);
};

// One reply: its command (the request's plus one), an optional state and its data.
struct Reply {
  // The state of a reply whose `state` is not a whole number.
  static constexpr int64_t kUnknownState = -1;

  std::optional<int64_t> command;
  std::optional<int64_t> state;
  Value data;  // a table, or nothing when the reply has none

  // Nothing when the text is not a JSON object.
  static std::optional<Reply> fromJson(std::string_view text);
};

}  // namespace game
