/*
 * Keeps the save table on disk as a header, a digest and enciphered JSON, and reads it back.
 * Loading leaves a damaged file where it is and only picks a new name for it; the next write
 * renames it before putting a good file in its place. Both save calls go through write: save adds
 * the logging, and saveIfDirty the handling of the changed mark. The members damagedOnDisk_,
 * aside_ and untold_ carry the damage from load to that write and to the message for the player.
 */
#include "data/save_file.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "data/table_text.h"
#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/platform/files.h"
#include "engine/platform/md5.h"
#include "engine/platform/xxtea.h"

namespace fs = std::filesystem;

namespace game {
namespace {

constexpr std::string_view kMagic = "RSV1";
constexpr size_t kCheckLength = 32;  // an MD5 digest in hexadecimal

std::optional<eng::XxteaKey> keyOf(const SaveSettings& settings) {
  auto key = eng::XxteaKey::fromText(settings.cipherKey);
  if (!key) eng::logError("save file: the cipher key is longer than 16 bytes");
  return key;
}

// The digest covers the cipher bytes and not the JSON, so decode can compare it before
// deciphering. A file written under another sign therefore reads as damaged.
std::string checkOf(const SaveSettings& settings, std::string_view cipher) {
  return eng::md5Hex(settings.sign + std::string(cipher));
}

}  // namespace

SaveFile::SaveFile(fs::path path, SaveSettings settings) : path_(std::move(path)), settings_(std::move(settings)) {}

std::string SaveFile::encode(const GameData::Records& records, const SaveSettings& settings) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, text] : records) {
    if (eng::sanitizeUtf8(text) != text) eng::logError("save file: the record " + key + " is not valid UTF-8");
    object[key] = text;
  }
  // The replace handler puts a replacement character where a text is not valid UTF-8; the default
  // handler would throw, and no record would be saved.
  const std::string json = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto key = keyOf(settings);
  // Empty stands for failure. A real result has at least the 36 bytes of magic and digest, so
  // write can tell the two apart.
  if (!key) return {};
  const std::string cipher = eng::xxteaEncrypt(json, *key);
  return std::string(kMagic) + checkOf(settings, cipher) + cipher;
}

