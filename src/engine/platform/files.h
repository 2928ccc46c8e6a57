#pragma once
// Reading the game's files through search paths, and writing files so that a crash or a full disk
// never leaves a half-written one behind.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/current.h"

namespace eng {

class FileSystem : public Current<FileSystem> {
 public:
  // `resourceRoot` holds the built resources (res/); `writableDir` the player's data.
  FileSystem(std::filesystem::path resourceRoot, std::filesystem::path writableDir);

  // Relative search paths are taken under the resource root; absolute ones as they stand.
  void addSearchPath(std::string_view path, bool front = false);
  const std::vector<std::filesystem::path>& searchPaths() const { return searchPaths_; }
  // The first existing file for `name` along the search paths; an absolute name is used as it is.
  // "../" that would climb out of a search path is refused.
  std::optional<std::filesystem::path> fullPath(std::string_view name) const;
  bool exists(std::string_view name) const { return fullPath(name).has_value(); }
  // The whole file, or nothing (logged once as missing).
  std::optional<std::string> readFile(std::string_view name) const;
  std::optional<std::vector<uint8_t>> readBinary(std::string_view name) const;

  const std::filesystem::path& resourceRoot() const { return resourceRoot_; }
  const std::filesystem::path& writableDir() const { return writableDir_; }
  // Files below a folder, relative to it, sorted.
  static std::vector<std::string> listFiles(const std::filesystem::path& dir, bool recursive);

 private:
  std::filesystem::path resourceRoot_;
  std::filesystem::path writableDir_;
  std::vector<std::filesystem::path> searchPaths_;
};

// Writes `bytes` to a temporary file beside `path`, flushes it to disk, and renames it over `path`.
// On any failure the old file is untouched and false is returned.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// The same without logging: what went wrong, or nothing when the file was written.
std::optional<std::string> tryWriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The whole file at `path`, or nothing when it cannot be opened or read (a folder in its place, an
// I/O error); logs nothing and never throws.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);
// A whole regular file of at most `maxBytes`, or why it cannot be had. A FIFO, a device or a
// folder is refused without waiting on it, and nothing past the limit is read.
struct BoundedFile {
  std::optional<std::string> bytes;
  std::string problem;  // when there are no bytes: "is not a regular file", and so on
};
BoundedFile readRegularFile(const std::filesystem::path& path, size_t maxBytes);
// Removes the temporary files that writers of `path` left behind when they were killed mid-write.
void removeLeftoverTemporaries(const std::filesystem::path& path);

}  // namespace eng
