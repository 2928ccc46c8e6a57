#pragma once
// Finds the folder that holds the game's built resources (its res/ folder), so that the game runs
// from the build tree, from an installed prefix, or from wherever RUNNER_ROOT points.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace eng {

struct ResourceRootError {
  std::string message;  // one line
};

// In this order: $RUNNER_ROOT (which must hold res/); the binary's own folder when res/ lies beside
// it (the build tree); <binary folder>/../share/runner (an installed prefix).
std::variant<std::filesystem::path, ResourceRootError> findResourceRoot(const std::string& runnerRootEnv,
                                                                        const std::filesystem::path& binaryDir);

// The folder of the running executable.
std::filesystem::path executableDir();

}  // namespace eng
