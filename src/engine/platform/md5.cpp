/*
 * Feeds bytes through an MD5 context, either in one update or in 64 KiB pieces read from a file;
 * both ways end in hexOf, so equal content gives equal text.
 */
#include "engine/platform/md5.h"

#include <md5.h>

#include <array>
#include <fstream>

namespace eng {
namespace {

std::string hexOf(const uint8_t (&digest)[MD5_DIGEST_LENGTH]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size_t{2} * MD5_DIGEST_LENGTH);
  for (uint8_t b : digest) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0xf]);
  }
  return hex;
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  return hexOf(digest);
}

std::optional<std::string> md5HexOfFile(const std::filesystem::path& path) {
  std::error_code ec;
  // Turns away folders and FIFOs before the open, which could wait on a FIFO; the error_code form
  // keeps a failed lookup from throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  MD5_CTX context;
  MD5Init(&context);
  std::array<char, size_t{64} * 1024> chunk;
  while (in) {
    in.read(chunk.data(), chunk.size());
    // The last read usually falls short, and gcount tells how many bytes did arrive: 100000 bytes
    // come as 65536, then 34464.
    MD5Update(&context, reinterpret_cast<const uint8_t*>(chunk.data()), static_cast<size_t>(in.gcount()));
  }
  // End of file sets failbit too, so only badbit tells a read error from a normal finish.
  if (in.bad()) return std::nullopt;
  uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  return hexOf(digest);
}

}  // namespace eng
