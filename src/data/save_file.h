#pragma once
// The save file "data.dat": the save table as JSON, enciphered with XXTEA, behind a small header
// with an integrity check. It is replaced whole (written beside and renamed over), and a file that
// cannot be read back is kept under another name rather than overwritten. Loading clears the
// temporary files of writes that were killed midway.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_data.h"

namespace game {

// How the save file is enciphered and checked.
struct SaveSettings {
  std::string cipherKey = "wqzm";  // at most 16 bytes
  std::string sign = "1688";       // the integrity sign mixed into the file's check
};

// Loads and writes the save table as the file "data.dat".
class SaveFile {
 public:
  enum class LoadResult { NoFile, Loaded, Damaged };

  SaveFile(std::filesystem::path path, SaveSettings settings);

  // Fills the table from the file. Without a file, or when it cannot be read, checked,
  // deciphered or parsed, the table is empty; a damaged file is moved aside before the next save,
  // under a name that the error logged at loading gives. A file whose records are not all table
  // text loads, and is kept aside whole in the same way; its damaged records are named in the log.
  LoadResult load(GameData& table);
  // Writes the table when it is marked changed and clears the mark; a failed write keeps the
  // mark, so that the next try writes again. False when a write was needed and failed.
  bool saveIfDirty(GameData& table);
  // Writes the whole table now; false when it could not be written. The first failure after a
  // success is logged as an error, the rest of the spell is not.
  bool save(const GameData& table);

  const std::filesystem::path& path() const { return path_; }
  // Where the last damaged file was moved to, when one was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
  // The records of the last loaded file that could not be read.
  const std::vector<std::string>& damagedRecords() const { return damagedRecords_; }
  // Where the damaged file of the last loading is kept, the first time it is asked for after that
  // loading (so that the player is told once); nothing after that, or when nothing was damaged.
  std::optional<std::filesystem::path> takeUntoldSetAside();

  // The file's bytes for a table, and the table of a file's bytes (nothing when they do not read).
  static std::string encode(const GameData::Records& records, const SaveSettings& settings);
  static std::optional<GameData::Records> decode(std::string_view bytes, const SaveSettings& settings);

 private:
  // What went wrong, or nothing.
  std::optional<std::string> moveDamagedAside();
  // The first name beside the file that no file holds: "data.dat.damaged", then "-2", "-3", ...
  std::filesystem::path freeAsideName() const;
  // Marks the file to be kept aside before the next save and logs why and under which name.
  void keepAside(const std::string& what);
  std::optional<std::string> write(const GameData& table);

  std::filesystem::path path_;
  SaveSettings settings_;
  bool damagedOnDisk_ = false;
  bool failing_ = false;
  std::optional<std::filesystem::path> movedAside_;
  std::optional<std::filesystem::path> aside_;   // the name chosen when the damage was found
  std::optional<std::filesystem::path> untold_;  // not yet told to the player
  std::vector<std::string> damagedRecords_;
};

}  // namespace game
