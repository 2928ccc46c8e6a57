// The named effects as the asset build ships them: every frame that a frame animation of the
// registry names lies in one of the atlases that the title screen loads before it builds the
// registry, the frames of one animation share one size, and every particle file parses and finds
// its picture there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/particle/particle_config.h"
#include "ui/animation_registry.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// What the title screen's loading steps 1 to 3 load, before step 4 fills the registry.
std::vector<std::string> titleAtlases() {
  std::vector<std::string> names;
  for (const char* base : {"FightView/Maps/FightView", "FightView/Maps/FightMap"})
    for (int i = 0; i <= 1; ++i) names.push_back(base + std::to_string(i));
  for (int i = 0; i <= 14; ++i) names.push_back("Particle/Particle" + std::to_string(i));
  for (int i = 0; i <= 4; ++i) names.push_back("Particle/ParticleHd" + std::to_string(i));
  names.push_back("FightView/JpgRes0");
  return names;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ShippedFrames {
  std::map<std::string, std::pair<int, int>> sizes;  // frame name -> its untrimmed size
  std::vector<std::string> faults;
};

ShippedFrames loadFrames(const fs::path& pic) {
  ShippedFrames shipped;
  for (const auto& atlas : titleAtlases()) {
    const fs::path file = pic / (atlas + ".atlas");
    if (!fs::is_regular_file(file)) {
      shipped.faults.push_back(atlas + ": no atlas");
      continue;
    }
    auto doc = nlohmann::json::parse(readText(file), nullptr, false);
    if (!doc.is_object() || !doc["frames"].is_object()) {
      shipped.faults.push_back(atlas + ": not an atlas");
      continue;
    }
    if (doc.value("width", 0) > 2048 || doc.value("height", 0) > 2048)
      shipped.faults.push_back(atlas + ": larger than one 2048 x 2048 page");
    for (const auto& [name, frame] : doc["frames"].items()) {
      if (!shipped.sizes.emplace(name, std::pair{frame.value("sourceW", 0), frame.value("sourceH", 0)}).second)
        shipped.faults.push_back(atlas + ": frame " + name + " lies in two atlases");
    }
  }
  return shipped;
}

TEST(ShippedEffects, EveryFrameAndParticleFileOfTheRegistryIsThere) {
#ifdef RUNNER_EFFECTS_ROOT
  // This build makes the effects: without them the test fails rather than passing unseen.
  const fs::path res = fs::path(RUNNER_EFFECTS_ROOT) / "res";
  ASSERT_TRUE(fs::is_directory(res / "pic/Particle")) << "the asset build has made no effects under " << res;
#else
  const char* root = std::getenv("RUNNER_ROOT");
  if (!root || !*root || !fs::is_directory(fs::path(root) / "res/pic/Particle"))
    GTEST_SKIP() << "no built effect atlases under RUNNER_ROOT/res/pic/Particle";
  const fs::path res = fs::path(root) / "res";
#endif
  ShippedFrames shipped = loadFrames(res / "pic");
  std::vector<std::string>& faults = shipped.faults;

  for (const AnimationEntry& e : animationRegistry()) {
    const std::string name(e.name);
    if (e.type == EffectKind::Particle) {
      std::vector<std::string_view> files;
      if (auto* one = std::get_if<std::string_view>(&e.AniName)) files.push_back(*one);
      if (auto* many = std::get_if<std::vector<std::string_view>>(&e.AniName)) files = *many;
      for (std::string_view f : files) {
        const std::string file = eng::particleFilePath(f);
        if (!fs::is_regular_file(res / file)) {
          faults.push_back(name + ": no " + file);
          continue;
        }
        auto parsed = eng::parseParticleConfig(file, readText(res / file));
        if (auto* err = std::get_if<eng::ParticleFileError>(&parsed)) {
          faults.push_back(name + ": " + err->message());
          continue;
        }
        const std::string& texture = std::get<std::shared_ptr<const eng::ParticleConfig>>(parsed)->texture;
        if (!texture.starts_with('#') || !shipped.sizes.contains(texture.substr(1)))
          faults.push_back(name + ": its picture " + texture + " is no frame of the loaded atlases");
      }
      continue;
    }
    std::set<std::pair<int, int>> sizes;
    for (int n = e.starInd; n < e.starInd + e.maxInd; ++n) {
      const std::string frame = formatFrameName(std::get<std::string_view>(e.AniName), n).value_or("?");
      auto it = shipped.sizes.find(frame);
      if (it == shipped.sizes.end()) {
        faults.push_back(name + ": no frame " + frame);
      } else {
        sizes.insert(it->second);
      }
    }
    // The sprite is centred on its frame's untrimmed size, so a frame of another size would jump.
    if (sizes.size() > 1) faults.push_back(name + ": its frames differ in size");
  }
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
}  // namespace game
