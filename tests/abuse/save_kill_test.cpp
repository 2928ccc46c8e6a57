#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "abuse/save_generation.h"
#include "data/save_file.h"

namespace abuse {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;

// A fresh folder of the process's own, removed however the test ends.
struct ScratchDir {
  explicit ScratchDir(const std::string& prefix)
      : path(fs::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

struct Writer {
  pid_t pid = -1;
  int out = -1;  // the read end of its standard output
};

Writer startWriter(const fs::path& dir) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(RUNNER_SAVE_WRITER, RUNNER_SAVE_WRITER, dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  return {.pid = pid, .out = fds[0]};
}

// Everything the writer printed until it died; the last line is the last generation saved.
std::string readAll(int fd) {
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, size_t(n));
  return text;
}

// The last generation the writer printed; `loaded` when it printed none.
int64_t lastGeneration(const std::string& printed, int64_t loaded) {
  const size_t end = printed.find_last_not_of('\n');
  if (end == std::string::npos) return loaded;
  const size_t start = printed.rfind('\n', end);
  return std::stoll(printed.substr(start == std::string::npos ? 0 : start + 1, end + 1));
}

bool hasLeftover(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with(".data.dat.tmp-")) return true;
  return false;
}

// The save folder's events on temporary files: one appears as a write begins, and leaves by the
// rename that ends it.
class FolderWatch {
 public:
  explicit FolderWatch(const fs::path& dir) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0 && ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MOVED_FROM) < 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  bool valid() const { return fd_ >= 0; }

  // Waits for the next event of `mask`; false after 5 s without one.
  bool await(uint32_t mask) {
    while (true) {
      while (!pending_.empty()) {
        const uint32_t next = pending_.front();
        pending_.pop_front();
        if (next & mask) return true;
      }
      pollfd ready{.fd = fd_, .events = POLLIN};
      if (::poll(&ready, 1, 5000) != 1) return false;
      readEvents();
    }
  }
  void drain() {
    readEvents();
    pending_.clear();
  }

 private:
  void readEvents() {
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(fd_, events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && std::string_view(event->name).starts_with(".data.dat.tmp-"))
          pending_.push_back(event->mask);
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
  }

  int fd_;
  std::deque<uint32_t> pending_;
};

void stop(Writer& writer, FolderWatch& watch, int& status) {
  ::kill(writer.pid, SIGKILL);
  ::waitpid(writer.pid, &status, 0);
  watch.drain();
}

// How long a write takes here, from its temporary file's creation to its rename: the median of ten.
std::chrono::microseconds writeTime(const fs::path& dir, FolderWatch& watch) {
  Writer writer = startWriter(dir);
  std::vector<std::chrono::microseconds> times;
  for (int i = 0; i < 10; ++i) {
    if (!watch.await(IN_CREATE)) break;
    const auto begun = std::chrono::steady_clock::now();
    if (!watch.await(IN_MOVED_FROM)) break;
    times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun));
  }
  int status = 0;
  stop(writer, watch, status);
  readAll(writer.out);
  ::close(writer.out);
  if (times.empty()) return {};
  std::sort(times.begin(), times.end());
  return std::max(times[times.size() / 2], std::chrono::microseconds(20));
}

// A writer saving in a loop is killed at a random moment between the start of a write and half its
// length again after its end, which spans writing, flushing, renaming and the start of the next
// save: the file then always loads whole, as the last generation it reported or the one it was
// writing.
TEST(SaveUnderKill, TheFileIsAlwaysTheOldOrTheNewGeneration) {
  const ScratchDir scratch("runner-save-kill-");
  const fs::path& dir = scratch.path;
  FolderWatch watch(dir);
  ASSERT_TRUE(watch.valid());
  const auto write = writeTime(dir, watch);
  ASSERT_GT(write.count(), 0) << "the writer wrote nothing";
  game::GameData start;
  game::SaveFile(dir / "data.dat", {}).load(start);
  int64_t onDisk = generationOf(start).value_or(0);

  std::mt19937 rng(20261229);
  int midway = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    Writer writer = startWriter(dir);
    ASSERT_GT(writer.pid, 0);
    // Some writes are caught at their first, some at a later save.
    for (int saves = std::uniform_int_distribution<int>(1, 2)(rng); saves > 0; --saves)
      ASSERT_TRUE(watch.await(IN_CREATE)) << "the writer wrote nothing";
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, write.count() * 3 / 2)(rng)));
    int status = 0;
    stop(writer, watch, status);
    const std::string printed = readAll(writer.out);
    ::close(writer.out);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;

    const int64_t saved = lastGeneration(printed, onDisk);
    ASSERT_GE(saved, onDisk);
    if (hasLeftover(dir)) ++midway;
    game::GameData table;
    ASSERT_EQ(game::SaveFile(dir / "data.dat", {}).load(table), game::SaveFile::LoadResult::Loaded);
    const auto generation = generationOf(table);
    ASSERT_TRUE(generation.has_value()) << "the file mixes generations";
    ASSERT_TRUE(*generation == saved || *generation == saved + 1)
        << "the file holds generation " << *generation << ", the writer had saved " << saved;
    EXPECT_FALSE(hasLeftover(dir)) << "loading leaves the killed write's temporary file";
    onDisk = *generation;
  }
  // Many kills should land inside a write, or the test proves little.
  EXPECT_GT(midway, kKills / 4);
  std::printf("%d of %d kills landed inside a write (%lld us long); %lld generations saved\n", midway, kKills,
              static_cast<long long>(write.count()), static_cast<long long>(onDisk));
}

// Loading clears what killed writers left, and only that: a writer still running keeps its file.
TEST(SaveUnderKill, LoadingClearsOnlyTheFilesOfWritersThatAreGone) {
  const ScratchDir scratch("runner-save-leftovers-");
  const fs::path& dir = scratch.path;
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const fs::path dead = dir / (".data.dat.tmp-" + std::to_string(gone) + "-0");
  const fs::path live = dir / (".data.dat.tmp-" + std::to_string(::getpid()) + "-0");
  const fs::path other = dir / (".other.dat.tmp-" + std::to_string(gone) + "-0");
  for (const auto& p : {dead, live, other}) std::ofstream(p) << "half";
  game::GameData table;
  game::SaveFile(dir / "data.dat", {}).load(table);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace abuse
