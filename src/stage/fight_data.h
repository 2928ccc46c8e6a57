#pragma once
// The fight's data for the life of one game: the coin patterns, the editor's module table, the
// map-module library derived from it, the edit-mode flag, the animation speed factor and the
// preloading groups, each loaded at most once.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string_view>

#include "engine/base/current.h"
#include "engine/platform/files.h"
#include "engine/platform/platform_name.h"
#include "engine/render/texture.h"
#include "stage/map_library.h"
#include "stage/stage_files.h"

namespace game {

// Where the stage data files lie.
struct StageFiles {
  std::filesystem::path editorTable;  // the one source of the modules
  std::filesystem::path coinPatterns;
  std::filesystem::path libraryDir;  // where the desktop build writes the library's three texts

  // The files under "stages/" of the resources; the library beside the module table.
  static StageFiles inResources(const eng::FileSystem& files);
};

class FightData : public eng::Current<FightData> {
 public:
  using ArmatureRegistrar = std::function<void(std::string_view path, eng::PageReading reading)>;

  // Reads the coin patterns. Armature files are registered through `registrar` (the ui floor's
  // LoadArmatureFileInfo when none is given).
  FightData(eng::PlatformName platform, StageFiles files, ArmatureRegistrar registrar = {});

  // True while the stage-module editor shows its map: entities then build a still preview.
  bool Fight_IsEditMode = false;
  // Factor on every actor's animation speed.
  double FightCartoonTimeMul = 1;

  // Loads preloading group 1 to 6 once; a later call with the same group, or a group outside 1 to
  // 6, loads nothing.
  void loadFightData(int group);
  bool isGroupLoaded(int group) const { return groups_.count(group) != 0; }
  // Reads ahead the armature files of a group not loaded yet and starts decoding the atlas
  // pictures that loading it would read, into `set`.
  void prefetchFightData(int group, const std::shared_ptr<eng::PictureSet>& set);

  // Fills the library, at most once. The desktop build converts the editor's module table and
  // writes the library's three texts (a failed write is logged; the library in memory serves on).
  // Every other build loads the three texts, and converts the module table when they cannot be
  // read or the module file is newer than they are.
  void InitAllUserDefineMapData();

  // The module of `id`, converted on first use; a module that neither the library nor the editor's
  // table holds is empty.
  const MapModule& ReadUserDefineMapDataByInd(int64_t id);

  const MapLibrary& FightMapUserDefineData() const { return library_; }
  const CoinPatterns& CoinTypeDefine() const { return coins_.content(); }
  // The editor's module table `FightMapUserDefine` and its file, loaded by the library's
  // conversion; the editor saves through it.
  ModuleTableFile& editorTable() { return table_; }
  CoinPatternFile& coinPatternFile() { return coins_; }

 private:
  void deriveLibrary();

  eng::PlatformName platform_;
  StageFiles files_;
  ArmatureRegistrar registrar_;
  ModuleTableFile table_;
  CoinPatternFile coins_;
  MapLibrary library_;
  bool libraryFilled_ = false;
  std::set<int> groups_;
};

}  // namespace game
