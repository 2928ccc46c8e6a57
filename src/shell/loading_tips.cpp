/*
 * Makes the loading label and keeps changing its tip, with showTips scheduling its own next call
 * after kTipsPeriod.
 */
#include "shell/loading_tips.h"

#include "data/data_manager.h"
#include "engine/action/perform_with_delay.h"
#include "engine/platform/random.h"

namespace game {

void showTips(eng::Node& owner, eng::Label& label) {
  const DataTable<TipsRow>& tips = getData<TipsRow>();
  if (!tips.empty()) {
    // Looks only: the tips never draw on the game's own chance.
    auto* random = eng::CosmeticRandom::current();
    // Picks an id from 1 to the row count, or 1 without a random source; an id with no row shows
    // "...".
    int64_t id = random ? random->range(1, static_cast<int64_t>(tips.size())) : 1;
    const TipsRow* row = tips.find(id);
    label.setText(row ? row->tips_description : "...");
  }
  eng::Handle<eng::Label> keep = std::static_pointer_cast<eng::Label>(label.shared_from_this());
  // A plain pointer will do because the delay is run on the owner itself. The label is held by a
  // handle, and the chain ends once it is gone.
  eng::Node* self = &owner;
  eng::performWithDelay(&owner, kTipsPeriod, [self, keep] {
    if (auto* l = keep.get()) showTips(*self, *l);
  });
}

std::shared_ptr<eng::Label> makeTipsLabel(std::string_view text) {
  auto label = eng::Node::create<eng::Label>(
      text, eng::LabelStyle{.size = 36, .color = eng::Color3B::white(), .align = eng::TextAlign::Center});
  label->setPosition(640, 360 - 220);
  return label;
}

}  // namespace game
