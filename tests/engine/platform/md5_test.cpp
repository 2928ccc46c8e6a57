/*
 * Compares md5Hex with known digests, then checks that hashing a file gives the same result as
 * hashing its bytes in memory, and no result where there is no file to read.
 */
#include "engine/platform/md5.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace eng {
namespace {

TEST(Md5, MatchesTheRfcVectors) {
  struct Case {
    std::string text;
    const char* digest;
  };
  const std::vector<Case> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(md5Hex(c.text), c.digest) << c.text;
}

TEST(Md5, DigestsAFileLargerThanOneReadAndNothingForAMissingOne) {
  auto path = std::filesystem::temp_directory_path() / ("md5-test-" + std::to_string(::getpid()));
  std::string content;
  // The pattern repeats every 251 bytes, which does not line up with power-of-two blocks, so a
  // block read twice or out of place would change the digest.
  for (int i = 0; i < 200'000; ++i) content.push_back(static_cast<char>(i % 251));
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // file is hashed.
  std::ofstream(path, std::ios::binary) << content;
  EXPECT_EQ(md5HexOfFile(path), md5Hex(content));
  std::filesystem::remove(path);
  EXPECT_FALSE(md5HexOfFile(path));
  // A folder exists but has no digest either.
  EXPECT_FALSE(md5HexOfFile(std::filesystem::temp_directory_path()));
}

}  // namespace
}  // namespace eng
