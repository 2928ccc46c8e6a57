// partcheck <res-root> <stamp> <particle-file>...
//
// Checks the built particle effects as the game will load them: each file is parsed with every
// field checked (unknown fields are errors), and its picture must exist, as a file along the
// game's search paths ("res/", "res/pic") or, with a leading '#', as a frame of an atlas under
// res/. Writes <stamp> when everything holds; otherwise prints "<file>: <field>: <reason>" for
// each fault and exits 1.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/particle/particle_config.h"
#include "engine/platform/files.h"

namespace {

using namespace eng;

// Every frame name of every atlas under res/.
std::set<std::string, std::less<>> atlasFrames(const std::filesystem::path& res) {
  std::set<std::string, std::less<>> names;
  for (const std::string& rel : FileSystem::listFiles(res, true)) {
    if (!rel.ends_with(".atlas")) continue;
    std::ifstream in(res / rel, std::ios::binary);
    nlohmann::json atlas = nlohmann::json::parse(in, nullptr, false);
    if (!atlas.is_object() || !atlas.contains("frames") || !atlas["frames"].is_object()) continue;
    for (const auto& [name, frame] : atlas["frames"].items()) names.insert(name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: partcheck <res-root> <stamp> <particle-file>...\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  FileSystem files(root, root / "partcheck-unused");
  files.addSearchPath("res/");
  files.addSearchPath("res/pic");
  const auto frames = atlasFrames(root / "res");

  int faults = 0;
  auto fault = [&](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    ++faults;
  };
  for (int i = 3; i < argc; ++i) {
    const std::string file = argv[i];
    auto text = files.readFile(file);
    if (!text) {
      fault(file + ": cannot be read");
      continue;
    }
    auto parsed = parseParticleConfig(file, *text);
    if (auto* e = std::get_if<ParticleFileError>(&parsed)) {
      fault(e->message());
      continue;
    }
    const std::string& picture = std::get<std::shared_ptr<const ParticleConfig>>(parsed)->texture;
    const bool found =
        picture.starts_with('#') ? frames.contains(std::string_view(picture).substr(1)) : files.exists(picture);
    if (!found) fault(file + ": texture: no picture '" + picture + "'");
  }
  if (faults > 0) return 1;
  std::ofstream(argv[2]) << "ok\n";
  return 0;
}
