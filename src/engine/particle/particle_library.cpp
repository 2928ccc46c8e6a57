/*
 * Loads particle configs by normalized path and remembers both successes and failures, so each
 * path is read at most once per library.
 */
#include "engine/particle/particle_library.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace eng {

std::shared_ptr<const ParticleConfig> ParticleLibrary::load(std::string_view path) {
  const std::string file = particleFilePath(path);
  if (auto it = files_.find(file); it != files_.end()) return it->second;
  // The entry exists, as null, before anything is read. Each early return below leaves it so, and
  // later calls return null without reading or logging again.
  std::shared_ptr<const ParticleConfig>& slot = files_[file];
  FileSystem* fs = FileSystem::current();
  if (!fs) {
    logError("particle file read without a file system: " + file);
    return nullptr;
  }
  auto text = fs->readFile(file);  // reports a missing file itself
  if (!text) return nullptr;
  auto parsed = parseParticleConfig(file, *text);
  if (auto* err = std::get_if<ParticleFileError>(&parsed)) {
    logError("particle file " + err->message());
    return nullptr;
  }
  slot = std::get<std::shared_ptr<const ParticleConfig>>(std::move(parsed));
  return slot;
}

}  // namespace eng
