/*
 * Builds the application object and plugs the rest of the game into it before handing it over.
 * Screens go into a registry under string names, while dialogs, the top bar, bubbles and overlays
 * are passed as functions. The stage data is made once and shared by the loading and prefetching
 * hooks. The editor layers are added only on Windows.
 */
#include "game/make_game.h"

#include "editor/edit_map_layer.h"
#include "editor/stage_sources.h"
#include "editor/tesk_phy_layer.h"
#include "editor/test_layer.h"
#include "run/fight_layer.h"
#include "screens/card_chest/open_box_layer.h"
#include "screens/endless/start_copy_layer.h"
#include "screens/events/active_layer.h"
#include "screens/help/help_layer.h"
#include "screens/heroes/roles_up_lv_layer.h"
#include "screens/heroes/select_roles_layer.h"
#include "screens/hub/main_layer.h"
#include "screens/hub/main_task_dialog.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/pets/pet_layer.h"
#include "screens/pets/pet_lv_up_layer.h"
#include "screens/rank/rank_layer.h"
#include "screens/results/game_result_layer.h"
#include "screens/results/game_result_layer2.h"
#include "screens/settings/game_set_layer.h"
#include "screens/shop/recharge_layer.h"
#include "screens/stage_map/copy_map_layer.h"
#include "screens/tasks/complete_task_child_layer.h"
#include "screens/tasks/main_task_child_layer.h"
#include "screens/tasks/task_layer.h"
#include "screens/tutorial/edit_name_child_layer.h"
#include "screens/tutorial/guid_child_layer.h"
#include "screens/tutorial/guid_lessons.h"
#include "shell/down_loading_layer.h"
#include "shell/my_app.h"
#include "shell/skip_loading_layer.h"
#include "shell/title_loading_layer.h"
#include "stage/fight_data.h"

namespace game {

std::unique_ptr<eng::Game> makeGame(eng::App& engine, std::optional<game::StageFiles> stages) {
  auto app = std::make_unique<game::MyApp>(engine);
  game::ScreenRegistry& screens = app->screens();
  // The name is a string of its own, so renaming a class does not change the name its screen is
  // registered under.
  screens.add<game::TitleLoadingLayer>("TitleLoadingLayer");
  screens.add<game::SkipLoadingLayer>("SkipLoadingLayer");
  app->setWelcomePanelFactory(game::makeWelcomePanel);
  screens.add<game::DownLoadingLayer>("DownLoadingLayer");
  screens.add<game::MainLayer>("MainLayer");
  app->setTopBarFactory(game::makeTopBar);
  screens.add<game::CopyMapLayer>("CopyMapLayer");
  screens.add<game::StartCopyLayer>("StartCopyLayer");
  screens.add<game::TaskLayer>("TaskLayer");
  app->setMainTaskCompleteView(game::showMainTaskComplete);
  // Unlike its neighbours, this hook is set through a free function that is not given the app.
  game::setMainTaskDialogFactory(game::makeMainTaskDialog);
  screens.add<game::GameSetLayer>("GameSetLayer");
  screens.add<game::HelpLayer>("HelpLayer");
  app->setNicknameDialogFactory(game::makeEditNameDialog);
  app->setLessonOverlayFactory(game::makeLessonView);
  app->setSpeakingBubbleFactory(game::makeSpeakingView);
  screens.add<game::RankLayer>("RankLayer");
  screens.add<game::RolesUpLvLayer>("RolesUpLvLayer");
  screens.add<game::SelectRolesLayer>("SelectRolesLayer");
  screens.add<game::PetLayer>("PetLayer");
  screens.add<game::PetLvUpLayer>("PetLvUpLayer");
  // The desktop build edits the stage sources; the others read the built resources.
  const bool desktop = engine.platform() == eng::PlatformName::Windows;
  // The caller's own set wins on every platform, then the platform decides; the runner passes
  // none. Only the chosen branch runs, so with a set given neither default is called.
  auto fightData =
      std::make_shared<game::FightData>(engine.platform(), stages    ? *stages
                                                           : desktop ? game::desktopStageFiles(engine.files())
                                                                     : game::StageFiles::inResources(engine.files()));
  // Both hooks capture the shared_ptr by value, which keeps the one FightData alive after this
  // function returns; a capture by reference would dangle.
  app->setFightDataLoader([fightData](int group) { fightData->loadFightData(group); });
  app->setFightDataPrefetcher([fightData](int group, const std::shared_ptr<eng::PictureSet>& set) {
    fightData->prefetchFightData(group, set);
  });
  screens.add<game::RechargeLayer>("RechargeLayer");
  screens.add<game::ActiveLayer>("ActiveLayer");
  screens.add<game::OpenBoxLayer>("OpenBoxLayer");
  screens.add<game::FightLayer>("FightLayer");
  screens.add<game::GameResultLayer>("GameResultLayer");
  screens.add<game::GameResultLayer2>("GameResultLayer2");
  // Elsewhere these three names stay unregistered. The test is on the platform alone, so a Windows
  // caller that passes its own stages still gets the editor layers.
  if (desktop) {
    screens.add<game::EditMapLayer>("EditMapLayer");
    screens.add<game::TestLayer>("TestLayer");
    screens.add<game::TeskPhyLayer>("TeskPhyLayer");
  }
  // The pointer converts to its base type, eng::Game, and ownership passes to the caller.
  return app;
}

}  // namespace game
