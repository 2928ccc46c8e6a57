/*
 * Answers two questions for preloading: which armature paths belong to a group number, and when
 * the atlas page of such a path is read. Both answers come from constants and the arguments alone,
 * so calls may come in any order. The lists are constexpr arrays with static lifetime, which lets
 * armatureGroup() hand out spans that own nothing and stay valid.
 */
#include "stage/preload_groups.h"

#include <array>

namespace game {
namespace {

// The array size is written out by hand: a path more than the count does not compile, and a path
// fewer leaves an empty string_view at the end, so change both together. The same holds for the
// lists below.
constexpr std::array<std::string_view, 10> kShowsAndPets = {
    "Animation/Show/pzi2",    "Animation/Show/SXnn",      "Animation/Show/SXxiaoge", "Animation/Show/SXxiaom",
    "Animation/Show/SXxiaoQ", "Animation/Pet/chongwu1",   "Animation/Pet/chongwu2",  "Animation/Pet/chongwu3",
    "Animation/Pet/chongwu4", "Animation/Pet/chongwud22",
};

constexpr std::array<std::string_view, 15> kEnemies = {
    "Animation/Enemy/bianfu",  "Animation/Enemy/chigu",       "Animation/Enemy/dazongzi",
    "Animation/Enemy/haihou",  "Animation/Enemy/kouzhonghou", "Animation/Enemy/luotietou",
    "Animation/Enemy/quyan",   "Animation/Enemy/rouzongzi",   "Animation/Enemy/shibie1",
    "Animation/Enemy/shibie2", "Animation/Enemy/zheluowa",    "Animation/Enemy/zhuqy",
    "Animation/Enemy/zongzi",  "Animation/Enemy/xiaoqian",    "Animation/Enemy/gguancaii",
};

constexpr std::array<std::string_view, 14> kBosses = {
    "Animation/EnemyBoss/deshibie3",      "Animation/EnemyBoss/feishou",    "Animation/EnemyBoss/jiguanshe",
    "Animation/EnemyBoss/jinpo",          "Animation/EnemyBoss/laozongzi",  "Animation/EnemyBoss/wannuwang",
    "Animation/EnemyBoss/xuezongzi",      "Animation/EnemyBoss/danghu",     "Animation/EnemyBoss/guimuyanzhu",
    "Animation/EnemyBoss/huachong",       "Animation/EnemyBoss/huer",       "Animation/EnemyBoss/huiqinyuanhun",
    "Animation/EnemyBoss/jutongshixiang", "Animation/EnemyBoss/zhuojiuyin",
};

constexpr std::array<std::string_view, 1> kRollingLog = {"FightView/Tools/yuanmu"};

constexpr std::array<std::string_view, 9> kHeroes = {
    "Animation/Player/nu",       "Animation/Player/pangzi",    "Animation/Player/xiaoge",
    "Animation/Player/xiaomao",  "Animation/Player/xiaoQ",     "Animation/Player/bzxiaoq",
    "Animation/Player/bzxiaoge", "Animation/Player/bzxiaomao", "Animation/Player/bznu",
};

}  // namespace

eng::PageReading armaturePageReading(int group, std::string_view path) {
  // The prefix is tested because group 1 mixes two sorts of file: "Animation/Show/pzi2" gives
  // WhenShown, while "Animation/Pet/chongwu1" in the same group gives AsDescribed. In group 3 the
  // path does not matter.
  if (group == 3 || path.starts_with("Animation/Show/")) return eng::PageReading::WhenShown;
  return eng::PageReading::AsDescribed;
}

std::span<const std::string_view> armatureGroup(int group) {
  switch (group) {
    case 1:
      return kShowsAndPets;
    case 2:
      return kEnemies;
    case 3:
      return kBosses;
    case 4:
      return kRollingLog;
    case 5:
      return kHeroes;
    default:
      // Group 6, the library, ends here too and gets an empty span, as do 0 and negative numbers.
      return {};
  }
}

}  // namespace game
