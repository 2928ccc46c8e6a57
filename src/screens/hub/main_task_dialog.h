#pragma once
// The main-task dialog that the hub opens over itself. The task screens make it; main.cpp plugs
// their maker in. Without one the hub opens no dialog.

#include <functional>
#include <memory>

#include "engine/scene/node.h"
#include "progress/task_views.h"

namespace game {

using MainTaskDialogFactory = std::function<std::shared_ptr<eng::Node>(const MainTaskView&)>;

void setMainTaskDialogFactory(MainTaskDialogFactory factory);
const MainTaskDialogFactory& mainTaskDialogFactory();

}  // namespace game
