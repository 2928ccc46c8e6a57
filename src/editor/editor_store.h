#pragma once
// Saves of the two editors into their stage files, with the outcome the editor tells the author.
// A file that is damaged or read-only is refused and stays as it is; a write goes through a
// temporary file and a rename, and the content in memory is then what the file holds.

#include <cstdint>
#include <string>

#include "stage/stage_files.h"

namespace game {

enum class SaveOutcome { Saved, NothingToSave, ReadOnly, Damaged, WriteFailed };

SaveOutcome saveModule(ModuleTableFile& file, int64_t id, const EditorModule& module);
SaveOutcome savePattern(CoinPatternFile& file, int64_t number, const CoinPattern& pattern);

// The toast of a failed save, naming the file.
std::string failureText(SaveOutcome outcome, const std::filesystem::path& path);

}  // namespace game
