/*
 * Answers a login check inside send() itself: the body is parsed, a reply with ret 0 is built and
 * its text queued, and the next takeReceived() hands the queue over and empties it.
 */
#include "net/guest_http.h"

#include <utility>

#include "net/envelope.h"
#include "net/json_value.h"
#include "net/net_types.h"

namespace game {

void GuestHttp::send(std::string body, std::string /*url*/) {
  auto request = Envelope::fromJson(body);
  if (!request || request->command != commands::CheckLogin_BaseInfo) return;
  ValueTable data;
  data.set("ret", Value(0));
  ValueTable reply;
  reply.set("command", Value(request->command + 1));
  reply.set("data", Value(std::move(data)));
  received_.push_back(jsonFromValue(Value(std::move(reply))));
}

std::vector<std::string> GuestHttp::takeReceived() { return std::exchange(received_, {}); }

}  // namespace game
