#pragma once
// The one way screens, widgets and the fight's pieces make their sprites, and the small cuts made
// on them: a cell of a number strip, the filled part of a bar, a snapshot of a node.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "ui/sprite_spec.h"

namespace game {

// Nothing gives nothing; a picture that no atlas or file holds gives an empty sprite (and a log
// line), never nothing.
std::shared_ptr<eng::Sprite> ZKcreateSprite(const SpriteSpec& desc);

// A plain picture, or the strip of a tiling description; nothing for a tiling description without `p` or `n`,
// or for a list.
std::shared_ptr<eng::Sprite> ZKcreateTableSprite(const SpriteSpec& desc);

// The sprite cut to cell `cell` (from 1) of a horizontal strip of `count` equal cells. The strip
// is a whole picture file: the cell is measured from the texture's left edge.
std::shared_ptr<eng::Sprite> ZKcreateNumSprite(std::string_view path, int cell, int count = 10);
std::shared_ptr<eng::Sprite> ZKcreateNumSprite(std::shared_ptr<eng::Sprite> sprite, int cell, int count = 10);

// Shows the left `fraction` (clamped to 0..1) of `fullSize` from `rect`'s origin: the filled part
// of a bar. Without `rect`, the sprite's present texture rectangle.
void setSpriteViewPercent(eng::Sprite& sprite, eng::Size fullSize, double fraction);
void setSpriteViewPercent(eng::Sprite& sprite, eng::Size fullSize, double fraction, const eng::Rect& rect);

// A new sprite showing the node as it looks now, drawn once into a transparent picture of its
// content size (for a node without a size of its own, of the box of its children).
std::shared_ptr<eng::Sprite> printObjView(eng::Node& node);

// Registers an exported armature file, so that its armatures can be made by name; `reading` says
// when the picture of its atlas is read.
void LoadArmatureFileInfo(std::string_view path, eng::PageReading reading = eng::PageReading::AsDescribed);

}  // namespace game
