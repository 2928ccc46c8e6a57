#pragma once
// UTF-8 helpers for labels, wrapping and text input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Decodes a UTF-8 string into code points; a broken byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t cp);
std::string encodeUtf8(const std::vector<char32_t>& cps);
// True for the ideographs and punctuation that may break a line between any two characters.
bool isWideChar(char32_t cp);
// Drops the last code point (a backspace in a text field).
void popLastCodePoint(std::string& text);
// Replaces broken sequences by U+FFFD so that the text can be written as JSON.
std::string sanitizeUtf8(std::string_view text);

}  // namespace eng
