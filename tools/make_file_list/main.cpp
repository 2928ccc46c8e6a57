// MakeFileList: writes "flist.txt", the list of a resource folder's directories and files.
//
//   make_file_list SEARCH_PATH [FOLDER] [--out DIR]
//
// The root is SEARCH_PATH followed directly by FOLDER ("res" when absent); the list goes to DIR
// (the current directory when absent). A missing root or a failed write exits with 1.

#include <iostream>
#include <string>

#include "engine/platform/files.h"
#include "file_list.h"

int main(int argc, char** argv) {
  std::string searchPath, folder = "res", outDir = ".";
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (positional == 0) {
      searchPath = arg;
      ++positional;
    } else if (positional == 1) {
      folder = arg;
      ++positional;
    } else {
      std::cerr << "usage: make_file_list SEARCH_PATH [FOLDER] [--out DIR]\n";
      return 2;
    }
  }
  if (searchPath.empty()) {
    std::cerr << "usage: make_file_list SEARCH_PATH [FOLDER] [--out DIR]\n";
    return 2;
  }
  std::cout << "MakeFileList star\n";
  const std::filesystem::path root = searchPath + folder;
  auto list = filelist::walk(root);
  if (!list) {
    std::cerr << "MakeFileList: " << root.string() << ": not a readable folder\n";
    return 1;
  }
  const std::filesystem::path out = std::filesystem::path(outDir) / "flist.txt";
  if (!eng::writeFileAtomic(out, filelist::listText(*list))) {
    std::cerr << "MakeFileList: " << out.string() << ": could not be written\n";
    return 1;
  }
  std::cout << "MakeFileList end\n";
  return 0;
}
