#pragma once
// The hero upgrade screen's preview: the hero runs, attacks three times with its hit effects, and
// after 4 s turns into its berserk form, which runs and attacks three times once more and then
// runs on. The node stands where the hero stands; the armature on show is its child, and every
// timed step is bound to this node, so a step always reaches the armature shown at that moment.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/scene/node.h"

namespace game {

class HeroPreview : public eng::Node {
 public:
  static constexpr double kFirstAttack = 2;
  static constexpr double kSwitch = 4;
  static constexpr int kBerserkRow = 100;
  static constexpr double kShowScale = 1.5;

  explicit HeroPreview(int64_t hero);
  void onEnter() override;

  eng::Armature* armature() const { return shown_.get(); }
  // The actor row of the armature on show: the hero's, then its berserk form's.
  int row() const { return row_; }
  int step() const { return step_; }

 private:
  // Puts the armature of `row` on show and starts its timed run.
  void show(int row);
  void attack(int n);
  void onMovement(eng::MovementEvent event);

  int64_t hero_;
  int row_ = 0;
  int step_ = 1;
  bool started_ = false;
  eng::Handle<eng::Armature> shown_;
};

// The armature files a hero's preview needs, without their extension.
const std::vector<std::string>& heroArmatureFiles(int64_t hero);

}  // namespace game
