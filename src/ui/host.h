#pragma once
// What the toolkit needs of the application above it. The shell implements it and registers the
// live one with eng::Current<UiHost>; the toolkit never includes the shell.

#include <memory>

#include "engine/base/current.h"
#include "engine/scene/node.h"

namespace game {

// The place over the running scene where dialogs and the tutorial spotlight stand.
class UiHost : public eng::Current<UiHost> {
 public:
  virtual ~UiHost() = default;
  // Adds a layer over the running scene (not into its layer root), anchored at its lower-left
  // corner on the design frame's lower-left corner. Nothing when no scene has been entered.
  virtual void addDialogLayer(std::shared_ptr<eng::Node> layer, int z = 0, int tag = -1) = 0;
};

}  // namespace game
