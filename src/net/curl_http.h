#pragma once
// HTTP POSTs through libcurl's multi interface, driven a little every logic step so that no
// transfer ever blocks a frame. Replies are bounded in size and time; a transfer that fails, ends
// with another status than 200 or grows too large is dropped without a word, and what was sent is
// never logged (it carries the login token).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scheduler.h"
#include "net/http_transport.h"

namespace game {

struct CurlLimits {
  long connectTimeoutMs = 10'000;
  long transferTimeoutMs = 30'000;
  size_t maxReplyBytes = 1 << 20;
};

class CurlHttp final : public HttpTransport {
 public:
  explicit CurlHttp(eng::Scheduler& scheduler, CurlLimits limits = {});
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  void send(std::string body, std::string url) override;
  std::vector<std::string> takeReceived() override;

  // Moves the open transfers on without waiting; the transport does this itself every step.
  void pump();
  size_t transfersInFlight() const { return transfers_.size(); }

  struct Transfer;  // one open POST

 private:
  void finish(void* easy, int result);

  CurlLimits limits_;
  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::string> received_;
  eng::TimerHandle pumpTimer_;
};

}  // namespace game
