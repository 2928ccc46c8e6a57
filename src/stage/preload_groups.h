#pragma once
// The armature files that the preloading groups 1 to 5 register before a run needs them; group 6
// is the map-module library.

#include <span>
#include <string_view>

#include "engine/render/texture.h"

namespace game {

inline constexpr int kLibraryGroup = 6;

// The files of group 1 (shows and pets), 2 (enemies), 3 (bosses), 4 (the rolling log) or 5
// (heroes and their berserk forms); nothing for any other group.
std::span<const std::string_view> armatureGroup(int group);

// When the atlas picture of a file of a group is read: a stage shows at most one boss and the
// hero screens one showcase, so their pages are read when shown (a run holds its boss's from its
// preparation on); every other page as its description says.
eng::PageReading armaturePageReading(int group, std::string_view path);

}  // namespace game
