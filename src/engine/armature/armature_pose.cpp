/*
 * Builds a skeleton's pose in two stages: each bone's local values are reset to its rest and
 * overlaid with the movement's tracks, then compose() chains them down the bone tree into bones_.
 * Nothing carries over from an earlier evaluation, so times may be asked for in any order. The
 * pose holds a plain pointer to its ArmatureData and views of swap names, so both sources must
 * outlive their use here.
 */
#include "engine/armature/armature_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// Needs at least one key, sorted by time; outside the keys the nearest end value holds. With
// linear easing, keys of 10 at 0 s and 30 at 2 s give f = 0.25 and so 15 at 0.5 s.
double channelAt(const std::vector<ChannelKey>& keys, double t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  // The early returns leave t strictly between the first and last key, so i + 1 exists and b.time
  // > a.time: the division below never meets zero.
  const ChannelKey& a = keys[i];
  const ChannelKey& b = keys[i + 1];
  const double f = applyEasing(a.easing, (t - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * f;
}

// Swaps step rather than blend; before the first key the result is empty.
std::string_view swapAt(const std::vector<SwapKey>& keys, double t) {
  std::string_view current;
  for (auto& k : keys) {
    if (k.time > t) break;
    current = k.swap;
  }
  return current;
}

// Scale, then rotate clockwise by `degrees`, then move: the same order as a node's transform.
Affine boneTransform(double x, double y, double degrees, double sx, double sy) {
  const double rad = degrees * std::numbers::pi / 180.0;
  const double cs = degrees == 0 ? 1 : std::cos(rad);
  const double sn = degrees == 0 ? 0 : std::sin(rad);
  return {cs * sx, -sn * sx, sn * sy, cs * sy, x, y};
}

}  // namespace

ArmaturePose::ArmaturePose(const ArmatureData& data)
    : data_(&data), locals_(data.bones.size()), bones_(data.bones.size()) {
  setRest();
}

void ArmaturePose::setRest() {
  for (size_t i = 0; i < locals_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    locals_[i] = {b.position.x, b.position.y, b.rotation, b.scaleX, b.scaleY, 1, {}};
  }
  compose();
}

void ArmaturePose::evaluate(const MovementData& movement, double time) {
  const double t = std::clamp(time, 0.0, movement.duration);
  for (size_t i = 0; i < locals_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    locals_[i] = {b.position.x, b.position.y, b.rotation, b.scaleX, b.scaleY, 1, {}};
  }
  for (const BoneTrack& track : movement.tracks) {
    Local& l = locals_[static_cast<size_t>(track.bone)];
    auto has = [&](Channel c) { return !track.channels[static_cast<int>(c)].empty(); };
    auto at = [&](Channel c) { return channelAt(track.channels[static_cast<int>(c)], t); };
    // Position and rotation add to the rest and scale multiplies it (rest 2, key 0.5 gives 1),
    // while opacity replaces it.
    if (has(Channel::X)) l.x += at(Channel::X);
    if (has(Channel::Y)) l.y += at(Channel::Y);
    if (has(Channel::Rotation)) l.rotation += at(Channel::Rotation);
    if (has(Channel::ScaleX)) l.scaleX *= at(Channel::ScaleX);
    if (has(Channel::ScaleY)) l.scaleY *= at(Channel::ScaleY);
    if (has(Channel::Opacity)) l.opacity = std::clamp(at(Channel::Opacity), 0.0, 1.0);
    if (!track.swaps.empty()) l.swap = swapAt(track.swaps, t);
  }
  compose();
}

void ArmaturePose::compose() {
  for (size_t i = 0; i < locals_.size(); ++i) {
    const Local& l = locals_[i];
    const Affine local = boneTransform(l.x, l.y, l.rotation, l.scaleX, l.scaleY);
    const int parent = data_->bones[i].parent;
    if (parent < 0) {
      bones_[i] = {local, l.opacity, l.swap};
    } else {
      // Reads a result of this same pass, so a parent must come before its children in the bone
      // list.
      const BonePose& p = bones_[static_cast<size_t>(parent)];
      bones_[i] = {p.world * local, p.opacity * l.opacity, l.swap};
    }
  }
}

}  // namespace eng
