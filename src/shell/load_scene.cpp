/*
 * Records in Progress that the load scene is showing, then adds the cover before the layer root.
 */
#include "shell/load_scene.h"

#include "progress/progress.h"

namespace game {

LoadScene::LoadScene() : GameScene(SceneKind::LoadScene) {
  if (auto* p = Progress::current()) p->setShowSceneInd(ShowSceneInd::Load);
  addBackdrop(kCover);
  addLayerRoot();
}

}  // namespace game
