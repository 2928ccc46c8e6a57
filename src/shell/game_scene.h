#pragma once
// The base of the game's three scenes: a layer root laid over the design frame, into which the
// layer manager puts screens, and the back action handed on to the running screen.

#include <memory>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "shell/layer_table.h"

namespace game {

class GameScene : public eng::Scene {
 public:
  explicit GameScene(SceneKind kind);

  SceneKind kind() const { return kind_; }
  // `BgSprite`: the node whose lower-left corner lies on the design frame's, holding the screens.
  eng::Node& layerRoot() const { return *root_; }
  // Calls ClickBack of the running screen when it is alive.
  virtual void ClickBack();
  // The display's size changed: the frame moves to the display's new centre.
  virtual void fitChanged(const eng::Fit& fit);

 protected:
  // A picture centred on the display.
  std::shared_ptr<eng::Sprite> addCentred(std::string_view picture, int z = 0);
  void placeCentred(const std::shared_ptr<eng::Node>& node, int z = 0);
  // A background centred on the display and enlarged, when the display is wider or taller than
  // the picture, to cover all of it.
  void addBackdrop(std::string_view picture, int z = 0);
  void addLayerRoot();

 private:
  SceneKind kind_;
  std::shared_ptr<eng::Node> root_;
};

}  // namespace game
