#pragma once
// The armature files the game has registered, by armature name. Registering reads the file (and
// its body plan) once and loads its atlas; armatures are then created by name.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/armature/armature_data.h"
#include "engine/armature/armature_file.h"
#include "engine/base/current.h"
#include "engine/render/texture.h"

namespace eng {

class ArmatureLibrary : public Current<ArmatureLibrary> {
 public:
  // Reads through FileSystem::current() and loads atlases into SpriteFrameCache::current().
  ArmatureLibrary();

  // "Animation/Enemy/shibie1" reads "Animation/Enemy/shibie1.arm" and registers "shibie1".
  // Once per path. False when the file is missing (reported once as missing) or bad (logged
  // with file and field); the game goes on without that armature.
  // `reading` says when the picture of its atlas is read (as its description says, by default).
  bool registerFile(std::string_view path, PageReading reading = PageReading::AsDescribed);
  // Reads the file now, if it is not registered yet, and starts decoding the picture of its atlas
  // into `set` when registering it with `reading` would read the picture at once. A later
  // registerFile takes the file read here.
  void prefetch(std::string_view path, PageReading reading, const std::shared_ptr<PictureSet>& set);
  // The picture file of a registered armature's atlas, as found; nothing when it is not registered.
  std::optional<std::string> pageOf(std::string_view name) const;
  // The data of a registered armature, or null.
  std::shared_ptr<const ArmatureData> find(std::string_view name) const;

 private:
  ArmatureLoader loader_;
  std::map<std::string, bool, std::less<>> tried_;  // path -> registered
  std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> byName_;
  std::map<std::string, ArmatureLoader::Result, std::less<>> readAhead_;  // path -> what prefetch read
};

}  // namespace eng
