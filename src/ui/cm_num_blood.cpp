/*
 * Shows a count as a row of sprites and animates the ones that drop out. The constructor creates
 * the pips once; setNum then changes only their look, visibility and spin action. An action tag
 * marks a pip that is already leaving, and a finished spin restores the look before hiding the
 * pip, ready to be shown again.
 */
#include "ui/cm_num_blood.h"

#include <algorithm>

#include "engine/action/fade.h"
#include "engine/action/instant.h"
#include "engine/action/rotate.h"
#include "engine/action/scale.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

constexpr int kSpinTag = 0x5e1;

void resetLook(eng::Sprite& pip) {
  pip.setScale(1);
  pip.setOpacity(255);
  pip.setRotation(0);
}

}  // namespace

CMNumBlood::CMNumBlood(const std::string& picture, int count, double spacing) {
  for (int i = 0; i < count; ++i) {
    auto pip = ZKcreateSprite(picture);
    pip->setPosition(i * spacing, 0);
    addChild(pip);
    pips_.emplace_back(pip);
  }
  shown_ = count;
}

void CMNumBlood::setNum(int n) {
  n = std::clamp(n, 0, static_cast<int>(pips_.size()));
  for (int i = 0; i < static_cast<int>(pips_.size()); ++i) {
    eng::Sprite* pip = pips_[i].get();
    if (!pip) continue;
    if (i < n) {
      // The spin is stopped first: left running, it would go on shrinking the pip and hide it at
      // its end.
      pip->stopActionByTag(kSpinTag);
      resetLook(*pip);
      pip->setVisible(true);
      continue;
    }
    // A pip already gone or on its way out is left alone, so a repeated call does not restart its
    // spin.
    if (!pip->isVisible() || pip->getActionByTag(kSpinTag)) continue;
    eng::Handle<eng::Sprite> handle = pips_[i];
    auto spin = eng::Sequence::create({
        eng::Spawn::create({eng::ScaleTo::create(kSpinSeconds, 0.01), eng::FadeOut::create(kSpinSeconds),
                            eng::RotateBy::create(kSpinSeconds, 720)}),
        eng::CallFunc::create([handle] {
          if (eng::Sprite* p = handle.get()) {
            resetLook(*p);
            p->setVisible(false);
          }
        }),
    });
    spin->setTag(kSpinTag);
    pip->runAction(spin);
  }
  shown_ = n;
}

}  // namespace game
