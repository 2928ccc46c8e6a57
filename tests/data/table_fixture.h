#pragma once
// A resource folder of a few static tables written by the test, and the file system over it.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/files.h"

namespace game::test {

class TableFolder {
 public:
  explicit TableFolder(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
        files_((std::filesystem::remove_all(root_), std::filesystem::create_directories(root_ / "res" / "fileData"),
                root_),
               root_ / "save") {
    files_.addSearchPath("res/");
  }
  ~TableFolder() { std::filesystem::remove_all(root_); }

  void write(const std::string& fileName, const std::string& json) const {
    std::ofstream(root_ / "res" / "fileData" / fileName, std::ios::binary) << json;
  }
  const eng::FileSystem& files() const { return files_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  eng::FileSystem files_;
};

}  // namespace game::test
