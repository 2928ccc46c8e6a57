#pragma once
// Reading armature files (".arm") and the body-plan files (".motions") that hold movements shared
// by many characters. Both are JSON; docs/armature-format.md is the artists' guide.
//
//   res/Animation/Enemy/shibie1.arm
//   {
//     "atlas": "Animation/Enemy/shibie1",      atlas of the part pictures (".atlas" is added)
//     "plan": "Animation/plans/biped",         optional: shared movements (".motions" is added)
//     "timeScale": 1.2,                        optional: stretches every movement taken from the plan
//     "movementTimeScale": {"run": 0.9},       optional: the same for one plan movement
//     "fps": 30,                               optional: rate of movements timed in frames
//     "box": [-40, -50, 80, 110],              optional: content box x, y, w, h in skeleton space;
//                                              else the rest pose's bounds
//     "bones": [ {"name": "root"},
//                {"name": "body", "parent": "root", "x": 0, "y": 30, "rotation": 0,
//                 "scaleX": 1, "scaleY": 1} ],  parents before children; y up, degrees clockwise
//     "parts": [ {"slot": "body", "bone": "body", "frame": "shibie1/body.png", "z": 0,
//                 "x": 0, "y": 10, "swaps": {"hurt": "shibie1/body_hurt.png"}} ],
//     "movements": {
//       "run": {"duration": 0.5, "loop": true,
//               "tracks": {"body": [{"time": 0, "y": 0, "ease": "inout"},
//                                   {"time": 0.25, "y": 6, "rotation": -4, "ease": "inout"},
//                                   {"time": 0.5, "y": 0}]}},
//       "gj": {"frames": 18, "fps": 30,
//              "tracks": {"body": [{"frame": 0, "swap": "hurt"}, {"frame": 18, "swap": ""}]}}
//     }
//   }
//
//   res/Animation/plans/biped.motions
//   { "bones": ["root", "body", "head"], "fps": 30, "movements": { ...as above... } }
//
// Keyframe values are relative to the bone's rest: x, y and rotation are added, scaleX and scaleY
// multiply, opacity (0..1) multiplies down the bone tree. Each value is its own channel: a key
// without it does not constrain it. Before a channel's first key it holds that key's value, after
// the last key the last value. "ease" (linear, in, out, inout, step) shapes the way to the next key.
// "swap" switches the bone's parts to their alternative of that name ("" = their own picture).
// A character's own movement replaces the plan's movement of the same name. Unknown fields are
// errors, so that a typing slip fails the asset build instead of silently animating nothing.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/armature/armature_data.h"

namespace eng {

class FileSystem;

// What is wrong with a file, and where: "movements.run.tracks.armL[2].time".
struct ArmatureFileError {
  std::string file;
  std::string field;
  std::string reason;
  std::string message() const;
};

// Gives the text of a resource by its path ("Animation/plans/biped.motions"), or nothing.
using ResourceReader = std::function<std::optional<std::string>(const std::string& path)>;

struct MotionPlan;

// Parses armature files; each body plan is parsed once and shared by the characters that use it.
class ArmatureLoader {
 public:
  explicit ArmatureLoader(ResourceReader read);
  ~ArmatureLoader();
  ArmatureLoader(const ArmatureLoader&) = delete;
  ArmatureLoader& operator=(const ArmatureLoader&) = delete;

  using Result = std::variant<std::shared_ptr<const ArmatureData>, ArmatureFileError>;
  // `path` as the game registers it: "Animation/Enemy/shibie1" (".arm" may be given or not).
  Result load(std::string_view path);
  // Parses given text as the file `path` (its plan is still read through the reader).
  Result parse(std::string_view path, std::string_view text);

 private:
  std::variant<std::shared_ptr<const MotionPlan>, ArmatureFileError> plan(const std::string& path);

  ResourceReader read_;
  std::map<std::string, std::shared_ptr<const MotionPlan>, std::less<>> plans_;
};

// "Animation/Enemy/shibie1" -> "Animation/Enemy/shibie1.arm"; the stem is the armature's name.
std::string armatureFilePath(std::string_view path);
std::string armatureNameOf(std::string_view path);

// Checks a file as the game will load it through `files`: its structure, its plan, and that its
// atlas exists and holds every picture it names. Nothing when the file is sound.
std::optional<ArmatureFileError> validateArmatureFile(const FileSystem& files, std::string_view path);

}  // namespace eng
