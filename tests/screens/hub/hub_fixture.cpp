#include "hub_fixture.h"

#include "progress/player_info_logic.h"
#include "screens/hub/public_main_sprite.h"
#include "shell/skip_loading_layer.h"
#include "shell/title_loading_layer.h"

namespace game::test {
namespace {

using screens_test::writePicture;

void addPictures(const std::filesystem::path& res) {
  // Pictures with a size, so that what the tests tap can be hit.
  for (const char* b : {"zuo", "you", "zhuxian", "shengji", "chongwu", "renwu", "paihang", "huodong", "shangcheng",
                        "youjian", "tiaozhan", "guanka", "wujin", "fankui", "bangzhu", "shezhi", "gengduo", "caidan"})
    writePicture(res, std::string("pic/Ui/MainLayer/MainLayer_btn_") + b + "_a.png", 60, 60);
  for (const char* p : {"pic/Ui/Public/Btn/Public_Btn_06a.png", "pic/Icon/public/Public_icon_tili.png",
                        "pic/Icon/public/Public_icon_jinbi.png", "pic/Ui/Public/Dialog/Public_Dialog_018.png",
                        "pic/FightView/Tools/tielian.png", "pic/Icon/skills/skill_02.png",
                        "pic/Ui/Public/Btn/Public_Btn_011a.png", "pic/Ui/Public/Dialog/Public_Dialog_023.png"})
    writePicture(res, p, 60, 60);
  // The name carries a fixed 0 before the number, so k = 1 gives xingxing_01; this fits single
  // digits only.
  for (int k = 1; k <= 6; ++k)
    writePicture(res, "pic/Ui/MainLayer/MainLayer_icon_xingxing_0" + std::to_string(k) + ".png", 28, 28);
  for (int c : {167, 168, 169, 175, 170, 171, 172})
    writePicture(res, "pic/Ui/Public/Label/Public_Label_" + std::to_string(c) + ".png", 80, 28);
  writePicture(res, "lmlu.png", 160, 160);  // the spotlight's hole is its tap area
  writePicture(res, "Ui/Public/Label/Public_Label_01.png", 240, 20);
  writePicture(res, "Ui/Public/Label/Public_Label_02.png", 260, 20);
}

}  // namespace

void HubTest::startGame() {
  // The base class must be named: HubTest::startGame hides the inherited one that takes the setup.
  ScreenTest::startGame({
      .resources = screens_test::resourcesFor("hub", addPictures),
      .screens =
          [](MyApp& a) {
            a.screens().add<TitleLoadingLayer>("TitleLoadingLayer");
            a.screens().add<SkipLoadingLayer>("SkipLoadingLayer");
            a.screens().add<MainLayer>("MainLayer");
            a.setTopBarFactory(makeTopBar);
          },
      .standIns = {"TaskLayer", "RankLayer", "ActiveLayer", "RechargeLayer", "PetLayer", "RolesUpLvLayer",
                   "CopyMapLayer", "StartCopyLayer", "GameSetLayer", "HelpLayer"},
      .quiet = [](std::string_view text) { return text.starts_with("armature not registered"); },
  });
}

void HubTest::startAtHub(int64_t guidStep) {
  startGame();
  app().progress().player().setNewGuidStep(guidStep);
  app().gotoLayer("MainLayer");
  // The hub's buttons ignore a tap in its first frame, so tests get it two frames old.
  d().step(2);
  ASSERT_TRUE(hub());
}

}  // namespace game::test
