#pragma once
// The resource file list "flist.txt": every directory and file below a resource folder, with
// each file's size and, for PNG pictures, a digest of its content.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace filelist {

struct FileEntry {
  std::string name;  // relative to the root, "/" between the parts
  std::string code;  // PNG only; empty for other files
  uintmax_t size = 0;
};

struct FileList {
  std::vector<std::string> dirPaths;
  std::vector<FileEntry> fileInfoList;
};

// The walk, depth first, each directory's entries in name order; nothing for a root that is not a
// directory. Links to directories are not followed.
std::optional<FileList> walk(const std::filesystem::path& root);

// The MD5, in hexadecimal, of the text that writes each byte as two upper-case hex digits.
std::string pngCode(const std::string& bytes);

// The list as the text of "flist.txt".
std::string listText(const FileList& list);

}  // namespace filelist
