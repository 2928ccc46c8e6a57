/*
 * Keeps two byte queues around one non-blocking descriptor: send() only fills out_, while poll()
 * finishes the connect, writes out_ and reads into in_. A descriptor of -1 means no connection.
 * After poll() returns false, status() tells an orderly end (Closed) from a failure (Error), and
 * takeReceived() still gives what came before.
 */
#include "net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace game {

Socket::~Socket() { close(); }

bool Socket::connect(const std::string& address, int port) {
  close();
  sockaddr_storage addr{};
  socklen_t len = 0;
  // Both views share the storage, and the family field lies at the same place in each, so
  // ss_family below holds whichever was set.
  auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
  if (port <= 0 || port > 65535) {
    status_ = SocketStatus::SocketStatus_Error;
    return false;
  }
  if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    len = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    len = sizeof(sockaddr_in6);
  } else {
    status_ = SocketStatus::SocketStatus_Error;
    return false;
  }
  fd_ = ::socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    status_ = SocketStatus::SocketStatus_Error;
    return false;
  }
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0) {
    status_ = SocketStatus::SocketStatus_Connected;
  } else if (errno == EINPROGRESS) {
    status_ = SocketStatus::SocketStatus_Connecting;
  } else {
    fail();
    return false;
  }
  return true;
}

void Socket::send(std::string_view bytes) { out_.append(bytes); }

bool Socket::poll() {
  if (fd_ < 0) return false;
  if (status_ == SocketStatus::SocketStatus_Connecting) {
    pollfd p{.fd = fd_, .events = POLLOUT, .revents = 0};
    // No wait: 0 means the connect is still under way. Writable only says that it ended; SO_ERROR
    // tells whether it succeeded.
    if (::poll(&p, 1, 0) <= 0) return true;
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
      fail();
      return false;
    }
    status_ = SocketStatus::SocketStatus_Connected;
  }
  while (!out_.empty()) {
    // MSG_NOSIGNAL turns a write to a dropped connection into an error instead of a SIGPIPE, which
    // by default ends the process. The system may take less than offered: of 10000 bytes, 4000
    // taken leave 6000 queued.
    ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      out_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      break;
    } else {
      fail();
      return false;
    }
  }
  char buf[16384];
  for (;;) {
    // A result of 0 means the peer has finished sending; an interrupted call is left to the next
    // poll.
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      in_.append(buf, static_cast<size_t>(n));
    } else if (n == 0) {
      ::close(fd_);
      fd_ = -1;
      status_ = SocketStatus::SocketStatus_Closed;
      return false;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
      break;
    } else {
      fail();
      return false;
    }
  }
  return true;
}

std::string Socket::takeReceived() { return std::exchange(in_, {}); }

void Socket::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    status_ = SocketStatus::SocketStatus_Closed;
  }
  // Bytes not yet sent must not go out on a later connection.
  out_.clear();
}

void Socket::fail() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  status_ = SocketStatus::SocketStatus_Error;
}

}  // namespace game
