// stagegen: writes the map-module library that the game loads (res/stages/FightMapData*.txt)
// from the editor's module table and the coin patterns, so that a shipped game reads the library
// as it is and derives nothing at start.
//
//   stagegen <GuanKaUserDefineModel.txt> <CoinTypeDefine.txt> <output folder>

#include <cstdio>
#include <filesystem>

#include "engine/platform/files.h"
#include "stage/map_library.h"
#include "stage/stage_files.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: stagegen <module table> <coin patterns> <output folder>\n");
    return 2;
  }
  game::ModuleTableFile table(argv[1]);
  game::CoinPatternFile coins(argv[2]);
  if (!table.load() || !coins.load() || table.isDamaged() || coins.isDamaged()) {
    std::fprintf(stderr, "stagegen: %s or %s could not be read\n", argv[1], argv[2]);
    return 1;
  }
  game::MapLibrary library;
  library.convertAll(table.content(), coins.content());
  const auto texts = library.texts();
  const std::filesystem::path out = argv[3];
  std::filesystem::create_directories(out);
  for (size_t k = 0; k < texts.size(); ++k) {
    const std::filesystem::path path = out / game::MapLibrary::kFileNames[k];
    if (!eng::writeFileAtomic(path, texts[k])) {
      std::fprintf(stderr, "stagegen: %s could not be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
