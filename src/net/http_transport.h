#pragma once
// Carries request bodies to the account service and collects the reply texts, never blocking the
// frame. Only completed transfers with status 200 yield a text; everything else is dropped.

#include <string>
#include <vector>

namespace game {

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Posts `body` as it stands to `url`.
  virtual void send(std::string body, std::string url) = 0;
  // The reply texts received since the last call, in the order they arrived.
  virtual std::vector<std::string> takeReceived() = 0;
};

}  // namespace game
