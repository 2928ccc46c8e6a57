/*
 * Runs POSTs side by side on one curl multi handle. send() builds a Transfer, adds its easy handle
 * and pumps once; a scheduler timer goes on pumping, and finish() takes each ended transfer out
 * and keeps its body only on success. takeReceived() hands the bodies over and empties the list,
 * in order of completion and not of sending.
 */
#include "net/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/base/log.h"

namespace game {

struct CurlHttp::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string reply;
  size_t maxBytes = 0;
  bool tooLarge = false;

  ~Transfer() {
    // The easy handle goes first, because it still refers to the header list, which curl does not
    // own.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<CurlHttp::Transfer*>(user);
  size_t n = size * count;
  // Tested before the append, so a reply of exactly maxBytes passes and one byte more ends it. The
  // flag tells finish() why the transfer failed.
  if (t->reply.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with an error
  }
  t->reply.append(data, n);
  return n;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttp::CurlHttp(eng::Scheduler& scheduler, CurlLimits limits) : limits_(limits) {
  initCurlOnce();
  multi_ = curl_multi_init();
  pumpTimer_ = scheduler.scheduleGlobal([this](double) { pump(); }, 0);
}

CurlHttp::~CurlHttp() {
  // Easy handles must leave the multi handle before they are freed, and the multi handle itself is
  // cleaned up last.
  for (auto& t : transfers_) curl_multi_remove_handle(multi_, t->easy);
  transfers_.clear();
  curl_multi_cleanup(multi_);
}

void CurlHttp::send(std::string body, std::string url) {
  auto t = std::make_unique<Transfer>();
  t->maxBytes = limits_.maxReplyBytes;
  t->easy = curl_easy_init();
  if (!t->easy) return;
  CURL* e = t->easy;
  t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
  // An empty Expect header stops curl from asking for a 100-continue and waiting for it before a
  // larger body.
  t->headers = curl_slist_append(t->headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.transferTimeoutMs);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  // The size must be set before this copy, or curl would measure the body as a C string. The copy
  // is needed because `body` ends with this call while the transfer goes on.
  curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.data());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(multi_, e) != CURLM_OK) return;
  transfers_.push_back(std::move(t));
  pump();
}

std::vector<std::string> CurlHttp::takeReceived() { return std::exchange(received_, {}); }

void CurlHttp::pump() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
    // finish() removes the handle, which invalidates m, so both values are read out as arguments
    // first.
    if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
  }
}

void CurlHttp::finish(void* easy, int result) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->easy == easy; });
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> t = std::move(*it);
  transfers_.erase(it);
  curl_multi_remove_handle(multi_, t->easy);
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  if (result == CURLE_OK && status == 200) {
    received_.push_back(std::move(t->reply));
  } else if (t->tooLarge) {
    eng::logWarning("account service: reply too large, dropped");
  } else if (result != CURLE_OK) {
    eng::logWarning(std::string("account service: ") + curl_easy_strerror(static_cast<CURLcode>(result)));
  } else {
    eng::logWarning("account service: status " + std::to_string(status));
  }
}

}  // namespace game
