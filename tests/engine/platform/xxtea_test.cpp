/*
 * Tests the cipher at two levels: the word functions against known vectors, and the string
 * functions by round trips and by refusals. The hex helpers turn the vectors into little-endian
 * words for the first level. The string tests make their keys from text and expect an empty
 * result, not garbled bytes, when the key or the cipher text is wrong.
 */
#include "engine/platform/xxtea.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Packs hex digits into words with the first byte lowest: "01020408" becomes 0x08040201. The
// digits must come in multiples of eight, because the vector is sized in whole words while the
// loop stores each byte.
std::vector<uint32_t> wordsOfHex(std::string_view hex) {
  std::vector<uint32_t> words(hex.size() / 8, 0);
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    uint32_t byte = static_cast<uint32_t>(std::stoul(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    words[i / 4] |= byte << (8 * (i % 4));
  }
  return words;
}

// Needs at least 32 digits, since four words are read without a check.
XxteaKey keyOfHex(std::string_view hex) {
  auto w = wordsOfHex(hex);
  return XxteaKey({w[0], w[1], w[2], w[3]});
}

TEST(Xxtea, MatchesKnownVectors) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  const std::vector<Case> cases = {
      // Published vectors of the algorithm (bytes; words are little-endian).
      {"00000000000000000000000000000000", "0000000000000000", "ab043705808c5d57"},
      {"0102040810204080fffefcf8f0e0c080", "0000000000000000", "d1e78be2c746728a"},
      {"9e3779b99b9773e9b979379e6b695156", "ffffffffffffffff", "67ed0ea8e8973fc5"},
      {"0102040810204080fffefcf8f0e0c080", "fffefcf8f0e0c080", "8c3707c01c7fccc4"},
      // Longer blocks, worked out with the algorithm's published reference form.
      {"0102040810204080fffefcf8f0e0c080", "0102030405060708090a0b0c0d0e0f1011121314",
       "7c5dc40bc57d37511590d3a849c83b3dd743de02"},
  };
  // Both word functions work in place: block holds the cipher text after the first call and must
  // be the plain text again after the second.
  for (const auto& c : cases) {
    auto key = keyOfHex(c.key);
    auto block = wordsOfHex(c.plain);
    xxteaEncryptWords(block, key);
    EXPECT_EQ(block, wordsOfHex(c.cipher)) << c.key << " " << c.plain;
    xxteaDecryptWords(block, key);
    EXPECT_EQ(block, wordsOfHex(c.plain)) << c.key << " " << c.plain;
  }
}

TEST(Xxtea, TextKeysArePaddedWithZerosAndLongOnesRefused) {
  EXPECT_EQ(XxteaKey::fromText("wqzm")->words(), (std::array<uint32_t, 4>{0x6d7a7177, 0, 0, 0}));
  EXPECT_EQ(XxteaKey::fromText("")->words(), (std::array<uint32_t, 4>{0, 0, 0, 0}));
  // Sixteen characters fill the four words exactly. The last word holds "cdef", bytes 63 64 65 66,
  // which read little-endian give 0x66656463. One character more is refused.
  EXPECT_EQ(XxteaKey::fromText("0123456789abcdef")->words()[3], 0x66656463u);
  EXPECT_FALSE(XxteaKey::fromText("0123456789abcdefg"));
}

TEST(Xxtea, AnyByteStringComesBackUnderTheSameKey) {
  auto key = *XxteaKey::fromText("wqzm");
  std::string bytes;
  // The bytes run 0, 37, 74, 111, 148 and so on. The one-byte case is a single zero, which must
  // not be mistaken for padding and lost.
  for (int i = 0; i < 41; ++i) bytes.push_back(static_cast<char>(i * 37 % 256));  // zeros and high bytes too
  for (size_t length : {0, 1, 3, 4, 5, 7, 8, 9, 16, 41}) {
    std::string plain = bytes.substr(0, length);
    std::string cipher = xxteaEncrypt(plain, key);
    // The data is rounded up to whole words, at least one, and one word is added: 0 bytes give 8,
    // 5 give 12 and 41 give 48.
    size_t words = (length == 0 ? 1 : (length + 3) / 4) + 1;
    EXPECT_EQ(cipher.size(), 4 * words) << length;
    // An empty prefix always equals the empty plain text, so the comparison means something only
    // for longer input.
    if (length > 0) {
      EXPECT_NE(cipher.substr(0, length), plain) << length;
    }
    EXPECT_EQ(xxteaDecrypt(cipher, key), plain) << length;
  }
  std::string json = R"({"PlayerInfoData":"{[\"name\"]=\"邪神\"}"})";
  EXPECT_EQ(xxteaDecrypt(xxteaEncrypt(json, key), key), json);
}

TEST(Xxtea, AWrongKeyOrADamagedTextIsRefused) {
  auto key = *XxteaKey::fromText("wqzm");
  const std::string plain = R"({"TeamData":"{1,2,3}","GameSetData":"{[\"IsMusic\"]=true}"})";
  const std::string cipher = xxteaEncrypt(plain, key);
  // The last key repeats the right text up to sixteen bytes, which is not the same as padding it
  // with zeros.
  for (const char* other : {"wqzn", "", "WQZM", "wqzmwqzmwqzmwqzm"}) {
    EXPECT_FALSE(xxteaDecrypt(cipher, *XxteaKey::fromText(other))) << other;
  }
  EXPECT_FALSE(xxteaDecrypt("", key));
  EXPECT_FALSE(xxteaDecrypt(cipher.substr(0, 4), key));
  // Cutting 1 or 3 bytes leaves a broken word; cutting 4 or 8 leaves whole words, so the size
  // alone does not give the damage away.
  for (size_t cut : {1, 3, 4, 8}) EXPECT_FALSE(xxteaDecrypt(cipher.substr(0, cipher.size() - cut), key)) << cut;
  EXPECT_FALSE(xxteaDecrypt(cipher + std::string(4, '\0'), key));
  for (size_t at : {size_t{0}, cipher.size() / 2, cipher.size() - 1}) {
    std::string damaged = cipher;
    // Flips a single bit, in turn at the start, the middle and the end.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
    EXPECT_FALSE(xxteaDecrypt(damaged, key)) << at;
  }
  EXPECT_FALSE(xxteaDecrypt(plain, key));  // an old file saved without the cipher
}

}  // namespace
}  // namespace eng
