/*
 * Covers the running scene with a dark shade that has a tappable hole, and reports the tap.
 * addGuidView builds the overlay first, then hands it to the host and ties it to the screen.
 * Without text the spotlight shows at once; with text the path is dropPanel, a tap on the catcher,
 * liftPanel, then afterPanel, which fades to the spotlight or, with no callback, ends. A tap on
 * the hole runs onTap and then finish, which calls back and removes the overlay.
 */
#include "ui/guid_view.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/render/color_layer.h"
#include "engine/render/render_texture_node.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "ui/animation_manager.h"
#include "ui/cm_mask.h"
#include "ui/effects.h"
#include "ui/host.h"
#include "ui/screen_binding.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

constexpr eng::Size kFrame{1280, 720};
constexpr uint8_t kShade = 200;
constexpr const char* kHole = "lmlu.png";
// The source adds nothing, and the shade already there is scaled by the source's alpha: shade
// alpha 200 becomes 0 where the hole picture's alpha is 0, about 100 at 128, and stays 200 at 255.
constexpr eng::BlendFunc kCutOut{eng::BlendFactor::Zero, eng::BlendFactor::SrcAlpha};

// The spotlight's overlay: it keeps the pieces that its steps need.
class GuidOverlay : public eng::Node {
 public:
  explicit GuidOverlay(GuidViewOptions options) : options_(std::move(options)) {}

