/*
 * Works out which texture files a run will draw from and loads them. Names come from the theme
 * tables, the hero's effects and the boss armatures; runPageFiles resolves them to page files, and
 * readRunPages asks the texture cache for each file. The returned shared pointers keep the
 * textures alive for as long as the caller holds them. A source whose current() is null is
 * skipped, so the caches must exist before the call for the list to be complete.
 */
#include "run/run_pages.h"

#include <algorithm>
#include <set>

#include "engine/armature/armature_library.h"
#include "fight/entities/actor_tables.h"
#include "fight/logic/entity_factory.h"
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
    // An empty name fails this test too, so unset entries of a theme drop out here.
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
  // The closing underscore keeps the two forms apart: hero 1 gives "PlayerAtkEf1_" and
  // "PlayerAtkEf101_", and neither is a prefix of the other's names.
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

std::vector<std::string> runPageFiles(int hero, const std::vector<int64_t>& bosses) {
  std::vector<std::string> files;
  auto add = [&files](const eng::SpriteFrame& frame) {
    // The page's file comes first, then the texture's key; a frame with neither gives an empty
    // name and is dropped.
    std::string file = frame.page ? frame.page->file() : frame.texture ? frame.texture->key() : std::string();
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  };
  if (auto* frames = eng::SpriteFrameCache::current())
    for (const auto& [number, theme] : Fight_MapInfo())
      for (const std::string& name : themeFrames(theme))
        if (auto frame = frames->find(name, eng::FrameBinding::WhenShown)) add(*frame);
  if (auto* effects = AnimationManager::current())
    for (const std::string& name : heroEffects(hero))
      if (auto animation = effects->getAnimationCache(name))
        for (const eng::SpriteFrame& frame : animation->frames) add(frame);
  // heroEffects passes over a missing row, but at() here needs a row for each boss number given.
  if (auto* armatures = eng::ArmatureLibrary::current())
    for (int64_t boss : bosses)
      if (auto page = armatures->pageOf(EnemyBossRoles_AmtInfo().at(bossRowOf(boss)).amtConfigName))
        if (std::find(files.begin(), files.end(), *page) == files.end()) files.push_back(*page);
  return files;
}

std::vector<std::shared_ptr<eng::Texture>> readRunPages(int hero, const std::vector<int64_t>& bosses) {
  std::vector<std::shared_ptr<eng::Texture>> pages;
  // A texture that fails to load is left out, so the result can be shorter than the file list and
  // must not be matched to it by index.
  if (auto* textures = eng::TextureCache::current())
    for (const std::string& file : runPageFiles(hero, bosses))
      if (auto texture = textures->load(file)) pages.push_back(std::move(texture));
  return pages;
}

}  // namespace game
