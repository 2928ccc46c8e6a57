#pragma once
// The account service played in process, for when no service host is set: it accepts every guest
// login check, answering through the same envelope and reply texts as the real service, so the
// game plays offline. Requests it does not know get no answer.

#include <string>
#include <vector>

#include "net/http_transport.h"

namespace game {

class GuestHttp final : public HttpTransport {
 public:
  void send(std::string body, std::string url) override;
  std::vector<std::string> takeReceived() override;

 private:
  std::vector<std::string> received_;
};

}  // namespace game