  void build() {
    // The shades cover the whole display, which may show more than the design frame.
    eng::Size visible = kFrame;
    if (auto* d = eng::Director::current()) visible = d->visibleSize();
    // The shade never gets smaller than the design frame. On a display of 1600 by 720 it takes
    // that size, the margin is (160, 0), the corner (-160, 0), and a spot at (640, 360) becomes
    // (800, 360) on the shade.
    shadeSize_ = {std::max(kFrame.width, visible.width), std::max(kFrame.height, visible.height)};
    const eng::Vec2 margin{(shadeSize_.width - kFrame.width) / 2, (shadeSize_.height - kFrame.height) / 2};
    shadeCorner_ = -margin;
    spot_ = options_.spot + margin;  // the spot on the shade pictures

    addChild(eng::Node::create<CMMask>(), 0);
    buildSpotlight();
    auto plain = eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, kShade}, shadeSize_);
    plain->setPosition(shadeCorner_);
    addChild(plain, 10);
    plain_ = plain;

    if (options_.text.empty()) {
      plain->setVisible(false);
      showPointers(0.5);
    } else {
      dropPanel();
    }
  }

 private:
  void buildSpotlight() {
    auto picture = eng::Node::create<eng::RenderTextureNode>(shadeSize_);
    picture->setPosition(kFrame.width / 2, kFrame.height / 2);
    // The shade has to be drawn before the hole, which can only thin out what is already in the
    // texture.
    picture->drawNode(eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, kShade}, shadeSize_));
    // Each pixel of the shade is multiplied by the hole picture's opacity there.
    auto hole = eng::Sprite::create(kHole);
    hole->setBlendFunc(kCutOut);
    hole->setPosition(spot_);
    picture->drawNode(hole);
    addChild(picture, 10);
    spotlight_ = picture;

    const char* ring = options_.kind == 1   ? "Ui/GuidLayer/ui_gongnengyindaoanniu_01.png"
                       : options_.kind == 2 ? "Ui/GuidLayer/xinshouyindao_01.png"
                                            : nullptr;
    if (ring) {
      auto r = ZKcreateSprite(ring);
      eng::Sprite* raw = r.get();
      const eng::Vec2 at = spot_;
      // Captured raw and by value: the closure lives in the ring's own action, where a shared
      // pointer would keep the ring alive for ever, and it outlasts this function's locals.
      auto restart = [raw, at] {
        raw->setPosition(at);
        raw->setOpacity(0);
        raw->setScale(1.5);
      };
      // The pulse begins on the next step: the frame drawn before it shows the ring as each loop starts it.
      restart();
      r->runAction(eng::RepeatForever::create(
          eng::Sequence::create({eng::CallFunc::create(restart),
                                 eng::Spawn::create({eng::ScaleTo::create(0.5, 1.25), eng::FadeIn::create(0.5)}),
                                 eng::Spawn::create({eng::ScaleTo::create(0.5, 1), eng::FadeOut::create(0.5)})})));
      picture->addChild(r);
    }
    for (const char* name : {"Ui/GuidLayer/GuidLayer_icon_02a.png", "Ui/GuidLayer/GuidLayer_icon_02b.png"}) {
      auto pointer = ZKcreateSprite(name);
      pointer->setPosition(spot_ + eng::Vec2{50, -50});
      pointer->setVisible(false);
      picture->addChild(pointer);
      pointers_.push_back(pointer);
    }
    // Invisible, but it still takes touches; its box is the tap area.
    auto tapArea = eng::Sprite::create(kHole);
    tapArea->setOpacity(0);
    tapArea->setPosition(spot_);
    tapArea->setTouchListener({.onBegan =
                                   [this](const eng::Touch&) {
                                     // The flag is set before acting, so taps during the 0.5 s tap
                                     // effect are still swallowed but cannot call back twice.
                                     if (!tapped_) {
                                       tapped_ = true;
                                       onTap();
                                     }
                                     return true;
                                   },
                               .swallow = true});
    picture->addChild(tapArea);
  }

  void showPointers(double period) {
    if (auto* picture = spotlight_.get()) picture->setVisible(true);
    std::vector<std::shared_ptr<eng::Node>> pointers;
    for (auto& p : pointers_) {
      if (auto node = p.lock()) {
        node->setVisible(true);
        pointers.push_back(std::move(node));
      }
    }
    playVisibleEffect(pointers, period);
  }

  void dropPanel() {
    spotlight_->setVisible(false);
    plain_->setOpacity(0);
    plain_->runAction(eng::FadeIn::create(0.5));
    auto panel = ZKcreateSprite("Ui/Public/Dialog/Public_Dialog_023.png");
    panel->setScale(0.8);
    panel->setPosition(570, 1160);
    auto label = eng::Node::create<eng::Label>(options_.text, eng::LabelStyle{.size = options_.textSize,
                                                                              .color = {81, 46, 14},
                                                                              .align = eng::TextAlign::Center,
                                                                              .verticalAlign = eng::TextVAlign::Top,
                                                                              .dimensions = {650, 0}});
    label->setAnchorPoint({0.5, 1});
    label->setPosition(356, 250 + options_.textOffset);
    panel->addChild(label);
    addChild(panel, 10);
    panel_ = panel;
    // The panel starts above the 720-high frame and lands at 1160 - 800 = 360, its middle. Only
    // then is the catcher added, so a tap during the drop cannot lift the panel early.
    panel->runAction(eng::Sequence::create(
        {eng::MoveBy::create(0.2, {0, -800}), eng::CallFunc::create([this] { addPanelCatcher(); })}));
  }

  // At z 11 it lies over the shades and the panel at 10. It goes with the first tap, so the panel
  // is lifted only once.
  void addPanelCatcher() {
    // The frame only: a touch beside it, on a wider display, falls on the mask and does nothing.
    auto catcher = eng::Node::create();
    catcher->setContentSize(kFrame);
    eng::Node* raw = catcher.get();
    catcher->setTouchListener({.onBegan =
                                   [this, raw](const eng::Touch&) {
                                     raw->removeFromParent();
                                     liftPanel();
                                     return true;
                                   },
                               .swallow = true});
    addChild(catcher, 11);
  }

  void liftPanel() {
    auto* panel = panel_.get();
    if (!panel) return;
    panel->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.2, {0, 800}), eng::CallFunc::create([this] { afterPanel(); })}));
  }

  void afterPanel() {
    // A message without a callback has no tap to report, so it ends with its panel.
    if (!options_.callback) {
      removeFromParent();
      return;
    }
    auto* picture = spotlight_.get();
    if (!picture) return;
    // Transparent before visible, or the whole picture could flash up ahead of its fade. Both
    // fades take 0.5 s, so the plain shade gives way as the spotlight comes; the pointers wait for
    // the end.
    picture->setOpacity(0);
    picture->setVisible(true);
    if (auto* plain = plain_.get()) plain->runAction(eng::FadeOut::create(0.5));
    picture->runAction(
        eng::Sequence::create({eng::FadeIn::create(0.5), eng::CallFunc::create([this] { showPointers(0.3); })}));
  }

  void onTap() {
    if (options_.delayMode <= 0) {
      finish();
      return;
    }
    // The effect is only decoration: without a manager, or with a particle effect that cannot be
    // had, the callback still comes 0.5 s later.
    if (auto* effects = AnimationManager::current()) {
      if (auto* picture = spotlight_.get()) {
        for (const char* name : {"GnGuidEf1", "GnGuidEf2"}) {
          if (auto effect = effects->getParticleEffect(name)) {
            effect->setPosition(spot_);
            picture->addChild(effect);
          }
        }
      }
    }
    eng::performWithDelay(this, 0.5, [this] { finish(); });
  }

  // Calls back, then goes; a callback may chain the next spotlight or remove this one itself.
  void finish() {
    // The callback may destroy this overlay and options_ with it, so a copy is what runs, and the
    // handle tells afterwards whether there is still something to remove.
    auto self = handle();
    if (auto callback = options_.callback) callback();
    if (auto* me = self.get()) me->removeFromParent();
  }

  GuidViewOptions options_;
  eng::Size shadeSize_;
  eng::Vec2 shadeCorner_;
  eng::Vec2 spot_;
  eng::Handle<eng::RenderTextureNode> spotlight_;
  eng::Handle<eng::Node> plain_;
  eng::Handle<eng::Node> panel_;
  std::vector<eng::Handle<eng::Node>> pointers_;
  bool tapped_ = false;
};

}  // namespace

void addGuidView(GuidViewOptions options) {
  auto* host = UiHost::current();
  if (!host) {
    eng::logError("tutorial spotlight asked for without a host to show it");
    return;
  }
  // Taken out before options is moved from on the next line.
  eng::Node* screen = options.screen;
  auto overlay = eng::Node::create<GuidOverlay>(std::move(options));
  overlay->build();
  host->addDialogLayer(overlay, 99);
  if (screen) bindToScreen(*overlay, *screen);
}

}  // namespace game
