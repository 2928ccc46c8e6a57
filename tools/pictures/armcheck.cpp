// armcheck <res-root> <stamp> <armature-file>... [--cast <list>]...
//
// Checks the built armatures as the game will load them: each file's structure, its body plan and
// that its atlas holds every picture it names. A cast list (one armature a line, then the movements
// the game plays on it) also fixes which movements must exist, whether each loops or plays once,
// and the range of its length in seconds:
//
//   # comment
//   Animation/Enemy/shibie1  ghk:loop  gj:once@0.4-1.2  sj:once  sw:once@0.9-
//
// Writes <stamp> when everything holds; otherwise prints "<file>: <field>: <reason>" and exits 1.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/armature/armature_data.h"
#include "engine/armature/armature_file.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace {

using namespace eng;

// "0.4" -> 0.4; an empty text gives nothing (an open end of a range).
std::optional<double> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

struct Expectation {
  std::string movement;
  bool loop = false;
  std::optional<double> shortest, longest;
};

// "gj:once@0.4-1.2" -> movement, loop flag and length range; nothing when malformed.
std::optional<Expectation> readExpectation(const std::string& word) {
  Expectation e;
  const auto colon = word.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  e.movement = word.substr(0, colon);
  std::string rest = word.substr(colon + 1);
  std::string range;
  if (auto at = rest.find('@'); at != std::string::npos) {
    range = rest.substr(at + 1);
    rest.resize(at);
  }
  if (rest == "loop") {
    e.loop = true;
  } else if (rest != "once") {
    return std::nullopt;
  }
  if (!range.empty()) {
    const auto dash = range.find('-');
    if (dash == std::string::npos) return std::nullopt;
    e.shortest = number(range.substr(0, dash));
    e.longest = number(range.substr(dash + 1));
    if (!e.shortest && !e.longest) return std::nullopt;
  }
  return e;
}

class Checker {
 public:
  explicit Checker(FileSystem& files) : files_(files), loader_([this](const std::string& p) { return read(p); }) {}

  void checkFile(const std::string& armature) {
    if (auto bad = validateArmatureFile(files_, armature)) fail(bad->message());
  }

  void checkCast(const std::filesystem::path& list) {
    std::ifstream in(list);
    if (!in) return fail(list.string() + ": cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::string armature;
      if (!(words >> armature)) continue;
      const std::string where = list.string() + ":" + std::to_string(number) + ": " + armature;
      auto result = loader_.load(armature);
      if (auto* err = std::get_if<ArmatureFileError>(&result)) {
        fail(where + ": " + err->message());
        continue;
      }
      const ArmatureData& data = *std::get<std::shared_ptr<const ArmatureData>>(result);
      for (std::string word; words >> word;) {
        auto e = readExpectation(word);
        if (!e) {
          fail(where + ": '" + word + "' is not <movement>:loop|once[@min-max]");
          continue;
        }
        const MovementData* m = data.findMovement(e->movement);
        if (!m) {
          fail(where + ": has no movement '" + e->movement + "'");
          continue;
        }
        if (m->loop != e->loop)
          fail(where + ": movement '" + e->movement + "' must " + (e->loop ? "loop" : "play once"));
        if ((e->shortest && m->duration < *e->shortest - 1e-9) || (e->longest && m->duration > *e->longest + 1e-9))
          fail(where + ": movement '" + e->movement + "' lasts " + std::to_string(m->duration) + " s, outside " +
               word.substr(word.find('@') + 1));
      }
    }
  }

  int failures() const { return failures_; }

 private:
  std::optional<std::string> read(const std::string& path) const {
    auto full = files_.fullPath(path);
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void fail(const std::string& message) {
    std::fprintf(stderr, "armcheck: %s\n", message.c_str());
    ++failures_;
  }

  FileSystem& files_;
  ArmatureLoader loader_;
  int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: armcheck <res-root> <stamp> <armature-file>... [--cast <list>]...\n");
    return 2;
  }
  setLogSink({[](LogLevel level, std::string_view text) {
                if (level != LogLevel::Info)
                  std::fprintf(stderr, "armcheck: %.*s\n", static_cast<int>(text.size()), text.data());
              },
              [](std::string_view) {}});
  FileSystem files(argv[1], std::filesystem::temp_directory_path());
  files.addSearchPath("res/");
  files.addSearchPath("res/pic");
  Checker checker(files);
  std::vector<std::filesystem::path> casts;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--cast" && i + 1 < argc) {
      casts.emplace_back(argv[++i]);
    } else {
      checker.checkFile(a);
    }
  }
  for (auto& list : casts) checker.checkCast(list);
  if (checker.failures()) return 1;
  std::ofstream(argv[2]) << "checked\n";
  return 0;
}
