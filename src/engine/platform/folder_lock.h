#pragma once
// An exclusive lock on a folder, so that two processes never use one folder's files at once. The
// lock is an advisory lock on a file inside the folder; the system drops it when the process ends,
// however it ends, so a crash never leaves a lock behind.

#include <filesystem>
#include <string>

namespace eng {

class FolderLock {
 public:
  enum class State {
    Held,       // this process holds the lock
    Elsewhere,  // another process holds it
    Unlocked,   // no lock could be taken at all (a read-only folder, say); see problem()
  };

  // Tries once, without waiting.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // Why no lock could be taken (State::Unlocked).
  const std::string& problem() const { return problem_; }

  // The file inside the folder that carries the lock.
  static constexpr const char* kFileName = ".lock";

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
  std::string problem_;
};

}  // namespace eng
