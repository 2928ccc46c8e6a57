// The library's three texts, and the fight data of one game: preloading groups once each, the
// library derived from the one module file, written on the desktop build and loaded elsewhere.

#include "stage/fight_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "stage/preload_groups.h"
#include "stage_fixture.h"

namespace game {
namespace {

using test::LogCapture;
using test::readWhole;
using test::ScratchDir;

// The library form of a single ground piece with one trap, used as the expected result of a
// conversion.
MapModule oneTrapAt(double x) {
  return {.mapData = {{.tp = 1, .offset = {0, 0}}},
          .mapToolsData = {{.uTp = ElementKind::Trap, .tp = 1, .offset = {x, 170}}}};
}

// Counts line ends, which works because each entry closes with a newline. The reset line at the
// top of the first text counts as well.
size_t entries(const std::string& text) { return static_cast<size_t>(std::ranges::count(text, '\n')); }

TEST(LibraryTexts, SplitTheModulesIntoThreeAndLoadBack) {
  MapLibrary library;
  ModuleTable source;
  for (int64_t id : {1, 2, 3, 97, 98, 99, 40010001}) source[id] = {.ground = {{.tp = 1, .offset = {0, 0}}}};
  // Module 3 keeps its ground and gains an element with the optional SpringImpulse, so the round
  // trip below covers that field too.
  source[3].elements = {
      {.uTp = ElementKind::Machine, .tp = 2, .offset = {10, 200}, .SpringImpulse = eng::Vec2{150, 250}}};
  library.convertAll(source, {});
  const auto texts = library.texts();
  // With seven modules: 1, 2 and 4; the first text also empties the library.
  EXPECT_EQ(entries(texts[0]), 1u + 1u);
  // No extra one here: the reset line stands only in the first text, so loading the later texts
  // adds to the table instead of emptying it.
  EXPECT_EQ(entries(texts[1]), 2u);
  EXPECT_EQ(entries(texts[2]), 4u);
  EXPECT_EQ(texts[0].substr(0, texts[0].find('\n')), "FightMapUserDefineData = {}");

  MapLibrary loaded;
  ASSERT_EQ(loaded.loadTexts(texts, {"a", "b", "c"}), std::nullopt);
  EXPECT_EQ(loaded.modules(), library.modules());
}

TEST(LibraryTexts, FewerThanThreeModulesAllGoToTheThird) {
  MapLibrary library;
  library.convertAll({{5, {}}, {6, {}}}, {});
  const auto texts = library.texts();
  // Just the reset line. With two modules the split is 0, 0 and 2, so the first text still empties
  // the library and the second is an empty string.
  EXPECT_EQ(entries(texts[0]), 1u);
  EXPECT_EQ(entries(texts[1]), 0u);
  EXPECT_EQ(entries(texts[2]), 2u);
}

TEST(LibraryTexts, ADamagedTextNamesItsFileAndField) {
  MapLibrary library;
  auto error = library.loadTexts({"FightMapUserDefineData = {}\n", "FightMapUserDefineData[4] = {mapData={}}\n", ""},
                                 {"one", "two", "three"});
  // The message gives the name passed for the second text, the line within that text, the module
  // id and the field. Module 4 has mapData but lacks mapToolsData.
  EXPECT_EQ(error, "two:1: module 4: mapToolsData: missing");
  EXPECT_TRUE(library.modules().empty());
}

// A scratch resource folder with the shipped stage files in it.
struct StageFolder {
  ScratchDir dir{"fight_data"};
  StageFiles files;
  StageFolder() {
    // The tests delete and overwrite these files, so they work on copies. The library folder is
    // the same directory, which puts the written texts beside the module file.
    files = {.editorTable = dir.write("GuanKaUserDefineModel.txt",
                                      readWhole(test::shippedStageDir() / "GuanKaUserDefineModel.txt")),
             .coinPatterns = dir.write("CoinTypeDefine.txt", readWhole(test::shippedStageDir() / "CoinTypeDefine.txt")),
             .libraryDir = dir.root()};
  }
  // Writes a whole new table: modules that are not in it are gone from the file.
  void replaceModules(const ModuleTable& table) const {
    dir.write("GuanKaUserDefineModel.txt", writeModuleTable(table));
  }
};

TEST(PreloadGroups, EachGroupRegistersItsFilesOnce) {
  StageFolder folder;
  std::vector<std::string> registered;
  FightData data(eng::PlatformName::Android, folder.files,
                 [&](std::string_view p, eng::PageReading) { registered.emplace_back(p); });
  data.loadFightData(2);
  data.loadFightData(2);
  // 15 and not 30: the second request for group 2 registers nothing.
  ASSERT_EQ(registered.size(), 15u);
  EXPECT_EQ(registered.front(), "Animation/Enemy/bianfu");
  EXPECT_EQ(registered.back(), "Animation/Enemy/gguancaii");
  for (int g : {1, 3, 4, 5}) data.loadFightData(g);
  EXPECT_EQ(registered.size(), 15u + 10 + 14 + 1 + 9);
  data.loadFightData(7);
  data.loadFightData(0);
  // Numbers outside the known groups are accepted and marked as loaded, yet they register nothing,
  // so the total stays at 15 + 10 + 14 + 1 + 9 = 49.
  EXPECT_TRUE(data.isGroupLoaded(7));
  EXPECT_EQ(registered.size(), 49u);
  EXPECT_TRUE(armatureGroup(6).empty());
}

// A stage meets at most one of the bosses and the hero screens show one showcase at a time: their
// atlas pages wait until shown, while enemies, pets, heroes and the rolling log, which any run may
// show at any moment, are read as they are registered.
TEST(PreloadGroups, BossesAndShowcasesAreReadWhenShownAndTheRestAsDescribed) {
  StageFolder folder;
  std::map<std::string, eng::PageReading> readings;
  FightData data(eng::PlatformName::Android, folder.files,
                 [&](std::string_view p, eng::PageReading r) { readings.emplace(p, r); });
  for (int g = 1; g <= 5; ++g) data.loadFightData(g);
  const struct {
    const char* path;
    eng::PageReading reading;
  } cases[] = {
      {"Animation/EnemyBoss/jinpo", eng::PageReading::WhenShown},
      {"Animation/EnemyBoss/zhuojiuyin", eng::PageReading::WhenShown},
      {"Animation/Show/SXxiaoge", eng::PageReading::WhenShown},
      {"Animation/Pet/chongwu1", eng::PageReading::AsDescribed},
      {"Animation/Enemy/bianfu", eng::PageReading::AsDescribed},
      {"FightView/Tools/yuanmu", eng::PageReading::AsDescribed},
      {"Animation/Player/xiaoge", eng::PageReading::AsDescribed},
  };
  for (const auto& c : cases) {
    auto it = readings.find(c.path);
    // Has to be an ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(it, readings.end()) << c.path;
    EXPECT_EQ(it->second, c.reading) << c.path;
  }
}

TEST(PreloadGroups, TheLibraryGroupConvertsOnlyOnce) {
  StageFolder folder;
  FightData data(eng::PlatformName::Windows, folder.files, [](std::string_view, eng::PageReading) {});
  EXPECT_FALSE(data.Fight_IsEditMode);
  EXPECT_EQ(data.FightCartoonTimeMul, 1);
  data.loadFightData(6);  // the title screen
  // A copy, so that the last check compares the library with its earlier state and not with
  // itself.
  const auto first = data.FightMapUserDefineData().modules();
  ASSERT_TRUE(first.count(97));
  // Converting again would now leave module 5 alone in the library, so an unchanged library proves
  // that neither call below read the file.
  folder.replaceModules({{5, {.ground = {{.tp = 1, .offset = {0, 0}}}}}});
  data.loadFightData(6);  // the loading screen
  data.InitAllUserDefineMapData();
  EXPECT_EQ(data.FightMapUserDefineData().modules(), first);
}

TEST(DesktopLibrary, IsDerivedFromTheModuleFileAndWrittenBesideIt) {
  StageFolder folder;
  FightData data(eng::PlatformName::Windows, folder.files, [](std::string_view, eng::PageReading) {});
  data.InitAllUserDefineMapData();
  const auto& library = data.FightMapUserDefineData().modules();
  EXPECT_EQ(library.size(), data.editorTable().content().size());
  // Module 97 lays its line of twenty and its pyramid of nine.
  EXPECT_EQ(library.at(97).mapToolsData.size(), 29u);
  for (std::string_view name : MapLibrary::kFileNames)
    EXPECT_TRUE(std::filesystem::exists(folder.dir.root() / name)) << name;

  // Another build loads the written texts, even once the module file is gone.
  std::filesystem::remove(folder.files.editorTable);
  // With the module file removed there is nothing to derive from, so a library equal to the
  // desktop one can only come from the three written texts.
  FightData phone(eng::PlatformName::Android, folder.files, [](std::string_view, eng::PageReading) {});
  phone.InitAllUserDefineMapData();
  EXPECT_EQ(phone.FightMapUserDefineData().modules(), library);
}

TEST(PhoneLibrary, IgnoresTextsOlderThanTheModuleFile) {
  StageFolder folder;
  FightData desktop(eng::PlatformName::Windows, folder.files, [](std::string_view, eng::PageReading) {});
  desktop.InitAllUserDefineMapData();
  ModuleTable edited;
  edited[3] = {.ground = {{.tp = 1, .offset = {0, 0}}}};
  folder.replaceModules(edited);
  // The files are written within moments of each other, and file times may be too coarse to order
  // them. Setting the module file 5 s past the first text makes it clearly newer.
  std::filesystem::last_write_time(
      folder.files.editorTable,
      std::filesystem::last_write_time(folder.dir.root() / "FightMapData.txt") + std::chrono::seconds(5));
  FightData phone(eng::PlatformName::Android, folder.files, [](std::string_view, eng::PageReading) {});
  phone.InitAllUserDefineMapData();
  // The written texts hold the shipped modules, 97 and 99 among them; a single module shows that
  // the library was derived anew from the edited file.
  EXPECT_EQ(phone.FightMapUserDefineData().modules().size(), 1u);
  EXPECT_NE(phone.FightMapUserDefineData().find(3), nullptr);
}

TEST(DesktopLibrary, AFailedWriteLeavesTheLibraryUsable) {
  StageFolder folder;
  LogCapture log;
  // A regular file stands where a parent folder would be needed, so the library folder cannot be
  // created and the write fails on any platform.
  folder.files.libraryDir = folder.dir.write("blocker", "x") / "lib";
  FightData data(eng::PlatformName::Windows, folder.files, [](std::string_view, eng::PageReading) {});
  data.InitAllUserDefineMapData();
  EXPECT_TRUE(log.has("could not be written"));
  ASSERT_NE(data.FightMapUserDefineData().find(99), nullptr);
  // Compares addresses: the lookup hands out the library's own entry, not a copy.
  EXPECT_EQ(&data.ReadUserDefineMapDataByInd(99), data.FightMapUserDefineData().find(99));
}

TEST(DesktopLibrary, AnEditorSaveThatFailsLeavesTableAndLibraryAsTheyWere) {
  StageFolder folder;
  LogCapture log;
  FightData data(eng::PlatformName::Windows, folder.files, [](std::string_view, eng::PageReading) {});
  data.InitAllUserDefineMapData();
  const ModuleTable before = data.editorTable().content();
  // The module file cannot be replaced: a folder stands in its place.
  std::filesystem::remove(folder.files.editorTable);
  // Only the file on disk is blocked. The table was read before this, so the save fails at writing
  // and not at loading.
  std::filesystem::create_directory(folder.files.editorTable);
  EXPECT_FALSE(data.editorTable().saveModule(5, {.ground = {{.tp = 1, .offset = {0, 0}}}}));
  // The refused module 5 must not linger in memory either, or the table would differ from what was
  // last saved.
  EXPECT_EQ(data.editorTable().content(), before);
  ASSERT_NE(data.FightMapUserDefineData().find(97), nullptr);
  EXPECT_EQ(data.FightMapUserDefineData().find(97)->mapToolsData.size(), 29u);
}

TEST(PhoneLibrary, WithoutLibraryTextsIsDerivedFromTheModuleFile) {
  StageFolder folder;
  LogCapture log;
  ModuleTable table;
  table[3] = {.ground = {{.tp = 1, .offset = {0, 0}}},
              .elements = {{.uTp = ElementKind::Trap, .tp = 1, .offset = {9.5, 170}}}};
  folder.replaceModules(table);
  FightData data(eng::PlatformName::Android, folder.files, [](std::string_view, eng::PageReading) {});
  data.InitAllUserDefineMapData();
  EXPECT_TRUE(log.has("FightMapData.txt is missing"));
  EXPECT_EQ(data.FightMapUserDefineData().modules().size(), 1u);
  // The conversion drops the fraction of the trap's x, so 9.5 becomes 9, while y stays 170.
  EXPECT_EQ(data.ReadUserDefineMapDataByInd(3), oneTrapAt(9));
  // Deriving the library on a phone build keeps it in memory only; the desktop build is the one
  // that writes the texts.
  EXPECT_FALSE(std::filesystem::exists(folder.dir.root() / "FightMapData.txt"));
}

TEST(PhoneLibrary, AModuleMissingEverywhereIsEmpty) {
  StageFolder folder;
  FightData data(eng::PlatformName::Android, folder.files, [](std::string_view, eng::PageReading) {});
  data.InitAllUserDefineMapData();
  // An id found nowhere gives a module equal to a default one, so callers get an empty stage piece
  // and no error.
  EXPECT_EQ(data.ReadUserDefineMapDataByInd(999999999), MapModule{});
}

}  // namespace
}  // namespace game
