#pragma once
// Settings of the whole game that every floor above the data reads.

namespace game {

// The design frame.
inline constexpr int g_ScreenSizeWidth = 1280;
inline constexpr int g_ScreenSizeHeight = 720;

// Which kind of scene runs (`g_ShowSceneInd`): the save file is not written while a run is on.
enum class ShowSceneInd { Load = 1, Main = 2, Fight = 3 };

}  // namespace game
