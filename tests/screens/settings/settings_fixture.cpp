/*
 * Starts the application for the settings tests on a prepared resource folder and a save folder
 * that belongs to one test. The constructor empties the save folder and the destructor removes it,
 * so between them a second start finds what the first one saved. Starting adds the real settings
 * and help screens, stands in for the hub and the fight, and ends with the hub running. Requests
 * for fight data are recorded by group number before the group's armature files are registered.
 */
#include "screens/settings/settings_fixture.h"

#include <unistd.h>

#include <fstream>

#include "progress/player_info_logic.h"
#include "screens/help/help_layer.h"
#include "screens/settings/game_set_layer.h"
#include "ui/sprite_factory.h"

namespace game::settings_test {
namespace {

// The build has to define this macro as the root of the source tree, since the armatures are read
// from there.
const std::filesystem::path kSource = RUNNER_SOURCE_DIR;

using screens_test::writePicture;

// A short silent sound, so that the hub's music is found and can be heard starting.
std::string silentWav() {
  // Writes the lowest n bytes of v, least significant first, as WAV headers need: 22050 is 0x5622
  // and becomes 22 56 00 00.
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return s;
  };
  const uint32_t samples = 200, bytes = samples * 2;
  // The RIFF size leaves out its own first 8 bytes: 36 of header plus 400 of samples make 436. The
  // 44100 is bytes per second, 22050 samples of 2 bytes.
  return "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) +
         le(2, 2) + le(16, 2) + "data" + le(bytes, 4) + std::string(bytes, '\0');
}

void addResources(const std::filesystem::path& res) {
  // The armature files as authored; their atlases are not needed to pose them.
  std::filesystem::create_directory_symlink(kSource / "assets/armatures/Animation", res / "Animation");
  // These are links and not copies, so anything written below them would land in the source tree.
  std::filesystem::create_directory_symlink(kSource / "assets/armatures/FightView", res / "FightView");
  // What the tests tap needs a size.
  for (const char* name : {"Set_up_Btn_01a", "Set_up_Btn_01b", "Set_up_Btn_02a", "Set_up_Btn_02b"})
    writePicture(res, std::string("Ui/Set_up/") + name + ".png", 160, 60);
  // Opening an output stream does not create folders, so this must come before the sound is
  // written.
  std::filesystem::create_directories(res / "sound");
  std::ofstream(res / "sound" / "mainBg.mp3", std::ios::binary) << silentWav();
  writePicture(res, "Ui/Public/Btn/Public_Btn_06a.png", 80, 80);
  writePicture(res, "Ui/Public/Btn/Public_Btn_014a.png", 200, 70);
  writePicture(res, "Ui/Public/Dialog/Public_Dialog_030.png", 242, 54);
  writePicture(res, "Ui/Public/Btn/Public_Btn_017a.png", 80, 80);
  writePicture(res, "Ui/Public/Btn/Public_Btn_011a.png", 232, 98);
  writePicture(res, "Icon/roles/Rloes_xiaoguai_03.png", 88, 88);
}

// The armature files of the fight's groups 2 (enemies), 3 (bosses) and 4 (the rolling log).
void registerGroup(int group) {
  // The empty names for 0 and 1 let the group number serve directly as the index.
  const char* folders[] = {"", "", "Animation/Enemy", "Animation/EnemyBoss"};
  if (group == 4) {
    LoadArmatureFileInfo("FightView/Tools/yuanmu");
    return;
  }
  // Keeps the index inside the array; other groups register nothing.
  if (group < 2 || group > 3) return;
  // The files are listed in the source tree but registered by path relative to the resources,
  // without extension.
  for (const auto& f : std::filesystem::directory_iterator(kSource / "assets/armatures" / folders[group]))
    LoadArmatureFileInfo(std::string(folders[group]) + "/" + f.path().stem().string());
}

}  // namespace

ScreensTest::ScreensTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test programs that run at the same time out of each other's saves.
  saveDir = std::filesystem::temp_directory_path() /
            ("runner-settings-save-" + std::to_string(::getpid()) + "-" + info->name());
  std::filesystem::remove_all(saveDir);
}

ScreensTest::~ScreensTest() {
  // With an error code the removal reports failure there instead of throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(saveDir, ec);
}

void ScreensTest::startGame() {
  // The base class name is needed: this class's own startGame takes no arguments and hides the
  // inherited one.
  ScreenTest::startGame({.resources = screens_test::resourcesFor("settings", addResources),
                         .screens =
                             [this](MyApp& a) {
                               a.screens().add<GameSetLayer>("GameSetLayer");
                               a.screens().add<HelpLayer>("HelpLayer");
                               a.setFightDataLoader([this](int group) {
                                 // The list is not cleared on a restart, so it covers all starts
                                 // of one test.
                                 fightGroups.push_back(group);
                                 registerGroup(group);
                               });
                             },
                         .standIns = {"MainLayer", "FightLayer"},
                         .saveDir = saveDir});
  app().sound().InitFileName();
  // A new player has finished the tutorial; a saved one keeps where it was.
  if (!app().readData(PlayerInfoLogic::kSaveKey)) app().progress().player().setNewGuidStep(-1);
  app().gotoLayer("MainLayer");
  d().step(2);
  // A failure here ends only this function; the calling test goes on.
  ASSERT_EQ(running(), "MainLayer");
}

}  // namespace game::settings_test
