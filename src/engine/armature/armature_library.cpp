#include "engine/armature/armature_library.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

std::optional<std::string> readResource(const std::string& path) {
  FileSystem* fs = FileSystem::current();
  if (!fs || !fs->exists(path)) return std::nullopt;
  return fs->readFile(path);
}

}  // namespace

ArmatureLibrary::ArmatureLibrary() : loader_(readResource) {}

bool ArmatureLibrary::registerFile(std::string_view path) {
  if (auto it = tried_.find(path); it != tried_.end()) return it->second;
  bool& ok = tried_.emplace(std::string(path), false).first->second;
  if (!FileSystem::current()) {
    logError("armature registered without a file system: " + std::string(path));
    return false;
  }
  auto result = loader_.load(path);
  if (auto* err = std::get_if<ArmatureFileError>(&result)) {
    if (err->field == "(file)") {
      logMissingFile(err->file);
    } else {
      logError("armature file " + err->message());
    }
    return false;
  }
  auto data = std::get<std::shared_ptr<const ArmatureData>>(std::move(result));
  if (auto known = byName_.find(data->name); known != byName_.end()) {
    logError("armature '" + data->name + "' of " + data->file + " is already registered from " + known->second->file);
    return false;
  }
  if (SpriteFrameCache* frames = SpriteFrameCache::current()) {
    frames->addAtlas(data->atlas);
  } else {
    logError("armature " + data->file + " registered without a sprite frame cache");
  }
  byName_.emplace(data->name, std::move(data));
  ok = true;
  return true;
}

std::shared_ptr<const ArmatureData> ArmatureLibrary::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace eng
