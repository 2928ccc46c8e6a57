#pragma once
// MD5 digests, as lower-case hexadecimal text, for file lists and checks of content.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string md5Hex(std::string_view bytes);
// The digest of a whole file, or nothing when it cannot be read.
std::optional<std::string> md5HexOfFile(const std::filesystem::path& path);

}  // namespace eng
