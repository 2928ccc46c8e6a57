#pragma once
// The XXTEA block cipher (corrected block TEA) over byte strings, as the save file uses it.
//
// Stored form: the plain bytes, zero-padded to whole 32-bit little-endian words (at least one),
// then one word holding the plain length, all enciphered as one block. Decoding checks the length
// and the padding, so a wrong key or a damaged text is refused rather than handed on as rubbish.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// A 128-bit key.
class XxteaKey {
 public:
  explicit XxteaKey(const std::array<uint32_t, 4>& words) : words_(words) {}
  // The bytes of a text key of up to 16 bytes, padded with zero bytes; a longer text is refused,
  // since cutting it would make two different keys one.
  static std::optional<XxteaKey> fromText(std::string_view text);
  const std::array<uint32_t, 4>& words() const { return words_; }

 private:
  std::array<uint32_t, 4> words_;
};

// The cipher on a block of at least two words, in place. A shorter block is left as it is.
void xxteaEncryptWords(std::span<uint32_t> block, const XxteaKey& key);
void xxteaDecryptWords(std::span<uint32_t> block, const XxteaKey& key);

// Binary cipher text of any byte string, in the stored form above.
std::string xxteaEncrypt(std::string_view plain, const XxteaKey& key);
// The plain bytes, or nothing when the text is not in the stored form under this key.
std::optional<std::string> xxteaDecrypt(std::string_view cipher, const XxteaKey& key);

}  // namespace eng
