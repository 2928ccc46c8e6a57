/*
 * Owns the stage data of a game and decides where the map library comes from. The constructor
 * loads the coin patterns, which every later conversion takes as input. Loading the library group
 * then fills the library, either by converting the editor's table or by reading the three written
 * texts; the other groups register armature files. Modules are afterwards read by id from the
 * library, which may still convert one on demand.
 */
#include "stage/fight_data.h"

#include <fstream>
#include <sstream>

#include "engine/armature/armature_library.h"
#include "engine/base/log.h"
#include "stage/preload_groups.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

constexpr std::string_view kEditorTableFile = "stages/GuanKaUserDefineModel.txt";
constexpr std::string_view kCoinPatternFile = "stages/CoinTypeDefine.txt";

// A file that the lookup does not find still gets a definite path under "res", so later reads and
// log messages have a name to work with.
std::filesystem::path resourcePath(const eng::FileSystem& files, std::string_view name) {
  if (auto found = files.fullPath(name)) return *found;
  return files.resourceRoot() / "res" / name;
}

std::optional<std::string> readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

StageFiles StageFiles::inResources(const eng::FileSystem& files) {
  StageFiles out{.editorTable = resourcePath(files, kEditorTableFile),
                 .coinPatterns = resourcePath(files, kCoinPatternFile)};
  // The library's directory follows the module table, wherever that was found.
  out.libraryDir = out.editorTable.parent_path();
  return out;
}

// The table and pattern files are built from files_, not from the parameter, which has been moved
// from by then. This relies on files_ being declared before table_ and coins_.
FightData::FightData(eng::PlatformName platform, StageFiles files, ArmatureRegistrar registrar)
    : platform_(platform),
      files_(std::move(files)),
      registrar_(registrar ? std::move(registrar) : ArmatureRegistrar(LoadArmatureFileInfo)),
      table_(files_.editorTable),
      coins_(files_.coinPatterns) {
  coins_.load();
}

void FightData::loadFightData(int group) {
  // The number is recorded before anything loads, so a repeated call returns here, and
  // isGroupLoaded is true even for a group that has no files.
  if (!groups_.insert(group).second) return;
  if (group == kLibraryGroup) {
    InitAllUserDefineMapData();
    return;
  }
  for (std::string_view path : armatureGroup(group)) registrar_(path, armaturePageReading(group, path));
}

void FightData::prefetchFightData(int group, const std::shared_ptr<eng::PictureSet>& set) {
  // Prefetching does not record the group, so a later loadFightData still registers its files.
  if (groups_.contains(group)) return;
  if (auto* library = eng::ArmatureLibrary::current())
    for (std::string_view path : armatureGroup(group)) library->prefetch(path, armaturePageReading(group, path), set);
}

void FightData::InitAllUserDefineMapData() {
  if (libraryFilled_) return;
  // Set before the work, so a failed write or load is not tried again on the next call.
  libraryFilled_ = true;
  if (platform_ == eng::PlatformName::Windows) {
    deriveLibrary();
    const std::array<std::string, 3> texts = library_.texts();
    for (size_t k = 0; k < texts.size(); ++k) {
      const std::filesystem::path path = files_.libraryDir / MapLibrary::kFileNames[k];
      if (!eng::writeFileAtomic(path, texts[k]))
        eng::logError(path.string() + ": the map library could not be written; the game goes on with it in memory");
    }
    return;
  }
  std::array<std::string, 3> texts;
  std::array<std::string, 3> names;
  // The three texts count as one unit: a single missing or outdated one drops those already read
  // and derives the whole library.
  for (size_t k = 0; k < texts.size(); ++k) {
    const std::filesystem::path path = files_.libraryDir / MapLibrary::kFileNames[k];
    names[k] = path.string();
    auto text = readText(path);
    if (!text) {
      eng::logWarning(names[k] + " is missing; the map library is derived from " + files_.editorTable.string());
      deriveLibrary();
      return;
    }
    // The texts are a copy of the module file's content: a module file changed since they were
    // written makes them stale.
    std::error_code ec, ecSource;
    const auto written = std::filesystem::last_write_time(path, ec);
    const auto edited = std::filesystem::last_write_time(files_.editorTable, ecSource);
    // Equal times count as up to date. When either time cannot be read, for example because the
    // module table is absent, the texts are used as they are.
    if (!ec && !ecSource && edited > written) {
      eng::logInfo(names[k] + " is older than " + files_.editorTable.string() + "; the map library is derived again");
      deriveLibrary();
      return;
    }
    texts[k] = std::move(*text);
  }
  // A failed load leaves the library empty, and the table is converted in its place.
  if (auto error = library_.loadTexts(texts, names)) {
    eng::logError(*error + "; the map library is derived from " + files_.editorTable.string());
    deriveLibrary();
  }
}

void FightData::deriveLibrary() {
  // Conversion keeps every module already held, so without clearing first the old ones would
  // survive.
  library_.clear();
  table_.load();
  library_.convertAll(table_.content(), coins_.content());
}

const MapModule& FightData::ReadUserDefineMapDataByInd(int64_t id) {
  return library_.ReadUserDefineMapDataByInd(id, table_.content(), coins_.content());
}

}  // namespace game
