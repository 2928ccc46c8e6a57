/*
 * Checks how a command line, a set of environment variables and a settings file turn into either
 * an AppOptions or an OptionError that carries a message. Most tests go through the fixture's
 * parse, which cuts a line into words and answers variable lookups from a map that a test may
 * change first. Two tests call runMain instead, to see the exit code and what has or has not
 * happened by then. The one with hostile files does so in a child process, so that a hang or a
 * crash cannot take the test program with it.
 */
#include "engine/app/app_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/run_main.h"
#include "support/child_process.h"

namespace eng {
namespace {

// Cuts at spaces and drops empty pieces, so an empty line gives no words at all. There is no
// quoting, so a path with a space in it comes out as two words. The views point into a static
// store that the next call clears: a result must be used up before split runs again.
std::vector<std::string_view> split(const std::string& line) {
  static std::vector<std::string> store;  // keeps the views alive for the test
  store.clear();
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    size_t j = line.find(' ', i);
    if (j == std::string::npos) j = line.size();
    if (j > i) store.push_back(line.substr(i, j - i));
    // Steps past the space, or to size() + 1 at the end of the line, which ends the loop.
    i = j + 1;
  }
  // The views are taken only once the store is complete. A push_back that grows the vector moves
  // its strings, and a short string keeps its text inside itself, so an earlier view would dangle.
  for (auto& s : store) out.push_back(s);
  return out;
}

class Options : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("opts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // In a raw string the backslashes reach the file as they stand, so the JSON holds an escaped
    // quote, an escaped backslash and an escaped newline.
    write("good.json", R"({"host": "127.0.0.1", "nick": "a\"b\\c\n"})");
    write("array.json", "[1, 2]");
    write("broken.json", "{\"host\": ");
    // The byte e9 followed by a quote is no UTF-8 sequence, and JSON text has to be UTF-8.
    write("latin1.json", "{\"name\": \"\xe9\"}");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when write returns.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::string path(const std::string& name) { return (dir / name).string(); }
  std::variant<AppOptions, OptionError> parse(const std::string& line) {
    // The lookup adds an empty string for a name the map lacks, so to the parser an unset variable
    // and an empty one are the same.
    return parseAppOptions(split(line), [this](const char* name) { return env[name]; });
  }
  std::filesystem::path dir;
  std::map<std::string, std::string> env{{"HOME", "/home/p"}};
};

TEST_F(Options, GoodLines) {
  struct Case {
    std::string line;
    PlatformName platform;
    std::string dataDir;
    std::optional<Size> size;
  };
  // The empty line gives the defaults: Android, the folder under HOME and no size. A value may
  // follow an equals sign or be the next word, and of a repeated option the last one counts.
  const std::vector<Case> cases{
      {"", PlatformName::Android, "/home/p/.local/share/runner", {}},
      {"--platform windows", PlatformName::Windows, "/home/p/.local/share/runner", {}},
      {"--platform=ios --size=2340x1080", PlatformName::Ios, "/home/p/.local/share/runner", Size{2340, 1080}},
      {"--data-dir /tmp/save --size 1024x768", PlatformName::Android, "/tmp/save", Size{1024, 768}},
      {"--platform windows --platform android", PlatformName::Android, "/home/p/.local/share/runner", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto r = parse(c.line);
    // The streamed part runs only when the assertion fails, so this get does not throw on a good
    // result.
    ASSERT_TRUE(std::holds_alternative<AppOptions>(r)) << std::get<OptionError>(r).message;
    auto& o = std::get<AppOptions>(r);
    EXPECT_EQ(o.platform, c.platform);
    EXPECT_EQ(o.dataDir, c.dataDir);
    EXPECT_EQ(o.windowSize, c.size);
    EXPECT_EQ(o.settingsJson, "{}");
  }
}

TEST_F(Options, DataDirFollowsXdgWhenItIsAbsolute) {
  env["XDG_DATA_HOME"] = "/xdg";
  EXPECT_EQ(std::get<AppOptions>(parse("")).dataDir, "/xdg/runner");
  env["XDG_DATA_HOME"] = "relative/path";  // ignored, as the XDG rules say
  EXPECT_EQ(std::get<AppOptions>(parse("")).dataDir, "/home/p/.local/share/runner");
  // With neither variable set there is no folder to fall back on, so the empty line is refused,
  // while a line that names its own folder still passes.
  env.clear();
  EXPECT_TRUE(std::holds_alternative<OptionError>(parse("")));
  EXPECT_TRUE(std::holds_alternative<AppOptions>(parse("--data-dir /d")));
}

TEST_F(Options, SettingsFileIsCheckedAndHandedOnAsJsonText) {
  auto r = parse("--settings " + path("good.json"));
  ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
  // The spaces after the colons and the comma are gone: the file is parsed and written out again,
  // not passed on byte for byte.
  EXPECT_EQ(std::get<AppOptions>(r).settingsJson, R"({"host":"127.0.0.1","nick":"a\"b\\c\n"})");
}

TEST_F(Options, TheGamesCheckOfTheSettingsRefusesThemBeforeAnythingOpens) {
  std::string checked;
  const RunnerInfo info{.name = "runner", .checkSettings = [&](std::string_view json) -> std::optional<std::string> {
                          // Copies the text, since the view need not outlive the call.
                          checked = json;
                          return "unknown setting \"host\"";
                        }};
  std::string file = path("good.json"), data = path("data");
  char* argv[] = {const_cast<char*>("runner"), const_cast<char*>("--settings"), file.data(),
                  const_cast<char*>("--data-dir"), data.data()};
  EXPECT_EQ(runMain(5, argv, info, {}), 2) << "a bad settings file is a bad command line";
  EXPECT_EQ(checked, R"({"host":"127.0.0.1","nick":"a\"b\\c\n"})");
  EXPECT_FALSE(std::filesystem::exists(data)) << "refused before the data folder is made";
}

