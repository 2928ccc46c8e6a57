#include "ui/screen_binding.h"

#include <vector>

namespace game {
namespace {

// True when a node above `node` is being let go already; it then takes `node` along itself.
bool goesWithAnAncestor(const eng::Node& node) {
  for (const eng::Node* p = node.parent(); p; p = p->parent())
    if (p->isDisposed()) return true;
  return false;
}

// Rides on the screen and takes its bound dialogs along when the screen is removed.
class BoundDialogs : public eng::Component {
 public:
  void add(eng::Node& dialog) { dialogs_.emplace_back(dialog.shared_from_this()); }
  void onDispose(eng::Node&) override {
    auto dialogs = std::move(dialogs_);
    for (auto& d : dialogs) {
      // When the whole scene goes (a restart), the dialog goes with it: pulling it out here would
      // change the scene's children while the scene is letting them go.
      if (auto* node = d.get(); node && !goesWithAnAncestor(*node)) node->removeFromParent();
    }
  }

 private:
  std::vector<eng::Handle<eng::Node>> dialogs_;
};

}  // namespace

void bindToScreen(eng::Node& dialog, eng::Node& screen) {
  if (screen.isDisposed()) {
    dialog.removeFromParent();
    return;
  }
  auto* bound = screen.component<BoundDialogs>();
  if (!bound) {
    auto made = std::make_shared<BoundDialogs>();
    bound = made.get();
    screen.addComponent(std::move(made));
  }
  bound->add(dialog);
}

}  // namespace game
