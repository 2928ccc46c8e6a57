// Writes the save file over and over for the test that kills it midway: it loads the save in the
// folder it is given, then saves generation n + 1, n + 2, ... and prints each generation once its
// save has returned. Exit code 3: the save it found did not load.

#include <cstdio>
#include <string>

#include "abuse/save_generation.h"
#include "data/save_file.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  game::SaveFile file(std::filesystem::path(argv[1]) / "data.dat", {});
  game::GameData table;
  if (file.load(table) == game::SaveFile::LoadResult::Damaged) return 3;
  auto generation = abuse::generationOf(table);
  if (!generation) return 3;
  for (int64_t n = *generation + 1;; ++n) {
    abuse::fillGeneration(table, n);
    if (!file.save(table)) return 4;
    std::printf("%lld\n", static_cast<long long>(n));
    std::fflush(stdout);
  }
}
