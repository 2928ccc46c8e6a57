#pragma once
// The layout of the pet screen: the egg on its stand with the draw button under it, the picture
// place with the four pets' pictures and the arrows beside it, the shown pet's name, grade,
// level, experience, skill and copies, the fragments held, and the send-to-fight (or summon) and
// level-up buttons.

#include <array>
#include <memory>

#include "engine/armature/armature.h"
#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_blood.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class PetChildLayer : public MyBaseUI {
 public:
  // Where the shown pet's picture stands, and the swipe area over it.
  static constexpr eng::Vec2 kPicturePlace{770, 410};
  static constexpr eng::Rect kSwipeArea{{470, 310}, {600, 200}};
  static constexpr eng::Vec2 kEggSpot{275, 370};
  static constexpr eng::Vec2 kEggEffectSpot{275, 440};
  static constexpr const char* kDigitStrip = "pic/Ui/Public/Label/Public_Label_01.png";
  static constexpr const char* kDigits = "0,1,2,3,4,5,6,7,8,9,w,x";
  static constexpr const char* kSummonCaption = "pic/Ui/Public/Label/Public_Label_178a.png";
  static constexpr const char* kFightCaption = "pic/Ui/Public/Label/Public_Label_177.png";

  void initUI();

  eng::Handle<eng::Label> PetName;
  eng::Handle<MyImage> PetGrade;
  eng::Handle<eng::Label> PetLv;
  eng::Handle<CMBlood> PetExp;
  eng::Handle<eng::Label> PetSkill;
  eng::Handle<eng::Label> PetNum;
  eng::Handle<CMImageFont> LabNowHaveNum;
  std::array<eng::Handle<MyImage>, 4> HeroBg;
  eng::Handle<eng::Button> PetLeftBtn;
  eng::Handle<eng::Button> PetRightBtn;
  eng::Handle<eng::Button> btnDraw;
  eng::Handle<CMImageFont> LabDrawNum;
  eng::Handle<eng::Label> LabDrawFreeNum;
  eng::Handle<eng::Button> btnFightOrSummon;
  eng::Handle<MyImage> btnIcon;
  eng::Handle<eng::Button> btnLvUp;
  eng::Handle<eng::Armature> PetEggAct;
};

// A wide push button of the pet screens, with its caption picture left of centre.
std::shared_ptr<eng::Button> petWideButton(eng::Node& parent, const char* caption, eng::Vec2 at,
                                           std::shared_ptr<MyImage>* captionOut = nullptr);
std::shared_ptr<eng::Label> petLabel(eng::Node& parent, const char* text, eng::Vec2 at, int size,
                                     eng::Vec2 anchor = {0.5, 0.5});

}  // namespace game
