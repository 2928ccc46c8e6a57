/*
 * Grows a panel from a tenth of its size while it hops to the centre of the design frame.
 */
#include "ui/pop_in.h"

#include "engine/action/actions.h"

namespace game {

void playPopIn(eng::Node& panel) {
  constexpr eng::Vec2 kCentre{640, 360};
  panel.setScale(0.1);
  // 0.8 + 0.3 s matches the hop's 1.1 s, so both end together.
  auto grow = eng::Sequence::create({eng::ScaleTo::create(0.8, 1.2), eng::ScaleTo::create(0.3, 1)});
  auto hop = eng::JumpTo::create(1.1, kCentre, 80, 1);
  panel.runAction(eng::Ease::create(eng::Spawn::create({grow, hop}), eng::easing::exponentialOut));
}

}  // namespace game
