#pragma once
// The floating toast that carries the game's short messages: a plate with a text (or a given
// node) that fades in while it rises, holds, fades out while it rises further, and goes. Toasts
// stand on the running scene, not on a screen, so they outlive a screen change within the scene;
// they are not queued, so two shown together overlap.

#include <memory>
#include <string>
#include <variant>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace game {

using ToastContent = std::variant<std::string, std::shared_ptr<eng::Node>>;

struct ToastOptions {
  eng::Vec2 position{640, 510};  // on the design frame
  int kind = 1;                  // 2 moves down, any other value up
  double hold = 1.5;
  int z = 10;
};

inline constexpr const char* kToastPlate = "Ui/Public/Dialog/Public_Dialog_05.png";

// `addTextDialog`: the plate with the text or node at its centre, on `scene`, whose design frame
// starts at `frameOrigin`.
void addTextDialog(eng::Node& scene, eng::Vec2 frameOrigin, ToastContent content, const ToastOptions& options);
// `addImageDialog`: the node itself, without a plate.
void addImageDialog(eng::Node& scene, eng::Vec2 frameOrigin, std::shared_ptr<eng::Node> node,
                    const ToastOptions& options);

}  // namespace game
