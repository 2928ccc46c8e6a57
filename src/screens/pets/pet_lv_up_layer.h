#pragma once
// The pet level-up screen: the pet shown last on the pet screen, levelled a step at a time for
// coins (the last step for diamonds), and its spare copies released for fragments.

#include <cstdint>
#include <memory>

#include "screens/pets/pet_lv_up_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class PetLvUpLayer : public Screen {
 public:
  static constexpr int64_t kDiamondLevel = 30;

  explicit PetLvUpLayer(const ScreenArg& arg = {});
  void ClickBack() override;

  void init();
  void ClickLvUp();
  void ClickPetFree();
  void ClickFree();

  PetLvUpChildLayer& layout() const { return *layout_; }
  int64_t SelectPetsInd = 1;
  eng::Handle<PetFreeChildLayer> freeDialog;

 private:
  std::shared_ptr<PetLvUpChildLayer> layout_;
};

}  // namespace game
