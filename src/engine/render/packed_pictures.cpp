/*
 * Turns a picture's path into its place on an atlas page in two stages. Reading the index only
 * notes which atlas each picture belongs to; an atlas's own description is read when one of its
 * pictures is first looked up, and then yields the places of all of them together. An atlas that
 * fails is forgotten with all its pictures, so later lookups find nothing and do not read it
 * again. Paths are matched as normalised strings, so a lookup must use the same form.
 */
#include "engine/render/packed_pictures.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Parses with exceptions off, so a file that cannot be opened, bad JSON and a top level that is
// not an object all come back as nothing.
std::optional<nlohmann::json> readJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

// A missing or non-integer field gives -1, which fails whichever check `readAtlas` makes on it.
int whole(const nlohmann::json& frame, const char* key) {
  auto it = frame.find(key);
  return it != frame.end() && it->is_number_integer() ? it->get<int>() : -1;
}

}  // namespace

void PackedPictures::readIndex(const fs::path& indexFile) {
  // Cleared before the file is read, so a broken index leaves nothing packed rather than the old
  // entries.
  atlasOf_.clear();
  places_.clear();
  atlasesRead_.clear();
  auto doc = readJson(indexFile);
  if (!doc) {
    logError("packed picture index " + indexFile.string() + ": not a JSON object");
    return;
  }
  const fs::path dir = indexFile.parent_path();
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    if (!it.value().is_array()) {
      logError("packed picture index " + indexFile.string() + ": \"" + it.key() + "\" is not a list");
      continue;
    }
    const std::string atlas = (dir / it.key()).lexically_normal().string();
    for (const auto& picture : it.value()) {
      if (!picture.is_string()) continue;
      const std::string name = picture.get<std::string>();
      // The key is the full path, while `frame` keeps the name as written, since the atlas lists
      // its frames by it. A picture listed twice belongs to the atlas that comes last in the loop.
      atlasOf_.insert_or_assign((dir / name).lexically_normal().string(), Entry{.atlas = atlas, .frame = name});
    }
  }
}

std::optional<PackedPictures::Place> PackedPictures::find(const std::string& fullPath) {
  auto atlas = atlasOf_.find(fullPath);
  if (atlas == atlasOf_.end()) return std::nullopt;
  if (!atlasesRead_.contains(atlas->second.atlas) && !readAtlas(atlas->second.atlas)) {
    dropAtlasOf(fullPath);
    return std::nullopt;
  }
  auto place = places_.find(fullPath);
  if (place == places_.end()) return std::nullopt;
  return place->second;
}

void PackedPictures::dropAtlasOf(const std::string& fullPath) {
  auto atlas = atlasOf_.find(fullPath);
  if (atlas == atlasOf_.end()) return;
  // A copy, because the erasing below destroys the entry that `atlas` points to.
  const std::string file = atlas->second.atlas;
  std::erase_if(atlasOf_, [&](const auto& entry) {
    if (entry.second.atlas != file) return false;
    places_.erase(entry.first);
    return true;
  });
}

bool PackedPictures::readAtlas(const std::string& atlasFile) {
  auto fail = [&](std::string_view why) {
    logError(std::string("packed atlas ").append(atlasFile).append(": ").append(why) +
             "; its pictures are read from their own files");
    return false;
  };
  auto doc = readJson(atlasFile);
  if (!doc) return fail("missing or not a JSON object");
  auto image = doc->find("image");
  auto frames = doc->find("frames");
  if (image == doc->end() || !image->is_string() || frames == doc->end() || !frames->is_object())
    return fail("fields \"image\" and \"frames\" missing");
  const std::string page = (fs::path(atlasFile).parent_path() / image->get<std::string>()).lexically_normal().string();
  // Places gather here first, so a bad frame midway leaves `places_` without half an atlas.
  std::map<std::string, Place, std::less<>> found;
  for (const auto& [picture, entry] : atlasOf_) {
    if (entry.atlas != atlasFile) continue;
    auto it = frames->find(entry.frame);
    if (it == frames->end()) return fail("no frame " + entry.frame);
    const auto& f = *it;
    const int x = whole(f, "x"), y = whole(f, "y"), w = whole(f, "w"), h = whole(f, "h");
    const auto turned = f.find("rotated");
    // Callers cut such pictures in their own pixels (a cell of a strip, the filled part of a
    // bar), which needs the whole picture, untrimmed and upright.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || (turned != f.end() && *turned != false) || whole(f, "trimX") != 0 ||
        whole(f, "trimY") != 0 || whole(f, "sourceW") != w || whole(f, "sourceH") != h)
      return fail("frame \"" + entry.frame + "\" is not a whole, upright picture");
    found.emplace(picture, Place{.page = page, .rect = {{double(x), double(y)}, {double(w), double(h)}}});
  }
  places_.merge(found);
  // Marked only after every frame has passed; from then on `find` answers from `places_`.
  atlasesRead_.insert(atlasFile);
  return true;
}

}  // namespace eng
