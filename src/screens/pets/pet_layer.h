#pragma once
// The pet screen: the four pets one at a time on a swipeable picture place, the egg that draws
// pets and fragments (free draws first, else for diamonds), summoning a pet not owned for
// fragments, sending an owned pet into the runs, and the way to its level-up screen.

#include <cstdint>
#include <memory>

#include "engine/scene/scheduler.h"
#include "screens/pets/pet_child_layer.h"
#include "screens/pets/pet_dialogs.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class PetLayer : public Screen {
 public:
  static constexpr int64_t kPets = 4;
  static constexpr double kEggTick = 3.5;
  static constexpr double kOpenDelay = 0.3;
  static constexpr double kSwipeDeadZone = 10;
  static constexpr double kSlide = 300;
  static constexpr double kSlideTime = 0.5;

  explicit PetLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void onExit() override;
  void ClickBack() override;

  void selectClick(int64_t pet);
  void ClickPetRight(int64_t steps = 1);
  void ClickPetLeft(int64_t steps = 1);
  // The swipe from `from` to `to`, in frame coordinates.
  void onSwipe(eng::Vec2 from, eng::Vec2 to);
  void ClickPetDraw();
  void ClickDraw();
  void ClickPetFightOrSummon();
  void ClickSummon();
  void ClickPetLvUp();
  void EggAct();
  void flushLayer();

  PetChildLayer& layout() const { return *layout_; }
  bool eggTicking() const { return eggTimer_ != 0; }
  int64_t selectPetInd = 1;
  eng::Vec2 TouchBegin;
  eng::Handle<PetDrawChildLayer> PetDrawChildLayer_;
  eng::Handle<PetSummonChildLayer> PetSummonChildLayer_;

 private:
  void startEggTimer();
  void stopEggTimer();
  void openEgg();
  void slide(int64_t from, int64_t to, double dx);

  std::shared_ptr<PetChildLayer> layout_;
  eng::TimerId eggTimer_ = 0;
  bool entered_ = false;
};

}  // namespace game
