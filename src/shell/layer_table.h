#pragma once
// The layer table: every screen of the game by name, with the scene it lives in and, in the main
// scene, the page frame it stands on. Screens register their classes against these names; a name
// without a class opens nothing.

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class SceneKind { LoadScene, MainScene, FightScene };

struct LayerEntry {
  std::string_view name;
  SceneKind scene;
  // The frame (a change effect's bgInd) that a main scene made for this screen starts on: the one
  // the hub opens it with, so that a screen opened from a run looks as it does from the hub.
  int frame = 1;
};

inline constexpr std::array<LayerEntry, 23> kLayerTable = {{
    {"TitleLoadingLayer", SceneKind::LoadScene}, {"DownLoadingLayer", SceneKind::LoadScene},
    {"MainLayer", SceneKind::MainScene},         {"CopyMapLayer", SceneKind::MainScene, 2},
    {"StartCopyLayer", SceneKind::MainScene, 2}, {"GameSetLayer", SceneKind::MainScene},
    {"HelpLayer", SceneKind::MainScene},         {"TaskLayer", SceneKind::MainScene, 3},
    {"RolesUpLvLayer", SceneKind::MainScene, 4}, {"SelectRolesLayer", SceneKind::MainScene, 2},
    {"PetLayer", SceneKind::MainScene, 2},       {"PetLvUpLayer", SceneKind::MainScene, 2},
    {"RankLayer", SceneKind::MainScene, 3},      {"ActiveLayer", SceneKind::MainScene, 2},
    {"RechargeLayer", SceneKind::MainScene, 3},  {"FightLayer", SceneKind::FightScene},
    {"GameResultLayer", SceneKind::FightScene},  {"GameResultLayer2", SceneKind::FightScene},
    {"OpenBoxLayer", SceneKind::FightScene},     {"SkipLoadingLayer", SceneKind::FightScene},
    {"EditMapLayer", SceneKind::FightScene},     {"TestLayer", SceneKind::FightScene},
    {"TeskPhyLayer", SceneKind::FightScene},
}};

inline std::optional<SceneKind> sceneOfLayer(std::string_view name) {
  for (const auto& e : kLayerTable)
    if (e.name == name) return e.scene;
  return std::nullopt;
}

}  // namespace game
