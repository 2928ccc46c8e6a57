#pragma once
// The layer table: every screen of the game by name, with the scene it lives in. Screens register
// their classes against these names; a name without a class opens nothing.

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class SceneKind { LoadScene, MainScene, FightScene };

struct LayerEntry {
  std::string_view name;
  SceneKind scene;
};

inline constexpr std::array<LayerEntry, 23> kLayerTable = {{
    {"TitleLoadingLayer", SceneKind::LoadScene}, {"DownLoadingLayer", SceneKind::LoadScene},
    {"MainLayer", SceneKind::MainScene},         {"CopyMapLayer", SceneKind::MainScene},
    {"StartCopyLayer", SceneKind::MainScene},    {"GameSetLayer", SceneKind::MainScene},
    {"HelpLayer", SceneKind::MainScene},         {"TaskLayer", SceneKind::MainScene},
    {"RolesUpLvLayer", SceneKind::MainScene},    {"SelectRolesLayer", SceneKind::MainScene},
    {"PetLayer", SceneKind::MainScene},          {"PetLvUpLayer", SceneKind::MainScene},
    {"RankLayer", SceneKind::MainScene},         {"ActiveLayer", SceneKind::MainScene},
    {"RechargeLayer", SceneKind::MainScene},     {"FightLayer", SceneKind::FightScene},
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