std::optional<GameData::Records> SaveFile::decode(std::string_view bytes, const SaveSettings& settings) {
  // The length test comes first because the cuts below count on 4 + 32 bytes being there.
  if (bytes.size() < kMagic.size() + kCheckLength || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  const std::string_view check = bytes.substr(kMagic.size(), kCheckLength);
  const std::string_view cipher = bytes.substr(kMagic.size() + kCheckLength);
  if (check != checkOf(settings, cipher)) return std::nullopt;
  auto key = keyOf(settings);
  if (!key) return std::nullopt;
  auto json = eng::xxteaDecrypt(cipher, *key);
  if (!json) return std::nullopt;
  nlohmann::json object = nlohmann::json::parse(*json, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return std::nullopt;
  GameData::Records records;
  for (auto it = object.begin(); it != object.end(); ++it) {
    // encode writes nothing but texts, so a value of another kind is passed over without making
    // the file count as damaged.
    if (it->is_string()) records.emplace(it.key(), it->get<std::string>());
  }
  return records;
}

SaveFile::LoadResult SaveFile::load(GameData& table) {
  // Emptied before anything can fail, so that each early return leaves an empty table and no names
  // from an earlier load.
  table.replaceAll({});
  damagedRecords_.clear();
  eng::removeLeftoverTemporaries(path_);
  std::error_code ec;
  // A missing file is the normal first start and not damage, so nothing is marked to be kept
  // aside.
  if (!fs::exists(path_, ec)) return LoadResult::NoFile;
  std::optional<GameData::Records> records;
  // A file that cannot be read and one that decode refuses both leave records empty and take the
  // same way out.
  if (auto bytes = eng::readFileBytes(path_)) records = decode(*bytes, settings_);
  if (!records) {
    keepAside(path_.filename().string() + " cannot be read; the game starts afresh");
    return LoadResult::Damaged;
  }
  // A record that is not table text would start its model afresh and be overwritten unseen.
  for (const auto& [key, text] : *records)
    if (!readTableText(text)) damagedRecords_.push_back(key);
  // Their models start afresh either way; left in the table they would be saved again, and each
  // later start would find the same damage.
  for (const std::string& key : damagedRecords_) records->erase(key);
  if (!damagedRecords_.empty()) {
    std::string names;
    for (const std::string& key : damagedRecords_) names += (names.empty() ? "" : ", ") + key;
    keepAside((damagedRecords_.size() == 1 ? "the record " : "the records ") + names + " in " +
              path_.filename().string() + " cannot be read and start" + (damagedRecords_.size() == 1 ? "s" : "") +
              " afresh");
  }
  table.replaceAll(std::move(*records));
  return LoadResult::Loaded;
}

fs::path SaveFile::freeAsideName() const {
  std::error_code ec;
  for (int n = 1;; ++n) {
    fs::path aside = path_;
    aside += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    // exists follows links and gives false for one that points nowhere; the second test keeps the
    // rename from replacing such a link.
    if (!fs::exists(aside, ec) && !fs::is_symlink(aside, ec)) return aside;
  }
}

void SaveFile::keepAside(const std::string& what) {
  // Only a mark: the rename waits for the next write, so a game that ends without saving leaves
  // the file in place.
  damagedOnDisk_ = true;
  aside_ = freeAsideName();
  untold_ = aside_;
  eng::logError("save file: " + what + "; the file is kept as " + aside_->string() + " before the next save");
}

std::optional<fs::path> SaveFile::takeUntoldSetAside() { return std::exchange(untold_, std::nullopt); }

std::optional<std::string> SaveFile::moveDamagedAside() {
  std::error_code ec;
  // The name chosen at loading, unless something took it since.
  fs::path aside = aside_ && !fs::exists(*aside_, ec) ? *aside_ : freeAsideName();
  fs::rename(path_, aside, ec);
  if (ec) {
    // The file may be gone meanwhile; then there is nothing left to keep.
    if (!fs::exists(path_)) return std::nullopt;
    // This makes write stop before it replaces the file, so the damaged one survives and the move
    // is tried again at the next save.
    return "cannot move the damaged file aside: " + ec.message();
  }
  // The planned name was logged at loading, so only a different one needs another line.
  if (aside != aside_) eng::logInfo("save file: the damaged file is kept as " + aside.string());
  movedAside_ = aside;
  return std::nullopt;
}

std::optional<std::string> SaveFile::write(const GameData& table) {
  // The mark is cleared only once the move has succeeded. Left set after that, it would have the
  // next good file moved aside too.
  if (damagedOnDisk_) {
    if (auto problem = moveDamagedAside()) return problem;
    damagedOnDisk_ = false;
  }
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  const std::string bytes = encode(table.records(), settings_);
  if (bytes.empty()) return "the table could not be enciphered";
  return eng::tryWriteFileAtomic(path_, bytes);
}

bool SaveFile::save(const GameData& table) {
  auto problem = write(table);
  if (!problem) {
    // failing_ still holds the outcome of the previous try here, so this line appears only at the
    // first success after a failure.
    if (failing_) eng::logInfo("save file: " + path_.string() + " is written again");
    failing_ = false;
    return true;
  }
  // The heartbeat tries again every second: one report for the whole spell of failures.
  if (!failing_) eng::logError("save file: " + *problem + "; what was saved stays as it is, and the game keeps trying");
  failing_ = true;
  return false;
}

bool SaveFile::saveIfDirty(GameData& table) {
  // Having nothing to write counts as success.
  if (!table.isWriteData()) return true;
  if (!save(table)) return false;
  // Cleared only after the write; done earlier, a failed save would lose the mark and the changes
  // would not be tried again.
  table.markSaved();
  return true;
}

}  // namespace game
