/*
 * Packs byte strings into little-endian words, enciphers the words as one block and unpacks them
 * again. The byte-string functions wrap the word functions and add the length word that decoding
 * checks. Decryption undoes the encryption steps in exactly the reverse order through the same
 * mix, so the two loops must change together.
 */
#include "engine/platform/xxtea.h"

#include <vector>

namespace eng {
namespace {

constexpr uint32_t kDelta = 0x9e3779b9;

uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, uint32_t p, uint32_t e, const std::array<uint32_t, 4>& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

uint32_t loadWord(std::string_view bytes, size_t at) {
  uint32_t w = 0;
  // Bytes past the end count as zero, which pads short keys and the last data word: "abc" loads as
  // 0x00636261.
  for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
    w |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
  }
  return w;
}

std::vector<uint32_t> toWords(std::string_view bytes, size_t count) {
  std::vector<uint32_t> words(count, 0);
  for (size_t i = 0; i < count; ++i) words[i] = loadWord(bytes, 4 * i);
  return words;
}

std::string toBytes(const std::vector<uint32_t>& words, size_t length) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xff);
  return bytes;
}

}  // namespace

std::optional<XxteaKey> XxteaKey::fromText(std::string_view text) {
  if (text.size() > 16) return std::nullopt;
  return XxteaKey({loadWord(text, 0), loadWord(text, 4), loadWord(text, 8), loadWord(text, 12)});
}

void xxteaEncryptWords(std::span<uint32_t> v, const XxteaKey& key) {
  const size_t n = v.size();
  if (n < 2) return;
  const auto& k = key.words();
  // Short blocks get more rounds: 2 words give 6 + 26 = 32, while 53 or more give 6. Decryption
  // must compute the same number.
  uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  uint32_t sum = 0;
  uint32_t z = v[n - 1];
  while (rounds-- > 0) {
    sum += kDelta;
    const uint32_t e = (sum >> 2) & 3;
    for (size_t p = 0; p < n; ++p) {
      const uint32_t y = v[(p + 1) % n];
      // The last word's neighbour wraps round to v[0], already changed in this round; z carries
      // the word just written into the next step.
      z = v[p] += mix(y, z, sum, static_cast<uint32_t>(p), e, k);
    }
  }
}

void xxteaDecryptWords(std::span<uint32_t> v, const XxteaKey& key) {
  const size_t n = v.size();
  if (n < 2) return;
  const auto& k = key.words();
  uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  // Begins with the sum of the last encryption round, wrapped to 32 bits, and steps down to the
  // first.
  uint32_t sum = rounds * kDelta;
  uint32_t y = v[0];
  while (rounds-- > 0) {
    const uint32_t e = (sum >> 2) & 3;
    for (size_t p = n; p-- > 0;) {
      const uint32_t z = v[(p + n - 1) % n];
      y = v[p] -= mix(y, z, sum, static_cast<uint32_t>(p), e, k);
    }
    sum -= kDelta;
  }
}

std::string xxteaEncrypt(std::string_view plain, const XxteaKey& key) {
  const size_t dataWords = plain.empty() ? 1 : (plain.size() + 3) / 4;
  std::vector<uint32_t> words = toWords(plain, dataWords);
  words.push_back(static_cast<uint32_t>(plain.size()));
  xxteaEncryptWords(words, key);
  return toBytes(words, 4 * words.size());
}

std::optional<std::string> xxteaDecrypt(std::string_view cipher, const XxteaKey& key) {
  // Even an empty plain text makes one data word and the length word, hence at least 8 bytes.
  if (cipher.size() < 8 || cipher.size() % 4 != 0) return std::nullopt;
  std::vector<uint32_t> words = toWords(cipher, cipher.size() / 4);
  xxteaDecryptWords(words, key);
  const size_t length = words.back();
  const size_t dataWords = words.size() - 1;
  // The word count must be exactly what the length needs: length 5 takes two data words, so three
  // are refused although it would fit.
  const size_t expectedWords = length == 0 ? 1 : (length + 3) / 4;
  if (length > 4 * dataWords || expectedWords != dataWords) return std::nullopt;
  words.pop_back();
  // The padding was written as zeros; anything else means a wrong key or a damaged text.
  for (size_t i = length; i < 4 * dataWords; ++i) {
    if ((words[i / 4] >> (8 * (i % 4))) & 0xff) return std::nullopt;
  }
  return toBytes(words, length);
}

}  // namespace eng
