/*
 * Creates a node, sets it up and only then adds it to the parent, and hands it back so that the
 * caller can change it or keep a handle.
 */
#include "screens/results/result_widgets.h"

namespace game::results {

std::shared_ptr<MyImage> image(eng::Node& parent, std::string_view path, eng::Vec2 at, int z) {
  return addImage(parent, path, at, z);
}

std::shared_ptr<eng::Label> text(eng::Node& parent, std::string_view s, int size, eng::Color3B colour, eng::Vec2 at,
                                 eng::Vec2 anchor, int z) {
  auto node = eng::Node::create<eng::Label>(s, eng::LabelStyle{.size = size, .color = colour});
  node->setAnchorPoint(anchor);
  node->setPosition(at);
  parent.addChild(node, z);
  return node;
}

std::shared_ptr<CMImageFont> number(eng::Node& parent, const char* strip, const char* characters, eng::Vec2 at,
                                    eng::Vec2 anchor, int z) {
  auto font = eng::Node::create<CMImageFont>(strip, characters);
  // The font shows 0 until the caller sets the real value.
  font->setString("0");
  font->setAnchorPoint(anchor);
  font->setPosition(at);
  parent.addChild(font, z);
  return font;
}

}  // namespace game::results
