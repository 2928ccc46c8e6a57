/*
 * Keeps the one dialog maker in a function-local static, which is empty until
 * setMainTaskDialogFactory moves one in.
 */
#include "screens/hub/main_task_dialog.h"

namespace game {
namespace {

MainTaskDialogFactory& slot() {
  static MainTaskDialogFactory factory;
  return factory;
}

}  // namespace

void setMainTaskDialogFactory(MainTaskDialogFactory factory) { slot() = std::move(factory); }
const MainTaskDialogFactory& mainTaskDialogFactory() { return slot(); }

}  // namespace game
