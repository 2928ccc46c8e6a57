#include "run/run_pages.h"

#include <algorithm>
#include <set>

#include "fight/entities/actor_tables.h"
#include "stage/fight_themes.h"
#include "ui/animation_manager.h"
#include "ui/animation_registry.h"

namespace game {
namespace {

constexpr int kBerserkRow = 100;  // a hero's berserk form is its number plus this

// Every picture of the theme that is an atlas frame ("#..."); scenery tiles are files of their own.
std::vector<std::string> themeFrames(const FightTheme& t) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& name) {
    if (name.starts_with('#')) out.push_back(name);
  };
  for (const auto* sets : {&t.Fight_MapUnit_Pic, &t.Fight_MapUpUnit_Pic})
    for (const GroundPictures& g : *sets)
      for (const std::string* name : {&g.bg, &g.lSide, &g.rSide, &g.dSide}) add(*name);
  for (const std::string& name : t.Fight_MapDownUnit_Pic) add(name);
  for (const std::string& name : t.Fight_MapUnitView_Pic.p) add(name);
  add(t.Fight_EndBuild_Pic);
  return out;
}

}  // namespace

std::vector<std::string> heroEffects(int hero) {
  std::set<std::string> names;
  const std::string own = "PlayerAtkEf" + std::to_string(hero) + "_";
  const std::string berserk = "PlayerAtkEf" + std::to_string(kBerserkRow + hero) + "_";
  for (const AnimationEntry& e : animationRegistry())
    if (e.name.starts_with(own) || e.name.starts_with(berserk)) names.emplace(e.name);
  const ActorTable& rows = PlayerRoles_AmtInfo();
  for (int row : {hero, kBerserkRow + hero}) {
    auto it = rows.find(row);
    if (it == rows.end()) continue;
    for (const auto* effects : {&it->second.FightEfInfo, &it->second.JFightEfInfo, &it->second.CFightEfInfo})
      if (*effects)
        for (const AttackEffect& step : (*effects)->steps)
          if (!step.name.empty()) names.insert(step.name);
  }
  return {names.begin(), names.end()};
}

std::vector<std::shared_ptr<eng::Texture>> readRunPages(int hero) {
  std::vector<std::shared_ptr<eng::Texture>> pages;
  auto hold = [&pages](std::shared_ptr<eng::Texture> texture) {
    if (texture && std::find(pages.begin(), pages.end(), texture) == pages.end()) pages.push_back(std::move(texture));
  };
  if (auto* frames = eng::SpriteFrameCache::current())
    for (const auto& [number, theme] : Fight_MapInfo())
      for (const std::string& name : themeFrames(theme))
        if (auto frame = frames->find(name)) hold(frame->texture);
  if (auto* effects = AnimationManager::current())
    for (const std::string& name : heroEffects(hero))
      if (auto animation = effects->getAnimationCache(name))
        for (const eng::SpriteFrame& frame : animation->frames)
          hold(frame.page ? frame.page->texture() : frame.texture);
  return pages;
}

}  // namespace game
