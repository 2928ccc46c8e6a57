#pragma once
// The pose of a skeleton at one moment of a movement: every bone's transform in skeleton space,
// its opacity, and which alternative pictures its parts show. Evaluating allocates nothing.

#include <string_view>
#include <vector>

#include "engine/armature/armature_data.h"

namespace eng {

struct BonePose {
  Affine world;           // bone space -> skeleton space
  double opacity = 1;     // multiplied down the bone tree
  std::string_view swap;  // the parts' alternative in use; empty: their own pictures
};

class ArmaturePose {
 public:
  explicit ArmaturePose(const ArmatureData& data);

  // Every bone at its rest, every part on its own picture.
  void setRest();
  // The movement at `time` seconds from its start (clamped to its length).
  void evaluate(const MovementData& movement, double time);

  const BonePose& bone(int index) const { return bones_[static_cast<size_t>(index)]; }
  size_t boneCount() const { return bones_.size(); }

 private:
  struct Local {
    double x, y, rotation, scaleX, scaleY, opacity;
    std::string_view swap;
  };
  void compose();

  const ArmatureData* data_;
  std::vector<Local> locals_;
  std::vector<BonePose> bones_;
};

}  // namespace eng
