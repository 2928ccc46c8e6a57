#pragma once
// The layout of the pet level-up screen, all on one panel: the pet's picture, grade, name and
// copies on the left; its level step, experience, skill, release reward and the level-up and
// release buttons on the right; the back button at the top right. And the release confirm.

#include <cstdint>
#include <memory>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "screens/pets/pet_dialogs.h"
#include "ui/cm_blood.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class PetLvUpChildLayer : public MyBaseUI {
 public:
  // The release button's place, and its place at the top level where the level-up button is gone.
  static constexpr eng::Vec2 kFreeBtnSpot{330, -192};
  static constexpr eng::Vec2 kFreeBtnTopSpot{222, -192};
  static constexpr const char* kCoinIcon = "pic/Icon/public/Public_icon_jinbi.png";
  static constexpr const char* kDiamondIcon = "pic/Icon/public/Public_icon_zuanshi.png";

  void initUI();

  eng::Handle<MyImage> ViewBg;
  eng::Handle<eng::Label> PetName;
  eng::Handle<CMImageFont> PetNowHaveNum;
  eng::Handle<MyImage> PetIcon;
  eng::Handle<MyImage> PetGrade;
  eng::Handle<CMBlood> PetExp;
  eng::Handle<eng::Label> PetNowLv;
  eng::Handle<MyImage> PetSprite;
  eng::Handle<eng::Label> PetNextLv;
  eng::Handle<eng::Label> PetMaxLv;
  eng::Handle<eng::Label> PetSkill;
  eng::Handle<eng::Label> PetFreeGetNum;
  eng::Handle<eng::Button> btnLvUp;
  eng::Handle<MyImage> PetLvUpIcon;
  eng::Handle<CMImageFont> PetLvUpNum;
  eng::Handle<eng::Button> btnFree;
  eng::Handle<eng::Button> btnBack;
};

// The release confirm for one pet.
class PetFreeChildLayer : public PetConfirmBase {
 public:
  void initUI(int64_t pet);
  eng::Handle<eng::Button> btnFreeOK;
  eng::Handle<eng::Label> PetName;
  eng::Handle<eng::Label> PetFreeNum;
};

}  // namespace game
