#pragma once
// The save table: one record text per save key, and whether it changed since it was last written.
// Models read and write their records here; only the save file goes to the disk.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The save table in memory.
class GameData {
 public:
  using Records = std::map<std::string, std::string, std::less<>>;

  std::optional<std::string> readData(std::string_view key) const;
  // Stores the record and marks the table changed; nothing is written to the disk here.
  void writeData(std::string_view key, std::string text);

  // `IsWriteData`: true from a write until the table has been saved.
  bool isWriteData() const { return dirty_; }
  void markSaved() { dirty_ = false; }

  const Records& records() const { return records_; }
  // Replaces every record (a load); the table is then unchanged with respect to the file.
  void replaceAll(Records records);

 private:
  Records records_;
  bool dirty_ = false;
};

}  // namespace game
