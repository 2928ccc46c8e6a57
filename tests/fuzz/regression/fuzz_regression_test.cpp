#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {
namespace {

// Every input kept from the fuzzing runs, replayed through its reader: a crash, a sanitizer report
// or a failed check ends the test program and names the file.
TEST(FuzzRegression, KeptInputsReadWithoutHarm) {
  const std::filesystem::path root = RUNNER_FUZZ_CASES;
  for (const Target& target : targets()) {
    const std::filesystem::path dir = root / target.name;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir << " holds no inputs";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      SCOPED_TRACE(entry.path().string());
      std::fprintf(stderr, "%s\n", entry.path().c_str());
      target.run(bytes);
      ++replayed;
    }
    EXPECT_GT(replayed, 0) << dir << " holds no inputs";
  }
}

}  // namespace
}  // namespace fuzz
