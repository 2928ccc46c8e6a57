#pragma once
// A progress bar: a background, the bar, and an optional trailing bar behind it that drains down
// to the bar when asked (a fifth of the bar a second), so a loss shows as a shrinking shadow.
// A new bar is full.

#include <optional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace game {

struct BloodOptions {
  std::string bgName;
  std::string fgName;
  std::string vgName;             // the trailing bar; empty: none
  std::optional<eng::Size> size;  // the bar's full size; absent: the bar picture's size
};

class CMBlood : public eng::Node {
 public:
  explicit CMBlood(const BloodOptions& options);

  // Shows `fraction` of the bar (drawn clamped to 0..1, kept as given); animate 1 drains the
  // trailing bar down to it, anything else moves the trailing bar with it at once. The fraction
  // already shown changes nothing.
  void setProgress(double fraction, int animate = 0);
  // One drain step: the trailing bar loses a hundredth of the full bar, never below the bar.
  void VGEfCallback();

  eng::Handle<eng::Sprite> BloodBg;
  eng::Handle<eng::Sprite> BloodVg;
  eng::Handle<eng::Sprite> BloodFg;
  eng::Size SizeMax;
  double fgVl = 1;
  double vgVl = 1;

 private:
  static constexpr double kDrainStep = 0.05;
};

}  // namespace game
