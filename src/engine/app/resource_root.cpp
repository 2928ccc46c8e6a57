/*
 * Probes folders for a res/ directory and returns the first that has one, or a message naming what
 * was tried; a non-empty RUNNER_ROOT is decisive, so a wrong value fails rather than falling back.
 */
#include "engine/app/resource_root.h"

#include <system_error>

namespace eng {
namespace {

bool holdsResources(const std::filesystem::path& root) {
  // With the error code, a folder that cannot be examined counts as holding no resources instead
  // of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(root / "res", ec);
}

}  // namespace

std::variant<std::filesystem::path, ResourceRootError> findResourceRoot(const std::string& runnerRootEnv,
                                                                        const std::filesystem::path& binaryDir) {
  if (!runnerRootEnv.empty()) {
    std::filesystem::path root = runnerRootEnv;
    if (holdsResources(root)) return root;
    return ResourceRootError{"RUNNER_ROOT=" + runnerRootEnv + " holds no res/ folder"};
  }
  if (holdsResources(binaryDir)) return binaryDir;
  // Works on the text alone: /opt/g/bin gives /opt/g/share/runner.
  std::filesystem::path installed = (binaryDir / ".." / "share" / "runner").lexically_normal();
  if (holdsResources(installed)) return installed;
  return ResourceRootError{"the game's resources are missing: no res/ folder in " + binaryDir.string() + " or " +
                           installed.string() + " (set RUNNER_ROOT to the folder that holds res/)"};
}

std::filesystem::path executableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

}  // namespace eng
