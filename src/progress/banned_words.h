#pragma once
// The texts that a nickname may not be. A name is refused only when its whole text is one of the
// words, byte for byte: no search inside longer names, no folding of case or spaces.

#include <string>
#include <string_view>
#include <unordered_set>

namespace game {

// `MaskKeyeData`: the set of banned words.
const std::unordered_set<std::string>& MaskKeyeData();
bool isBannedName(std::string_view name);

}  // namespace game