TEST_F(Options, BadLinesSayWhatIsWrong) {
  // Each expected text is only a part of the message. The size rows show that the value must match
  // to its last character, with no zero and no sign, and the Android row that platform names are
  // matched by case.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"--frobnicate", "unknown option '--frobnicate'"},
      {"play", "unexpected argument 'play'"},
      {"--platform", "--platform needs a value"},
      {"--platform linux", "--platform must be android, ios or windows, not 'linux'"},
      {"--platform Android", "not 'Android'"},
      {"--size 1280", "--size must be WIDTHxHEIGHT"},
      {"--size 0x720", "--size must be WIDTHxHEIGHT"},
      {"--size 1280x720px", "--size must be WIDTHxHEIGHT"},
      {"--size -5x10", "--size must be WIDTHxHEIGHT"},
      {"--data-dir=", "--data-dir needs a folder"},
      {"--help=yes", "--help takes no value"},
      {"--settings", "--settings needs a value"},
      {"--settings " + path("none.json"), "cannot be read"},
      {"--settings " + dir.string(), "is not a regular file"},  // a folder: read as a stream, it threw
      {"--settings " + path("array.json"), "must hold a JSON object"},
      {"--settings " + path("broken.json"), "is not valid JSON"},
      {"--settings " + path("latin1.json"), "is not valid JSON"},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(line);
    auto r = parse(line);
    ASSERT_TRUE(std::holds_alternative<OptionError>(r));
    const std::string& msg = std::get<OptionError>(r).message;
    EXPECT_NE(msg.find(expected), std::string::npos) << msg;
    // The message must stay on one line whatever the bad input was.
    EXPECT_EQ(msg.find('\n'), std::string::npos);
  }
}

// Files no settings file should be: each is refused with one line and the bad-usage exit, without
// hanging, running out of memory or crashing. Each runs in a child process with a time bound.
TEST_F(Options, HostileSettingsFilesAreRefusedWithOneLine) {
  // Opening a pipe for reading waits until someone opens it for writing, so the file's type has to
  // be checked before it is read.
  ASSERT_EQ(::mkfifo(path("fifo.json").c_str(), 0600), 0);  // no writer ever comes
  write("empty.json", "");
  write("huge.json", "{}");
  // Stretches the two-byte file to 200 MiB of mostly zeros without writing them from here.
  std::filesystem::resize_file(path("huge.json"), 200u << 20);
  // The letters alone fill the limit and the nine characters of JSON around them go over it, so
  // this is the smallest overrun but eight.
  write("just-over.json", "{\"a\": \"" + std::string(kMaxSettingsBytes, 'x') + "\"}");
  // Every bracket is closed and the file is about 140 kB, far below the size limit, so only the
  // depth check can refuse it.
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  write("deep.json", "{\"a\": " + deep + "}");
  write("deep-in-text.json", "{\"a\": \"" + std::string(70000, '[') + "\", \"b\": [[1]]}");
  struct Case {
    std::string file;
    std::string expected;  // in the one line; empty: accepted
  };
  const std::vector<Case> cases{
      {path("fifo.json"), "is not a regular file"},        {"/dev/zero", "is not a regular file"},
      {path("huge.json"), "is larger than 1048576 bytes"}, {path("just-over.json"), "is larger than 1048576 bytes"},
      {path("deep.json"), "nests deeper than 64 levels"},  {path("empty.json"), "is not valid JSON"},
  };
  for (const auto& [file, expected] : cases) {
    SCOPED_TRACE(file);
    std::string data = path("data");
    auto end = testing_support::runInChild(
        [&] {
          char* argv[] = {const_cast<char*>("runner"), const_cast<char*>("--settings"), const_cast<char*>(file.c_str()),
                          const_cast<char*>("--data-dir"), data.data()};
          return runMain(5, argv, {.name = "runner"}, {});
        },
        std::chrono::seconds(20), size_t(1) << 30);
    EXPECT_FALSE(end.timedOut) << "still reading after 20 s";
    if (end.timedOut) continue;
    EXPECT_EQ(end.signal, 0) << end.err;
    EXPECT_EQ(end.exitCode, 2) << end.err;
    // The line opens with the name given in the RunnerInfo, then the option and the path.
    EXPECT_NE(end.err.find("runner: --settings " + file + ": " + expected), std::string::npos) << end.err;
    EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 1) << end.err;
  }
  // Brackets inside a text are no nesting.
  auto r = parse("--settings " + path("deep-in-text.json"));
  ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
  // The real nesting here is three levels, the object and two arrays, well within 64.
  EXPECT_NE(std::get<AppOptions>(r).settingsJson.find("[[1]]"), std::string::npos);
}

TEST_F(Options, HelpAndVersionNeedNothingElse) {
  env.clear();  // no data folder could be found, and none is needed
  EXPECT_TRUE(std::get<AppOptions>(parse("--help")).help);
  // The settings file is broken and would be refused on its own, yet --version still gets its
  // answer.
  EXPECT_TRUE(std::get<AppOptions>(parse("--version --settings " + path("broken.json"))).version);
}

}  // namespace
}  // namespace eng
