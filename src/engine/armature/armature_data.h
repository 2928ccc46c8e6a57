#pragma once
// The parsed content of an armature file: bones, parts and movements, with the body plan's shared
// movements already merged in and every time converted to seconds. Shared read-only between all
// armatures of one name. The file format is described in armature_file.h.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

// How a channel moves from one keyframe to the next; the earlier key's easing applies.
enum class Easing : uint8_t { Linear, In, Out, InOut, Step };

// Shapes a fraction 0..1 of the way between two keys.
double applyEasing(Easing e, double t);

struct BoneData {
  std::string name;
  int parent = -1;  // index into ArmatureData::bones; parents come before their children
  Vec2 position;
  double rotation = 0;  // degrees, positive clockwise
  double scaleX = 1;
  double scaleY = 1;
};

struct PartData {
  std::string slot;
  int bone = 0;
  std::string frame;  // atlas frame name, without '#'
  int z = 0;
  Vec2 offset;  // where the picture's centre lies in its bone's space
  // Alternative pictures by swap name; a keyframe's "swap" picks one.
  std::map<std::string, std::string, std::less<>> swaps;
};

// One animated value of a bone over a movement.
struct ChannelKey {
  double time = 0;  // seconds
  double value = 0;
  Easing easing = Easing::Linear;
};

// A swap key: from `time` on, the parts of the bone show their alternative `swap` ("" = own picture).
struct SwapKey {
  double time = 0;
  std::string swap;
};

enum class Channel : uint8_t { X, Y, Rotation, ScaleX, ScaleY, Opacity };
inline constexpr int kChannelCount = 6;

struct BoneTrack {
  int bone = 0;
  std::vector<ChannelKey> channels[kChannelCount];
  std::vector<SwapKey> swaps;
};

struct MovementData {
  std::string name;
  double duration = 0;  // seconds, > 0
  bool loop = false;
  std::vector<BoneTrack> tracks;
};

struct ArmatureData {
  std::string name;  // the file's stem: what armatures are created by
  std::string file;  // the path it was read from, for messages
  std::string atlas;
  std::vector<BoneData> bones;
  std::vector<PartData> parts;  // in drawing order: by z, then as written
  std::map<std::string, MovementData, std::less<>> movements;
  // The content box in skeleton space, when the file gives one; else it is measured on the rest pose.
  bool hasBox = false;
  Rect box;

  int findBone(std::string_view boneName) const;
  const MovementData* findMovement(std::string_view movement) const;
};

}  // namespace eng
