#pragma once
// A non-blocking TCP client socket to a numeric address, moved on by poll(): connecting, writing
// what is queued and reading what has come all happen without waiting, so no frame is blocked.

#include <cstdint>
#include <string>
#include <string_view>

#include "net/net_types.h"

namespace game {

class Socket {
 public:
  Socket() = default;
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  // Starts connecting to an IPv4 or IPv6 address given as digits (names are not looked up, which
  // could block); false, with the status Error, when it cannot even start.
  bool connect(const std::string& address, int port);
  // Queues bytes; they go out at the next polls.
  void send(std::string_view bytes);
  // Moves the connection on. Returns false once it is closed or has failed.
  bool poll();
  // The bytes received since the last call.
  std::string takeReceived();
  void close();
  SocketStatus status() const { return status_; }

 private:
  void fail();

  int fd_ = -1;
  SocketStatus status_ = SocketStatus::SocketStatus_Init;
  std::string out_;
  std::string in_;
};

}  // namespace game
