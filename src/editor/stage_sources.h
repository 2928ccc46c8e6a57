#pragma once
// Where the desktop build reads and writes the stage files: the authored sources of the checkout
// it was built from, when they are there, so that the editors save into the files that ship; the
// built resources otherwise. The converted library stays beside the resources.

#include "engine/platform/files.h"
#include "stage/fight_data.h"

namespace game {

StageFiles desktopStageFiles(const eng::FileSystem& files);

}  // namespace game
