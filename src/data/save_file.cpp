#include "data/save_file.h"

#include <nlohmann/json.hpp>
#include <system_error>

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
  const std::string json = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto key = keyOf(settings);
  if (!key) return {};
  const std::string cipher = eng::xxteaEncrypt(json, *key);
  return std::string(kMagic) + checkOf(settings, cipher) + cipher;
}

std::optional<GameData::Records> SaveFile::decode(std::string_view bytes, const SaveSettings& settings) {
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
    if (it->is_string()) records.emplace(it.key(), it->get<std::string>());
  }
  return records;
}

SaveFile::LoadResult SaveFile::load(GameData& table) {
  table.replaceAll({});
  eng::removeLeftoverTemporaries(path_);
  std::error_code ec;
  if (!fs::exists(path_, ec)) return LoadResult::NoFile;
  std::optional<GameData::Records> records;
  if (auto bytes = eng::readFileBytes(path_)) records = decode(*bytes, settings_);
  if (!records) {
    eng::logError("save file: " + path_.string() + " cannot be read; starting afresh and keeping it aside");
    damagedOnDisk_ = true;
    return LoadResult::Damaged;
  }
  table.replaceAll(std::move(*records));
  return LoadResult::Loaded;
}

std::optional<std::string> SaveFile::moveDamagedAside() {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = path_;
    aside += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    if (fs::exists(aside, ec)) continue;
    fs::rename(path_, aside, ec);
    if (ec) {
      // The file may be gone meanwhile; then there is nothing left to keep.
      if (!fs::exists(path_)) return std::nullopt;
      return "cannot move the damaged file aside: " + ec.message();
    }
    movedAside_ = aside;
    return std::nullopt;
  }
  return "no free name to move the damaged file aside";
}

std::optional<std::string> SaveFile::write(const GameData& table) {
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
  if (!table.isWriteData()) return true;
  if (!save(table)) return false;
  table.markSaved();
  return true;
}

}  // namespace game
