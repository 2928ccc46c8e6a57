#include "engine/platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// A name made lexically plain, or nothing when it would climb above the folder it is taken in.
std::optional<fs::path> containedName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  fs::path plain = fs::path(name).lexically_normal();
  if (plain.empty() || plain == ".") return std::nullopt;
  if (*plain.begin() == "..") return std::nullopt;
  return plain;
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

enum class ReadFault { None, Open, Read };

// The stream is read through `read`, which reports a failure (a folder in the file's place, an I/O
// error) as a state; reading through a buffer iterator throws on the same failures.
template <class Bytes>
std::optional<Bytes> readAll(const fs::path& path, ReadFault& fault) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fault = ReadFault::Open;
    return std::nullopt;
  }
  Bytes bytes;
  char chunk[1 << 16];
  while (true) {
    in.read(chunk, sizeof chunk);
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (!in) break;
  }
  if (in.bad()) {
    fault = ReadFault::Read;
    return std::nullopt;
  }
  fault = ReadFault::None;
  return bytes;
}

template <class Bytes>
std::optional<Bytes> readWhole(const FileSystem& files, std::string_view name) {
  auto path = files.fullPath(name);
  if (!path) {
    logMissingFile(name);
    return std::nullopt;
  }
  ReadFault fault = ReadFault::None;
  auto bytes = readAll<Bytes>(*path, fault);
  if (fault == ReadFault::Open) logError(std::string("cannot open ").append(path->string()));
  if (fault == ReadFault::Read) logError(std::string("cannot read ").append(path->string()));
  return bytes;
}

std::string errnoText(const char* what, const fs::path& p) {
  return std::string(what).append(" ").append(p.string()).append(": ").append(std::strerror(errno));
}

// Owns a POSIX file descriptor so that every early return closes it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports whether the close succeeded (it can report a late write error).
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

fs::path temporaryBeside(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

}  // namespace

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
  ReadFault fault = ReadFault::None;
  return readAll<std::string>(path, fault);
}

BoundedFile readRegularFile(const fs::path& path, size_t maxBytes) {
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid()) return {.problem = std::string("cannot be read: ") + std::strerror(errno)};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return {.problem = std::string("cannot be read: ") + std::strerror(errno)};
  if (!S_ISREG(st.st_mode)) return {.problem = "is not a regular file"};
  const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) return {.problem = tooLarge};
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char chunk[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {.problem = std::string("cannot be read: ") + std::strerror(errno)};
    if (n == 0) break;
    // The file may have grown since it was measured.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) return {.problem = tooLarge};
    bytes.append(chunk, static_cast<size_t>(n));
  }
  return {.bytes = std::move(bytes)};
}

FileSystem::FileSystem(fs::path resourceRoot, fs::path writableDir)
    : resourceRoot_(std::move(resourceRoot)), writableDir_(std::move(writableDir)) {}

void FileSystem::addSearchPath(std::string_view path, bool front) {
  fs::path p(path);
  fs::path full = (p.is_absolute() ? p : resourceRoot_ / p).lexically_normal();
  // "res/" and "res" are the same folder.
  if (!full.has_filename() && full.has_parent_path() && full != full.root_path()) full = full.parent_path();
  auto found = std::find(searchPaths_.begin(), searchPaths_.end(), full);
  if (found != searchPaths_.end()) {
    if (!front) return;
    searchPaths_.erase(found);
  }
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), std::move(full));
  } else {
    searchPaths_.push_back(std::move(full));
  }
}

std::optional<fs::path> FileSystem::fullPath(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  fs::path asked(name);
  if (asked.is_absolute()) {
    if (isFile(asked)) return asked;
    return std::nullopt;
  }
  auto plain = containedName(name);
  if (!plain) return std::nullopt;
  for (const auto& dir : searchPaths_) {
    fs::path candidate = dir / *plain;
    if (isFile(candidate)) return candidate;
  }
  // A name that already starts with a search folder ("res/pic/...") is found under the root itself.
  fs::path candidate = resourceRoot_ / *plain;
  if (isFile(candidate)) return candidate;
  return std::nullopt;
}

std::optional<std::string> FileSystem::readFile(std::string_view name) const {
  return readWhole<std::string>(*this, name);
}

std::optional<std::vector<uint8_t>> FileSystem::readBinary(std::string_view name) const {
  return readWhole<std::vector<uint8_t>>(*this, name);
}

std::vector<std::string> FileSystem::listFiles(const fs::path& dir, bool recursive) {
  std::vector<std::string> names;
  std::error_code ec;
  auto collect = [&](const fs::directory_entry& entry) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError)) names.push_back(entry.path().lexically_relative(dir).generic_string());
  };
  if (recursive) {
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) collect(*it);
  } else {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) collect(*it);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> tryWriteFileAtomic(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty()) return std::string("cannot write to a folder name: ").append(path.string());
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const fs::path temp = temporaryBeside(path);

  Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!file.valid()) return errnoText("cannot create", temp);
  std::optional<std::string> problem;
  if (!writeAll(file.get(), bytes)) problem = errnoText("cannot write", temp);
  // The data must be on disk before the rename makes it the file; otherwise a crash can leave an empty one.
  if (!problem && ::fsync(file.get()) != 0) problem = errnoText("cannot flush", temp);
  if (!file.close() && !problem) problem = errnoText("cannot close", temp);
  if (!problem && ::rename(temp.c_str(), path.c_str()) != 0) problem = errnoText("cannot replace", path);
  if (problem) {
    ::unlink(temp.c_str());
    return problem;
  }

  // The rename itself lives in the folder; without this a crash may bring the old file back.
  Descriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid() || ::fsync(folder.get()) != 0) logWarning(errnoText("cannot flush folder", dir));
  return std::nullopt;
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes) {
  auto problem = tryWriteFileAtomic(path, bytes);
  if (problem) logError(*problem);
  return !problem;
}

void removeLeftoverTemporaries(const fs::path& path) {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string prefix = "." + path.filename().string() + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // The writer's process id follows the prefix; a writer still running may be using its file.
    const std::string rest = name.substr(prefix.size());
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    std::error_code removed;
    fs::remove(it->path(), removed);
  }
}

}  // namespace eng
