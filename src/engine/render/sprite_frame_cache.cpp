#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// "Dir/Name", "Dir/Name.atlas" and "Dir/Name.plist" all mean "Dir/Name.atlas".
std::string atlasFileName(std::string_view name) {
  std::string s(name);
  for (std::string_view ext : {".atlas", ".plist"}) {
    if (s.size() > ext.size() && s.ends_with(ext)) {
      s.resize(s.size() - ext.size());
      break;
    }
  }
  return s + ".atlas";
}

std::optional<std::string> readText(const std::string& name) {
  if (FileSystem* fs = FileSystem::current()) return fs->readFile(name);
  logError("atlas read without a file system: " + name);
  return std::nullopt;
}

// The picture named in the atlas lies beside the atlas file.
std::string imagePath(const std::string& atlasName, const std::string& image) {
  if (FileSystem* fs = FileSystem::current()) {
    if (auto full = fs->fullPath(atlasName)) return (full->parent_path() / image).string();
  }
  return (std::filesystem::path(atlasName).parent_path() / image).string();
}

bool readInt(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  out = it->get<int>();
  return true;
}

struct FrameRecord {
  int x = 0, y = 0, w = 0, h = 0, trimX = 0, trimY = 0, sourceW = 0, sourceH = 0;
  bool rotated = false;
};

// Reads one frame, or says what is wrong with it.
std::optional<std::string> readFrame(const nlohmann::json& j, FrameRecord& f) {
  if (!j.is_object()) return "not an object";
  const std::pair<const char*, int*> fields[] = {{"x", &f.x},
                                                 {"y", &f.y},
                                                 {"w", &f.w},
                                                 {"h", &f.h},
                                                 {"trimX", &f.trimX},
                                                 {"trimY", &f.trimY},
                                                 {"sourceW", &f.sourceW},
                                                 {"sourceH", &f.sourceH}};
  for (auto [key, out] : fields)
    if (!readInt(j, key, *out)) return std::string("field \"") + key + "\" missing or not a whole number";
  if (auto it = j.find("rotated"); it != j.end()) {
    if (!it->is_boolean()) return "field \"rotated\" is not a boolean";
    f.rotated = it->get<bool>();
  }
  if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0) return "empty or negative rectangle";
  const int tw = f.rotated ? f.h : f.w, th = f.rotated ? f.w : f.h;
  if (f.trimX < 0 || f.trimY < 0 || f.trimX + tw > f.sourceW || f.trimY + th > f.sourceH)
    return "trimmed rectangle lies outside the source size";
  return std::nullopt;
}

}  // namespace

SpriteFrameCache::SpriteFrameCache(TextureCache* textures) : textures_(textures) {}

bool SpriteFrameCache::addAtlas(std::string_view atlasPath) {
  const std::string name = atlasFileName(atlasPath);
  if (atlases_.contains(name)) return true;
  auto text = readText(name);
  if (!text) return false;

  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  auto fail = [&](std::string_view why) {
    logError(std::string("atlas ").append(name).append(": ").append(why));
    return false;
  };
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  auto image = doc.find("image");
  if (image == doc.end() || !image->is_string() || image->get<std::string>().empty())
    return fail("field \"image\" missing");
  auto frames = doc.find("frames");
  if (frames == doc.end() || !frames->is_object()) return fail("field \"frames\" missing");

  std::shared_ptr<Texture> texture = textures_ ? textures_->load(imagePath(name, image->get<std::string>())) : nullptr;
  if (!texture) return fail("its picture cannot be loaded");

  std::vector<std::pair<std::string, SpriteFrame>> parsed;
  for (auto it = frames->begin(); it != frames->end(); ++it) {
    FrameRecord f;
    if (auto why = readFrame(it.value(), f)) return fail("frame \"" + it.key() + "\": " + *why);
    if (f.x + f.w > texture->width() || f.y + f.h > texture->height())
      return fail("frame \"" + it.key() + "\": rectangle lies outside the picture");
    const double tw = f.rotated ? f.h : f.w, th = f.rotated ? f.w : f.h;
    SpriteFrame frame{
        .texture = texture,
        .rect = {{double(f.x), double(f.y)}, {double(f.w), double(f.h)}},
        .rotated = f.rotated,
        .offset = {f.trimX + tw / 2 - f.sourceW / 2.0, -(f.trimY + th / 2 - f.sourceH / 2.0)},
        .originalSize = {double(f.sourceW), double(f.sourceH)},
    };
    parsed.emplace_back(it.key(), std::move(frame));
  }
  std::vector<std::string> names;
  names.reserve(parsed.size());
  for (auto& [frameName, frame] : parsed) {
    names.push_back(frameName);
    frames_.insert_or_assign(frameName, std::move(frame));
  }
  atlases_.emplace(name, std::move(names));
  return true;
}

void SpriteFrameCache::removeAtlas(std::string_view atlasPath) {
  auto it = atlases_.find(atlasFileName(atlasPath));
  if (it == atlases_.end()) return;
  for (auto& frameName : it->second) frames_.erase(frameName);
  atlases_.erase(it);
}

std::optional<SpriteFrame> SpriteFrameCache::find(std::string_view frameName) const {
  if (frameName.starts_with('#')) frameName.remove_prefix(1);
  auto it = frames_.find(frameName);
  if (it == frames_.end()) return std::nullopt;
  return it->second;
}

void SpriteFrameCache::add(std::string name, SpriteFrame frame) {
  frames_.insert_or_assign(std::move(name), std::move(frame));
}

}  // namespace eng
