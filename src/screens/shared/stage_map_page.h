#pragma once
// The stage map's chapter page is large and drawn by the stage map alone: the screens that lead
// there read it ahead, off the main thread, and hold it while they stand, so that the change into
// the stage map decodes nothing and no other screen keeps it.

#include <memory>

#include "engine/render/texture.h"

namespace game {

// The atlas of the stage map's chapters, as the title adds it.
inline constexpr const char* kStageMapAtlas = "FightView/JpgRes0.plist";

// Starts reading the stage map's chapter page; the set holds it once it is uploaded.
std::shared_ptr<eng::PictureSet> readStageMapPageAhead();

}  // namespace game
