#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "game/make_game.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "screens/hub/main_layer.h"
#include "shell/my_app.h"
#include "support/driver.h"

namespace abuse {
namespace {

namespace fs = std::filesystem;

// Root writes into any folder: this thread gives that power up, and so feels the permissions.
bool dropPowerOverFiles() {
  __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    data[cap / 32].effective &= ~(1u << (cap % 32));
  return ::syscall(SYS_capset, &header, data) == 0;
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Trouble {
  std::function<void(const fs::path& dir)> begin;
  std::function<void(const fs::path& dir)> end;
};

bool atHub() {
  auto* app = game::MyApp::current();
  return app && dynamic_cast<game::MainLayer*>(app->getRunningLayer().get()) != nullptr;
}

// A game on the hub save meets the trouble with unsaved coins, plays on for ten heartbeats, and
// gets its disk back. The file must hold what was saved all along, one error must say so, and the
// coins must reach the file once the disk allows. Returns what went wrong, or nothing.
std::string playThrough(const Trouble& trouble) {
  const fs::path dir = fs::temp_directory_path() / ("runner-disk-trouble-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(RUNNER_SOURCE_DIR) / "tests/journey/hub_save.dat", dir / "data.dat");
  std::string problems;
  const test::Driver* playing = nullptr;
  auto expect = [&](bool holds, const std::string& what) {
    if (holds) return;
    problems += what + "\n";
    if (playing)
      for (const auto& e : playing->errors()) problems += "  logged: " + e + "\n";
  };
  int64_t coins = 0;
  {
    test::Driver d({.saveDir = dir, .game = [](eng::App& engine) { return game::makeGame(engine); }});
    d.expectError("save file:");
    playing = &d;
    for (int i = 0; i < 600 && !atHub(); i += 30) {
      d.tap({640, 650});
      d.step(30);
    }
    if (!atHub()) return "the title did not lead to the hub";
    d.step(120);
    const std::string saved = read(dir / "data.dat");

    trouble.begin(dir);
    auto& player = game::MyApp::current()->progress().player();
    player.addCoins(100);
    coins = player.getCoins();
    d.step(10 * 60);
    expect(read(dir / "data.dat") == saved, "the saved file changed while the disk was in trouble");
    expect(std::distance(fs::directory_iterator(dir), fs::directory_iterator()) == 1,
           "a failed write left a file behind");
    expect(d.errors().size() == 1, "expected one error, got " + std::to_string(d.errors().size()));
    expect(atHub(), "the game left the hub");

    trouble.end(dir);
    d.step(2 * 60);
    expect(read(dir / "data.dat") != saved, "the coins were not saved once the disk was back");
    expect(d.errors().size() == 1, "errors after the disk was back");
    playing = nullptr;
  }
  test::Driver again({.saveDir = dir, .game = [](eng::App& engine) { return game::makeGame(engine); }});
  again.step(2);
  expect(game::MyApp::current()->progress().player().getCoins() == coins, "the next game lost the coins");
  fs::remove_all(dir);
  return problems;
}

void runInChild(const Trouble& trouble) {
  const std::string problems = playThrough(trouble);
  std::fputs(problems.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(problems.empty() ? 0 : 1);
}

class DiskTrouble : public ::testing::Test {
 protected:
  void SetUp() override { ::testing::GTEST_FLAG(death_test_style) = "threadsafe"; }
};

// A full disk, as a limit on the size of the files this process may write.
TEST_F(DiskTrouble, AFullDiskLosesNothingSaved) {
  const Trouble full{.begin =
                         [](const fs::path&) {
                           ::signal(SIGXFSZ, SIG_IGN);
                           const rlimit limit{.rlim_cur = 256, .rlim_max = RLIM_INFINITY};
                           ::setrlimit(RLIMIT_FSIZE, &limit);
                         },
                     .end =
                         [](const fs::path&) {
                           const rlimit limit{.rlim_cur = RLIM_INFINITY, .rlim_max = RLIM_INFINITY};
                           ::setrlimit(RLIMIT_FSIZE, &limit);
                         }};
  EXPECT_EXIT(runInChild(full), ::testing::ExitedWithCode(0), "");
}

// A save folder that turns read-only (the game's writes come from the main thread).
TEST_F(DiskTrouble, AReadOnlySaveFolderLosesNothingSaved) {
  const Trouble readOnly{.begin =
                             [](const fs::path& dir) {
                               if (::geteuid() == 0 && !dropPowerOverFiles()) std::_Exit(2);
                               ::chmod(dir.c_str(), 0555);
                             },
                         .end = [](const fs::path& dir) { ::chmod(dir.c_str(), 0755); }};
  EXPECT_EXIT(runInChild(readOnly), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace abuse
