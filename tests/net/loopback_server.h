#pragma once
// A one-connection TCP server on loopback for the stream tests: it accepts one client on its own
// thread and runs the test's conversation with it over blocking calls.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

namespace game::test {

class LoopbackServer {
 public:
  using Conversation = std::function<void(LoopbackServer&)>;

  explicit LoopbackServer(Conversation talk) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 1);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this, talk = std::move(talk)] {
      client_ = ::accept(listen_, nullptr, nullptr);
      if (client_ >= 0) talk(*this);
      if (client_ >= 0) ::close(client_);
    });
  }
  ~LoopbackServer() {
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    thread_.join();
  }
  int port() const { return port_; }

  // Exactly n bytes, or what came before the peer closed.
  std::string read(size_t n) {
    std::string out;
    char buf[4096];
    while (out.size() < n) {
      ssize_t got = ::recv(client_, buf, std::min(sizeof buf, n - out.size()), 0);
      if (got <= 0) break;
      out.append(buf, static_cast<size_t>(got));
    }
    return out;
  }
  // Up to and including `end`.
  std::string readUntil(const std::string& end) {
    std::string out;
    while (out.find(end) == std::string::npos) {
      std::string c = read(1);
      if (c.empty()) break;
      out += c;
    }
    return out;
  }
  void write(const std::string& bytes) { ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void hangUp() {
    ::close(client_);
    client_ = -1;
  }

 private:
  int listen_ = -1;
  int client_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace game::test
