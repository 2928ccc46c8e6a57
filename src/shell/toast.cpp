/*
 * Turns the content into one node, places it on the scene and lets an action sequence run the rest
 * of its life. Both entry points end in the same routine, which sets position, fading and opacity
 * before the node joins the scene and the sequence starts. Nothing here holds on to the toast
 * afterwards; its last action takes it off the scene.
 */
#include "shell/toast.h"

#include "engine/action/actions.h"
#include "engine/text/label.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

// Fades reach every node of the toast, however deep.
void cascadeAll(eng::Node& node) {
  node.setCascadeOpacityEnabled(true);
  for (const auto& c : node.children()) cascadeAll(*c);
}

void float_(eng::Node& node, const ToastOptions& o) {
  // Both fades use the same step: with kind 1 a toast placed at y 510 holds at 560 and is gone at
  // 610.
  const eng::Vec2 step{0, o.kind == 2 ? -50.0 : 50.0};
  node.runAction(eng::Sequence::create({
      eng::Spawn::create({eng::FadeIn::create(0.5), eng::MoveBy::create(0.5, step)}),
      eng::DelayTime::create(o.hold),
      eng::Spawn::create({eng::FadeOut::create(0.5), eng::MoveBy::create(0.5, step)}),
      eng::RemoveSelf::create(),
  }));
}

void show(eng::Node& scene, eng::Vec2 frameOrigin, const std::shared_ptr<eng::Node>& toast, const ToastOptions& o) {
  toast->setPosition(frameOrigin + o.position);
  // Must run after the content is attached, since it marks just the nodes present now.
  cascadeAll(*toast);
  // Hidden before it joins the scene, so it cannot flash at full opacity ahead of the fade-in.
  toast->setOpacity(0);
  scene.addChild(toast, o.z);
  float_(*toast, o);
}

}  // namespace

void addTextDialog(eng::Node& scene, eng::Vec2 frameOrigin, ToastContent content, const ToastOptions& options) {
  std::shared_ptr<eng::Node> plate = ZKcreateSprite(kToastPlate);
  const eng::Size size = plate->contentSize();
  std::shared_ptr<eng::Node> inner;
  if (auto* text = std::get_if<std::string>(&content)) {
    inner = eng::Node::create<eng::Label>(*text, eng::LabelStyle{.size = 28,
                                                                 .color = {69, 36, 3},
                                                                 .align = eng::TextAlign::Center,
                                                                 .verticalAlign = eng::TextVAlign::Center});
  } else {
    inner = std::get<std::shared_ptr<eng::Node>>(content);
  }
  // A null node leaves the plate empty, and the plate is still shown.
  if (inner) {
    inner->setAnchorPoint({0.5, 0.5});
    inner->setPosition(size.width / 2, size.height / 2);
    plate->addChild(inner);
  }
  show(scene, frameOrigin, plate, options);
}

void addImageDialog(eng::Node& scene, eng::Vec2 frameOrigin, std::shared_ptr<eng::Node> node,
                    const ToastOptions& options) {
  if (node) show(scene, frameOrigin, node, options);
}

}  // namespace game
