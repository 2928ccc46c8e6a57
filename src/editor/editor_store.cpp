/*
 * Both saves first turn away input that is not worth writing, then share one guard that asks
 * whether the file may be touched before the write is run. The write comes in as a callable, so
 * the order of checks is the same for modules and patterns.
 */
#include "editor/editor_store.h"

#include <system_error>

#include "engine/base/log.h"

namespace game {
namespace {

// The file's own write permission, which a rename over it would not ask for.
bool isReadOnly(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // A file that does not exist or cannot be queried does not count as read-only; the write itself
  // then decides.
  if (error || !std::filesystem::exists(status)) return false;
  return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

template <class File, class Save>
SaveOutcome guarded(File& file, Save save) {
  // Tested first, so a file both damaged and read-only reports Damaged.
  if (file.isDamaged()) return SaveOutcome::Damaged;
  if (isReadOnly(file.path())) {
    eng::logError(file.path().string() + ": read-only, not saved");
    return SaveOutcome::ReadOnly;
  }
  return save() ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}

}  // namespace

SaveOutcome saveModule(ModuleTableFile& file, int64_t id, const EditorModule& module) {
  // Ids start at 1, and a module without ground is not written.
  if (id < 1 || module.ground.empty()) return SaveOutcome::NothingToSave;
  return guarded(file, [&] { return file.saveModule(id, module); });
}

SaveOutcome savePattern(CoinPatternFile& file, int64_t number, const CoinPattern& pattern) {
  if (number < 1) return SaveOutcome::NothingToSave;
  return guarded(file, [&] { return file.savePattern(number, pattern); });
}

std::string failureText(SaveOutcome outcome, const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  switch (outcome) {
    case SaveOutcome::ReadOnly:
      return "保存失败：" + name + " 只读";
    case SaveOutcome::Damaged:
      return "保存失败：" + name + " 已损坏，未改动";
    case SaveOutcome::WriteFailed:
      return "保存失败：" + name + " 无法写入";
    case SaveOutcome::Saved:
    case SaveOutcome::NothingToSave:
      break;
  }
  // Saved and NothingToSave give an empty text.
  return {};
}

}  // namespace game
