#include "file_list.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "engine/platform/md5.h"

namespace filelist {
namespace fs = std::filesystem;
namespace {

bool skipped(const std::string& name) {
  return name == "." || name == ".." || name == ".DS_Store" || name == "flist" || name == "launcher.zip";
}

bool isPng(const std::string& relative) {
  const size_t dot = relative.rfind('.');
  return dot != std::string::npos && relative.substr(dot + 1) == "png";
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool walkInto(const fs::path& dir, const std::string& prefix, FileList& out) {
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) entries.push_back(*it);
  if (error) {
    std::cerr << dir.string() << ": " << error.message() << "\n";
    return false;
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (skipped(name)) continue;
    const std::string relative = prefix.empty() ? name : prefix + "/" + name;
    if (entry.is_symlink(error) && entry.is_directory(error)) {
      std::cerr << entry.path().string() << ": a link to a directory, not followed\n";
      continue;
    }
    if (entry.is_directory(error)) {
      out.dirPaths.push_back(relative);
      if (!walkInto(entry.path(), relative, out)) return false;
      continue;
    }
    FileEntry file{.name = relative, .size = entry.file_size(error)};
    if (error) {
      std::cerr << entry.path().string() << ": " << error.message() << "\n";
      return false;
    }
    if (isPng(relative)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      if (!in) {
        std::cerr << entry.path().string() << ": unreadable\n";
        return false;
      }
      file.code = pngCode(bytes.str());
    }
    out.fileInfoList.push_back(std::move(file));
  }
  return true;
}

}  // namespace

std::string pngCode(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return eng::md5Hex(text);
}

std::optional<FileList> walk(const fs::path& root) {
  std::error_code error;
  if (!fs::is_directory(root, error)) return std::nullopt;
  FileList list;
  if (!walkInto(root, "", list)) return std::nullopt;
  return list;
}

std::string listText(const FileList& list) {
  std::string text = "local flist = {\n\tappVersion = 1,\n\tversion = \"1.0.2\",\n\tdirPaths = {\n";
  for (const std::string& d : list.dirPaths) text += "\t\t{name = " + quoted(d) + "},\n";
  text += "\t},\n\tfileInfoList = {\n";
  for (const FileEntry& f : list.fileInfoList)
    text +=
        "\t\t{name = " + quoted(f.name) + ", code = " + quoted(f.code) + ", size = " + std::to_string(f.size) + "},\n";
  text += "\t},\n}\n\nreturn flist";
  return text;
}

}  // namespace filelist
