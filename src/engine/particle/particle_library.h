#pragma once
// Particle files parsed once and shared by every system made from them.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/current.h"
#include "engine/particle/particle_config.h"

namespace eng {

class ParticleLibrary : public Current<ParticleLibrary> {
 public:
  // Reads through FileSystem::current(). Null when the file is missing (reported once as missing)
  // or bad (logged once with file and field).
  std::shared_ptr<const ParticleConfig> load(std::string_view path);

 private:
  std::map<std::string, std::shared_ptr<const ParticleConfig>, std::less<>> files_;  // null: failed
};

}  // namespace eng
