#pragma once
// Runs a piece of a test in a child process with a time bound, for faults that hang, exhaust
// memory or crash: the test sees how the child ended instead of hanging or dying with it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

struct ChildEnd {
  bool timedOut = false;  // killed at the time bound
  int exitCode = -1;      // when it exited
  int signal = 0;         // when a signal ended it
  std::string err;        // what it wrote on stderr
};

// `body` runs in a forked child, its result the exit code. Its address space may grow by at most
// `memoryBytes` (0: unbounded; not under the address sanitizer), and it is killed once `limit` has
// passed.
inline ChildEnd runInChild(const std::function<int()>& body, std::chrono::milliseconds limit, size_t memoryBytes = 0) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::dup2(fds[1], STDERR_FILENO);
#if defined(__SANITIZE_ADDRESS__)  // the address sanitizer's shadow memory needs the whole space
    (void)memoryBytes;
#else
    if (memoryBytes) {
      // On top of the data the process already has (the heap, the GL driver's).
      size_t dataKb = 0;
      if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
          if (std::sscanf(line, "VmData: %zu kB", &dataKb) == 1) break;
        std::fclose(status);
      }
      const rlim_t most = dataKb * 1024 + memoryBytes;
      rlimit lim{most, most};
      ::setrlimit(RLIMIT_DATA, &lim);
    }
#endif
    int code = 0;
    try {
      code = body();
    } catch (...) {
      // As in a program of its own: an escaping exception ends it (and must not run on into the
      // rest of the test program in this child).
      std::fputs("the child ended by an exception\n", stderr);
      std::abort();
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(fds[1]);
  ChildEnd end;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  bool reaped = false;
  while (!reaped) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 10) > 0) {
      char chunk[4096];
      const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
      if (n > 0) end.err.append(chunk, static_cast<size_t>(n));
    }
    reaped = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!reaped && std::chrono::steady_clock::now() > deadline) {
      end.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      reaped = true;
    }
  }
  char chunk[4096];
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) end.err.append(chunk, static_cast<size_t>(n));
  ::close(fds[0]);
  if (!end.timedOut && WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (!end.timedOut && WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

}  // namespace testing_support
