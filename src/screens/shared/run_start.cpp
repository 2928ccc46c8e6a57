/*
 * Puts a full-frame overlay above the scene and runs one action sequence on the stamina icon:
 * jump, hide and burst, hold, then open the fight screen. The callbacks use raw pointers to the
 * overlay and the icon; the icon is a child of the overlay and runs the sequence itself.
 */
#include "screens/shared/run_start.h"

#include "engine/action/actions.h"
#include "shell/my_app.h"
#include "ui/animation_manager.h"
#include "ui/cm_mask.h"
#include "ui/screen_binding.h"
#include "ui/sound_manager.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

constexpr int kOverlayZ = 100;
constexpr const char* kStaminaIcon = "Icon/public/Public_icon_tili.png";

}  // namespace

void playRunStart(eng::Node& screen, eng::Vec2 target, const FightArgs& fight) {
  auto overlay = eng::Node::create();
  overlay->setContentSize({1280, 720});
  overlay->addChild(eng::Node::create<CMMask>(), 0);

  auto icon = ZKcreateSprite(kStaminaIcon);
  icon->setPosition(kStaminaIconSpot);
  overlay->addChild(icon, 1);
  if (auto* sound = SoundManager::current()) sound->PlayEfSound("EnterStage");

  eng::Node* raw = overlay.get();
  eng::Sprite* iconRaw = icon.get();
  // `fight` is copied into the last callback, since the caller's reference may be gone 1.0 + 0.5 s
  // later.
  icon->runAction(eng::Sequence::create({
      eng::Ease::create(eng::JumpTo::create(kRunStartJump, target, kRunStartJumpHeight, 1),
                        eng::easing::exponentialOut),
      eng::CallFunc::create([raw, iconRaw, target] {
        // Hidden, not removed: the icon still has to run the rest of the sequence, which opens the
        // fight.
        iconRaw->setVisible(false);
        auto* effects = AnimationManager::current();
        if (auto burst = effects ? effects->getParticleEffect("HeroLvEf2") : nullptr) {
          burst->setPosition(target);
          raw->addChild(burst, 2);
        }
      }),
      eng::DelayTime::create(kRunStartHold),
      eng::CallFunc::create([fight] { app().gotoLayer("FightLayer", fight); }),
  }));

  bindToScreen(*overlay, screen);
  app().addDialogLayer(overlay, kOverlayZ);
}

}  // namespace game
