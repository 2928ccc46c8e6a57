/*
 * Builds the four tables of actor rows: heroes, enemies, bosses and pets. Each table is written as
 * compact entries that hold only what differs between its rows, and a helper (hero, enemy, boss or
 * pet) expands an entry into a full ActorRow, adding the values its kind shares. Whatever a helper
 * does not set stays an empty optional. The accessors at the end build each table on its first use
 * and then hand out the same constant map, so data flows one way, from these literals to the
 * readers.
 */
#include "fight/entities/actor_tables.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

namespace {

using L = std::vector<std::string>;
using eng::Size;
using eng::Vec2;

// Takes the steps by value so that a brace list can be moved into the result. `vpos` stays empty
// unless given; hero row 5's hanging attack is the one that gives it.
AttackEffects effects(std::vector<AttackEffect> steps, std::optional<Vec2> vpos = std::nullopt) {
  return AttackEffects{.steps = std::move(steps), .vpos = vpos};
}

// The jump attack's effects, which all share one delay.
AttackEffects jumpEffects(std::vector<AttackEffect> steps, double delay) {
  // The jump lists leave `times` out, so it holds its default of 0 until this loop fills it; a
  // time written in such a list would be overwritten. In row 5, both steps become 0.15. The loop
  // needs the reference, as changes to copies would be lost.
  for (AttackEffect& e : steps) e.times = delay;
  return effects(std::move(steps));
}

// What differs between hero rows; the rest is shared by all of them.
struct HeroLook {
  std::string amt;
  double scale;
  Vec2 offset;
  Vec2 catchPos;
  // `down` serves two states, since hero() copies it to both downAmtName and sdownAmtName. The
  // other names here fill one field each.
  std::string waite, sjump, down, plat, fly;
  std::optional<std::string> win;
  // Either a single name or a list of steps. Row 0 gives a single name for both, row 1 a list for
  // both, and row 2 a list for the jump attack but one name for the hanging attack.
  MovementNames jattack, chattack;
  // An entry of std::nullopt leaves that speed absent in the row. Heroes have no entry here for
  // waiting, walking, flying, catching, the skill or dying, so those speeds are absent in every
  // hero row.
  struct {
    std::optional<double> attack, chattack, jattack, jump, sjump, down, plat, splat, run, win;
  } speed;
  // Absent in the rows whose atkViewType is {1}. Where it is present, it has as many entries as
  // atkViewType, as in row 104 with {1, 1, 4} beside {1, 1, 5}.
  std::optional<std::vector<int>> fightId;
  std::vector<int> atkViewType;
  std::optional<int> bulletNum;
  Vec2 parkourPos, shieldPos;
  std::string skillSound;
  // These become FightEfInfo, JFightEfInfo and CFightEfInfo in that order. Row 0 has ground
  // effects only.
  std::optional<AttackEffects> ground, jump, hang;
};

// Expands one hero entry. Running and walking share a movement, the skill reuses the first step of
// the ground combo, and the fight range, skillId and atkSound are the same for all heroes, so
// changing one of them here changes every hero row. Body size and position are left empty.
// Designated initialisers must follow the order in which ActorRow declares its fields, so a new
// one has to go in at its declared place.
ActorRow hero(HeroLook h) {
  // The ground combo is fixed at three movements, while the effect and id lists come from the
  // entry. Their lengths need not agree: row 103 has three movements but one ground effect and one
  // fightId.
  return ActorRow{
      .amtConfigName = h.amt,
      .Scale = h.scale,
      .offset = h.offset,
      .bodyTag = CollisionType::kCollisionTypePlayerBody,
      .catchPos = h.catchPos,
      .waiteAmtName = h.waite,
      .runAmtName = "paobu",
      .runAmtSpeed = h.speed.run,
      .walkAmtName = "paobu",
      .attackAmtName = L{"gongji1", "gongji2", "gongji3"},
      .attackAmtSpeed = h.speed.attack,
      .jattackAmtName = h.jattack,
      .jattackAmtSpeed = h.speed.jattack,
      .chattackAmtName = h.chattack,
      .chattackAmtSpeed = h.speed.chattack,
      .jumpAmtName = "tiao1",
      .jumpAmtSpeed = h.speed.jump,
      .sjumpAmtName = h.sjump,
      .sjumpAmtSpeed = h.speed.sjump,
      .downAmtName = h.down,
      .downAmtSpeed = h.speed.down,
      .sdownAmtName = h.down,
      .platAmtName = h.plat,
      .platAmtSpeed = h.speed.plat,
      .splatAmtName = "fg",
      .splatAmtSpeed = h.speed.splat,
      .flyAmtName = h.fly,
      .catchAmtName = "zsz1",
      .skillAmtName = "gongji1",
      .deadAmtName = "sw",
      .winAmtName = h.win,
      .winAmtSpeed = h.speed.win,
      .fightRange = Vec2{150, 150},
      .fightId = h.fightId,
      .atkViewType = h.atkViewType,
      .BulletNum = h.bulletNum,
      .FightEfInfo = h.ground,
      .JFightEfInfo = h.jump,
      .CFightEfInfo = h.hang,
      .ParkourPos = h.parkourPos,
      .ShieldPos = h.shieldPos,
      .skillId = 2,
      .skillSound = h.skillSound,
      .atkSound = "Atk2",
  };
}

ActorTable makePlayerRoles() {
  // The two-step jump attack of rows 1 to 4, 101, 102 and 104. Editing it changes all seven.
  const L bz2{"tiaogj1", "tiaogj2"};
  // The first two movements of the ground combo set in hero(), so the heroes that use this list
  // (rows 5, 103 and 105) look the same attacking in the air as on the ground.
  const L gj2{"gongji1", "gongji2"};
  // The three-step hanging attack of rows 1, 4 and 101. The remaining heroes have one hanging
  // movement, except row 104, which spells out a list of its own.
  const L hang3{"zsz2", "zsz3", "zsz4"};
  // Rows are added by key, and the keys jump from 5 to 101. Writing a number twice would replace
  // the earlier row without any error.
  ActorTable t;
  // The one hero without a win movement, jump effects or hanging effects. Its jump attack is the
  // single first step of the ground combo, not a list.
  t[0] = hero({.amt = "jiangshi",
               .scale = 1.2,
               .offset = {0, 5},
               .catchPos = {0, 0},
               .waite = "daiji",
               .sjump = "tiao4",
               .down = "tiao2",
               .plat = "",
               .fly = "fe",
               .win = std::nullopt,
               .jattack = "gongji1",
               .chattack = "zsz2",
               .speed = {.attack = 2,
                         .chattack = std::nullopt,
                         .jattack = 1.6,
                         .jump = 3.8,
                         .sjump = 1,
                         .down = 2.2,
                         .plat = 1.5,
                         .splat = 1.8,
                         .run = 1.4,
                         .win = std::nullopt},
               .fightId = std::nullopt,
               .atkViewType = {1},
               .bulletNum = std::nullopt,
               .parkourPos = {-50, 35},
               .shieldPos = {-10, 0},
               .skillSound = "Skill2",
               .ground = effects({{"PlayerAtkEf1_1", {110, 20}, 0.1},
                                  {"PlayerAtkEf1_2", {110, 30}, 0.1},
                                  {"PlayerAtkEf1_3", {120, 120}, 0.2}}),
               .jump = std::nullopt,
               .hang = std::nullopt});
  // The effect lists match the combos step for step: two jump effects for bz2 and three hanging
  // effects for hang3. The hanging attack reuses the first two ground effects at other positions
  // and ends with one of its own. The ground effects carry the same names as row 0's, so replacing
  // one of those effects touches both heroes, though each row has its own positions.
  t[1] = hero(
      {.amt = "pangzi",
       .scale = 1.2,
       .offset = {0, 5},
       .catchPos = {0, 5},
       .waite = "daiji",
       .sjump = "tiao2",
       .down = "tiao3",
       .plat = "fg1",
       .fly = "f",
       .win = "shengli",
       .jattack = bz2,
       .chattack = hang3,
       .speed = {.attack = 1.5,
                 .chattack = 1.5,
                 .jattack = 1.5,
                 .jump = 1.2,
                 .sjump = 1,
                 .down = 2.2,
                 .plat = 1,
                 .splat = 1.3,
                 .run = 0.8,
                 .win = std::nullopt},
       .fightId = std::nullopt,
       .atkViewType = {1},
       .bulletNum = std::nullopt,
       .parkourPos = {-50, 35},
       .shieldPos = {-10, 0},
       .skillSound = "gongji1",
       .ground = effects(
           {{"PlayerAtkEf1_1", {50, 0}, 0.1}, {"PlayerAtkEf1_2", {110, 10}, 0.1}, {"PlayerAtkEf1_3", {120, 80}, 0.1}}),
       .jump = jumpEffects({{"PlayerAtkEf1_4", {110, 20}}, {"PlayerAtkEf1_5", {110, 30}}}, 0.1),
       .hang = effects({{"PlayerAtkEf1_1", {50, -20}, 0.1},
                        {"PlayerAtkEf1_2", {180, -20}, 0.1},
                        {"PlayerAtkEf1_6", {180, -40}, 0.2}})});
  // The hanging attack is a single movement with a single effect, which is the second ground
  // effect at another position.
  t[2] = hero(
      {.amt = "xiaoQ",
       .scale = 1.2,
       .offset = {0, 5},
       .catchPos = {0, -20},
       .waite = "daiji",
       .sjump = "tiao4",
       .down = "tiao2",
       .plat = "tiao3",
       .fly = "fe",
       .win = "shengli",
       .jattack = bz2,
       .chattack = "zsz2",
       .speed = {.attack = 1.6,
                 .chattack = 1.8,
                 .jattack = 1.8,
                 .jump = 1.7,
                 .sjump = 1.5,
                 .down = 1.2,
                 .plat = 1.5,
                 .splat = 1.6,
                 .run = 1.2,
                 .win = std::nullopt},
       .fightId = std::nullopt,
       .atkViewType = {1},
       .bulletNum = std::nullopt,
       .parkourPos = {-160, 30},
       .shieldPos = {-20, -20},
       .skillSound = "Skill2",
       .ground = effects(
           {{"PlayerAtkEf2_1", {50, 0}, 0.1}, {"PlayerAtkEf2_2", {40, -20}, 0.1}, {"PlayerAtkEf2_3", {120, 0}, 0.2}}),
       .jump = jumpEffects({{"PlayerAtkEf2_4", {30, -40}}, {"PlayerAtkEf2_5", {20, -30}}}, 0.1),
       .hang = effects({{"PlayerAtkEf2_2", {50, 10}, 0.1}})});
  // The hanging attack borrows the last ground effect but plays it after 0.1 seconds, where the
  // ground step waits 0.2.
  t[3] = hero({.amt = "xiaomao",
               .scale = 1.2,
               .offset = {0, 15},
               .catchPos = {0, 0},
               .waite = "daiji",
               .sjump = "tiao4",
               .down = "tiao2",
               .plat = "tiao3",
               .fly = "fe",
               .win = "shengli",
               .jattack = bz2,
               .chattack = "zsz2",
               .speed = {.attack = 1.5,
                         .chattack = 1.2,
                         .jattack = 1.6,
                         .jump = 1.5,
                         .sjump = 1.5,
                         .down = 1,
                         .plat = 1.5,
                         .splat = 1.5,
                         .run = 1,
                         .win = std::nullopt},
               .fightId = std::nullopt,
               .atkViewType = {1},
               .bulletNum = std::nullopt,
               .parkourPos = {-130, 25},
               .shieldPos = {-20, -40},
               .skillSound = "Skill2",
               .ground = effects({{"PlayerAtkEf3_1", {30, -30}, 0.1},
                                  {"PlayerAtkEf3_2", {10, -10}, 0.1},
                                  {"PlayerAtkEf3_3", {110, 10}, 0.2}}),
               .jump = jumpEffects({{"PlayerAtkEf3_4", {10, -20}}, {"PlayerAtkEf3_5", {85, 15}}}, 0.1),
               .hang = effects({{"PlayerAtkEf3_3", {145, -5}, 0.1}})});
  // The hanging combo plays the three ground effects in the same order at positions of its own.
  // Its last step waits 0.2 seconds against 0.15 on the ground, so the two lists cannot be merged.
  t[4] = hero({.amt = "xiaoge",
               .scale = 1.2,
               .offset = {0, 5},
               .catchPos = {0, 0},
               .waite = "daiji",
               .sjump = "tiao4",
               .down = "tiao2",
               .plat = "tiao3",
               .fly = "fe",
               .win = "shengli",
               .jattack = bz2,
               .chattack = hang3,
               .speed = {.attack = 1.6,
                         .chattack = 1.3,
                         .jattack = 1.6,
                         .jump = 1.8,
                         .sjump = 1,
                         .down = 1.1,
                         .plat = 1.8,
                         .splat = 1.8,
                         .run = 0.9,
                         .win = std::nullopt},
               .fightId = std::nullopt,
               .atkViewType = {1},
               .bulletNum = std::nullopt,
               .parkourPos = {-120, 30},
               .shieldPos = {-10, 15},
               .skillSound = "Skill2",
               .ground = effects({{"PlayerAtkEf4_1", {135, -5}, 0.1},
                                  {"PlayerAtkEf4_2", {115, -5}, 0.1},
                                  {"PlayerAtkEf4_3", {120, 0}, 0.15}}),
               .jump = jumpEffects({{"PlayerAtkEf4_4", {80, 20}}, {"PlayerAtkEf4_5", {85, -30}}}, 0.1),
               .hang = effects({{"PlayerAtkEf4_1", {135, -25}, 0.1},
                                {"PlayerAtkEf4_2", {80, -20}, 0.1},
                                {"PlayerAtkEf4_3", {80, -20}, 0.2}})});
  // The ids and view types have one entry per ground step: the first two steps are alike, down to
  // the effect and its position, and the third differs. This is also the only hero with a win
  // speed and with a starting point for the hanging attack's hitbox, passed as the second argument
  // of effects(). The hanging attack has no speed, as in rows 0 and 105.
  t[5] = hero({.amt = "nu",
               .scale = 1.2,
               .offset = {0, 5},
               .catchPos = {0, 0},
               .waite = "daiji",
               .sjump = "tiao4",
               .down = "tiao2",
               .plat = "tiao3",
               .fly = "fe",
               .win = "shengli",
               .jattack = gj2,
               .chattack = "zsz2",
               .speed = {.attack = 1.8,
                         .chattack = std::nullopt,
                         .jattack = 1.8,
                         .jump = 1.5,
                         .sjump = 1.2,
                         .down = 1,
                         .plat = 2.5,
                         .splat = 1.2,
                         .run = 1,
                         .win = 0.8},
               .fightId = std::vector<int>{2, 2, 4},
               .atkViewType = {2, 2, 6},
               .bulletNum = std::nullopt,
               .parkourPos = {-120, 0},
               .shieldPos = {-10, 0},
               .skillSound = "Skill2",
               .ground = effects({{"PlayerAtkEf5_3", {155, 35}, 0.15},
                                  {"PlayerAtkEf5_3", {155, 35}, 0.15},
                                  {"PlayerAtkEf5_2", {185, 30}, 0.15}}),
               .jump = jumpEffects({{"PlayerAtkEf5_3", {155, 35}}, {"PlayerAtkEf5_3", {155, 35}}}, 0.15),
               .hang = effects({{"PlayerAtkEf5_3", {135, 0}, 0.1}}, Vec2{-25, -35})});
  // Uses the same armature and movement names as row 1, at scale 1.5 instead of 1.2 and with an
  // offset of 30 instead of 5. A movement renamed in that armature has to be changed for both
  // rows. The effects have names of their own, though the hanging ones sit at the same positions
  // as row 1's.
  t[101] = hero({.amt = "pangzi",
                 .scale = 1.5,
                 .offset = {0, 30},
                 .catchPos = {0, 0},
                 .waite = "daiji",
                 .sjump = "tiao2",
                 .down = "tiao3",
                 .plat = "fg1",
                 .fly = "f",
                 .win = "shengli",
                 .jattack = bz2,
                 .chattack = hang3,
                 .speed = {.attack = 1.5,
                           .chattack = 1.5,
                           .jattack = 1.6,
                           .jump = 1.2,
                           .sjump = 1,
                           .down = 2.2,
                           .plat = 1.5,
                           .splat = 1.5,
                           .run = 1,
                           .win = std::nullopt},
                 .fightId = std::nullopt,
                 .atkViewType = {1},
                 .bulletNum = std::nullopt,
                 .parkourPos = {-50, 35},
                 .shieldPos = {-10, 0},
                 .skillSound = "gongji1",
                 .ground = effects({{"PlayerAtkEf101_1", {50, 20}, 0.1},
                                    {"PlayerAtkEf101_2", {110, 10}, 0.1},
                                    {"PlayerAtkEf101_3", {120, 80}, 0.1}}),
                 .jump = jumpEffects({{"PlayerAtkEf101_4", {50, 20}}, {"PlayerAtkEf101_5", {110, 30}}}, 0.1),
                 .hang = effects({{"PlayerAtkEf101_1", {50, -20}, 0.1},
                                  {"PlayerAtkEf101_2", {180, -20}, 0.1},
                                  {"PlayerAtkEf101_6", {180, -40}, 0.2}})});
  // The largest scale among the heroes. Winning names the same movement as waiting. Three effects
  // cover all the attacks: the jump attack reuses the second and third ground effects, and the
  // hanging attack the second.
  t[102] = hero({.amt = "bzxiaoq",
                 .scale = 2,
                 .offset = {-50, -25},
                 .catchPos = {0, 20},
                 .waite = "daiji",
                 .sjump = "tiao4",
                 .down = "tiao2",
                 .plat = "tiao3",
                 .fly = "fe",
                 .win = "daiji",
                 .jattack = bz2,
                 .chattack = "zsz2",
                 .speed = {.attack = 1.5,
                           .chattack = 1.8,
                           .jattack = 1.5,
                           .jump = 1.3,
                           .sjump = 1,
                           .down = 1.5,
                           .plat = 1.5,
                           .splat = 1.8,
                           .run = 1.2,
                           .win = std::nullopt},
                 .fightId = std::nullopt,
                 .atkViewType = {1},
                 .bulletNum = std::nullopt,
                 .parkourPos = {-150, -150},
                 .shieldPos = {0, -20},
                 .skillSound = "Skill2",
                 .ground = effects({{"PlayerAtkEf102_1", {50, 0}, 0.1},
                                    {"PlayerAtkEf102_2", {40, -20}, 0.1},
                                    {"PlayerAtkEf102_3", {140, 0}, 0.2}}),
                 .jump = jumpEffects({{"PlayerAtkEf102_2", {30, 0}}, {"PlayerAtkEf102_3", {80, 10}}}, 0.1),
                 .hang = effects({{"PlayerAtkEf102_2", {60, -80}, 0.1}})});
  // The only row with a BulletNum. Its id, view type and ground effect lists hold one entry each
  // beside the three ground movements. Waiting, running and walking all name the same movement,
  // told apart only by the run speed.
  t[103] = hero({.amt = "bzxiaomao",
                 .scale = 1.2,
                 .offset = {0, 15},
                 .catchPos = {0, 0},
                 .waite = "paobu",
                 .sjump = "tiao4",
                 .down = "tiao2",
                 .plat = "tiao3",
                 .fly = "fe",
                 .win = "shengli",
                 .jattack = gj2,
                 .chattack = "zsz2",
                 .speed = {.attack = 1,
                           .chattack = 1.5,
                           .jattack = 1.5,
                           .jump = 1.8,
                           .sjump = 1.8,
                           .down = 1,
                           .plat = 1.5,
                           .splat = 1.5,
                           .run = 1.8,
                           .win = std::nullopt},
                 .fightId = std::vector<int>{3},
                 .atkViewType = {3},
                 .bulletNum = 5,
                 .parkourPos = {-130, 25},
                 .shieldPos = {-20, -40},
                 .skillSound = "Skill2",
                 .ground = effects({{"PlayerAtkEf103_1", {120, -45}, 0.1}}),
                 .jump = jumpEffects({{"PlayerAtkEf103_1", {100, -20}}, {"PlayerAtkEf103_2", {80, 10}}}, 0.1),
                 .hang = effects({{"PlayerAtkEf103_2", {70, -40}, 0.1}})});
  // The hanging combo is written out because its second and third names, "zs3" and "zs4", differ
  // from those in hang3. It has three movements but one effect, which is borrowed from the jump
  // attack's second step.
  t[104] = hero({.amt = "bzxiaoge",
                 .scale = 1.2,
                 .offset = {0, 5},
                 .catchPos = {0, 0},
                 .waite = "paobu",
                 .sjump = "tiao4",
                 .down = "tiao2",
                 .plat = "tiao3",
                 .fly = "fe",
                 .win = "daiji",
                 .jattack = bz2,
                 .chattack = L{"zsz2", "zs3", "zs4"},
                 .speed = {.attack = 1.2,
                           .chattack = 1.2,
                           .jattack = 1.2,
                           .jump = 1.5,
                           .sjump = 1.2,
                           .down = 1.5,
                           .plat = 1.5,
                           .splat = 1.8,
                           .run = 1.3,
                           .win = std::nullopt},
                 .fightId = std::vector<int>{1, 1, 4},
                 .atkViewType = {1, 1, 5},
                 .bulletNum = std::nullopt,
                 .parkourPos = {-120, 30},
                 .shieldPos = {-10, 15},
                 .skillSound = "Skill2",
                 .ground = effects({{"PlayerAtkEf104_1", {150, 0}, 0.1},
                                    {"PlayerAtkEf104_2", {40, -20}, 0.1},
                                    {"PlayerAtkEf104_3", {80, -20}, 0.2}}),
                 .jump = jumpEffects({{"PlayerAtkEf104_4", {30, 0}}, {"PlayerAtkEf104_5", {80, 10}}}, 0.1),
                 .hang = effects({{"PlayerAtkEf104_5", {60, -80}, 0.1}})});
  // The three steps share one id, and only the view type sets the last apart (8 after 7, 7). One
  // effect serves every attack step except the last ground step, so moving it means editing each
  // position.
  t[105] = hero({.amt = "bznu",
                 .scale = 1.2,
                 .offset = {60, 5},
                 .catchPos = {0, -10},
                 .waite = "dj",
                 .sjump = "tiao4",
                 .down = "tiao2",
                 .plat = "tiao3",
                 .fly = "fe",
                 .win = "shengli",
                 .jattack = gj2,
                 .chattack = "zsz2",
                 .speed = {.attack = 1.6,
                           .chattack = std::nullopt,
                           .jattack = 1.6,
                           .jump = 1.5,
                           .sjump = 1.5,
                           .down = 1,
                           .plat = 2.5,
                           .splat = 1.2,
                           .run = 1.2,
                           .win = std::nullopt},
                 .fightId = std::vector<int>{5, 5, 5},
                 .atkViewType = {7, 7, 8},
                 .bulletNum = std::nullopt,
                 .parkourPos = {-120, 0},
                 .shieldPos = {-10, 0},
                 .skillSound = "Skill2",
                 .ground = effects({{"PlayerAtkEf105_1", {105, 70}, 0.1},
                                    {"PlayerAtkEf105_1", {105, 70}, 0.1},
                                    {"PlayerAtkEf105_2", {105, 70}, 0.15}}),
                 .jump = jumpEffects({{"PlayerAtkEf105_1", {135, 60}}, {"PlayerAtkEf105_1", {135, 60}}}, 0.1),
                 .hang = effects({{"PlayerAtkEf105_1", {135, 60}, 0.1}})});
  return t;
}

// What differs between enemy rows. makeEnemyRoles() fills it by position, so the order of these
// fields is the order of the columns there. Swapping two of the same type would still compile and
// would mix up their values in every row.
struct EnemyLook {
  std::string amt;
  double scale;
  // `idle` fills the waiting, running and walking movements, and `attack` fills both the attack
  // and the skill.
  std::string idle, attack, hit;
  std::optional<double> hitSpeed;
  std::string dead;
  double deadSpeed;
  std::optional<Size> bodySize;
  // Both are optional points side by side, so the place in the list alone decides which one a
  // value belongs to: the body's position comes first, then the offset.
  std::optional<Vec2> bodyPos, offset;
};

// Expands one enemy entry. The id is stored as enemyId and is written separately from the table
// key, so a copied row needs both numbers changed; in the table below they agree in every row.
ActorRow enemy(int id, EnemyLook e) {
  return ActorRow{
      .amtConfigName = e.amt,
      .Scale = e.scale,
      .offset = e.offset,
      .bodySize = e.bodySize,
      .bodyPos = e.bodyPos,
      .bodyTag = CollisionType::kCollisionTypeEnemyBody,
      .waiteAmtName = e.idle,
      .runAmtName = e.idle,
      .walkAmtName = e.idle,
      .attackAmtName = e.attack,
      .skillAmtName = e.attack,
      .hitAmtName = e.hit,
      .hitAmtSpeed = e.hitSpeed,
      .deadAmtName = e.dead,
      .deadAmtSpeed = e.deadSpeed,
      .enemyId = id,
  };
}

ActorTable makeEnemyRoles() {
  // Short for an absent optional, to keep each row on one line.
  constexpr auto none = std::nullopt;
  ActorTable t;
  // Read by column, this gives scale 1, hit speed 2, death speed 3, a body of 100 by 100 placed at
  // (0, 20) and an offset of (0, -10). It is the only enemy with a hit speed or an offset.
  t[1] = enemy(1, {"shibie1", 1, "ghk", "gj", "sj", 2, "sw", 3, Size{100, 100}, Vec2{0, 20}, Vec2{0, -10}});
  // The first `none` is the hit speed; the last three are body size, body position and offset.
  // Rows 3, 4, 9 and 11 leave out the same values, so readers of all five rows meet empty
  // optionals for the body.
  t[2] = enemy(2, {"shibie2", 1, "ghk", "gj", "sj", none, "sw", 3, none, none, none});
  t[3] = enemy(3, {"bianfu", 0.7, "ghk", "gj", "sj", none, "sw", 3, none, none, none});
  t[4] = enemy(4, {"chigu", 0.7, "ghk", "gj", "sj", none, "sw", 3, none, none, none});
  t[5] = enemy(5, {"kouzhonghou", 1, "ghk", "gj", "sj", none, "sw", 3, Size{70, 70}, Vec2{0, 30}, none});
  // The hit movement is "cj" here, not the "sj" of the rows around it.
  t[6] = enemy(6, {"luotietou", 1.2, "ghk", "gj", "cj", none, "sw", 3, Size{70, 70}, Vec2{0, 20}, none});
  t[7] = enemy(7, {"zhuqy", 1, "dj", "gj", "sj", none, "sw", 3, Size{70, 70}, Vec2{0, 30}, none});
  // The one enemy whose body is also shifted sideways, by -10.
  t[8] = enemy(8, {"quyan", 1, "ghk", "gj", "sj", none, "sw", 3, Size{120, 70}, Vec2{-10, 40}, none});
  t[9] = enemy(9, {"dazongzi", 1.5, "ghk", "gj", "sj", none, "sw", 3, none, none, none});
  // A body position of (0, 0) is a present value, unlike `none`, so no reader's default takes its
  // place.
  t[10] = enemy(10, {"rouzongzi", 1, "ghk", "gj", "sj", none, "sw", 3, Size{120, 180}, Vec2{0, 0}, none});
  t[11] = enemy(11, {"haihou", 1.3, "ghk", "gj", "sj", none, "sw", 3, none, none, none});
  t[12] = enemy(12, {"zongzi", 1.5, "ghk", "gj", "sj", none, "sw", 1, Size{80, 100}, Vec2{0, 10}, none});
  // The coffin alone has a skill movement of its own.
  t[13] = enemy(13, {"gguancaii", 1, "dj", "gj1", "gj2", none, "gj2", 1, Size{80, 100}, Vec2{0, 10}, none});
  // Has to come after the assignment above: enemy() has already copied the attack "gj1" into the
  // skill, and this replaces it with the idle movement.
  t[13].skillAmtName = "dj";
  return t;
}

// What differs between boss rows, again filled by position. `ready` and `atkback` have the same
// type, as do the two points at the end, so their order matters in every row below.
struct BossLook {
  std::string amt;
  double scale;
  int moveType;
  // `dead` is used twice, for dying and for saveAmtName, so the two cannot differ without a new
  // field.
  std::string idle, attack, dead;
  std::optional<std::string> ready, atkback;
  // Not optional, so every boss row has both points, while enemy rows leave these fields empty.
  Vec2 fightPos, bloodPos;
};

// Expands one boss entry. Bosses carry the same body tag as enemies and a fixed death speed of 1.
// No hit movement, offset, body size, body position or enemyId is set, so readers shared with the
// enemy table find those fields empty.
ActorRow boss(BossLook b) {
  return ActorRow{
      .amtConfigName = b.amt,
      .Scale = b.scale,
      .bodyTag = CollisionType::kCollisionTypeEnemyBody,
      .waiteAmtName = b.idle,
      .runAmtName = b.idle,
      .walkAmtName = b.idle,
      .attackAmtName = b.attack,
      .skillAmtName = b.attack,
      .deadAmtName = b.dead,
      .deadAmtSpeed = 1,
      .saveAmtName = b.dead,
      .readyAmtName = b.ready,
      .atkbackAmtName = b.atkback,
      .moveType = b.moveType,
      .fightPos = b.fightPos,
      .BloodPos = b.bloodPos,
  };
}

// Boss numbers are separate from enemy numbers: 1 is a different actor in each table, so a number
// means nothing without its table.
ActorTable makeBossRoles() {
  constexpr auto none = std::nullopt;
  ActorTable t;
  // Read by column: scale 1.2, moveType 2, then the idle, attack and death movements, no ready or
  // atkback movement, the fight position (-180, 90) and the blood position (-150, 150).
  t[1] = boss({"deshibie3", 1.2, 2, "ghk", "gj", "sw", none, none, {-180, 90}, {-150, 150}});
  t[2] = boss({"laozongzi", 2.2, 5, "ghk", "gj", "sw", none, none, {-80, 130}, {-150, 150}});
  t[3] = boss({"xuezongzi", 1.2, 4, "ghk", "gj", "sw", none, none, {-200, 130}, {-150, 150}});
  // The names differ from the other bosses': "gj", an attack name in most rows, is the idle
  // movement here, so a row copied from this one needs all three names checked.
  t[4] = boss({"jinpo", 1.2, 4, "gj", "gjf", "hgh", none, none, {-280, 100}, {-140, 170}});
  t[5] = boss({"wannuwang", 1.2, 5, "ghk", "gj", "sw", none, none, {-280, 130}, {-150, 200}});
  t[6] = boss({"jiguanshe", 1.8, 3, "ghk", "gj", "sw", none, none, {-280, 130}, {-150, 180}});
  t[7] = boss({"feishou", 1.2, 5, "ghk", "gj", "sw", none, none, {-280, 130}, {-150, 150}});
  // The only boss with ready and atkback movements, "gj" and "gj3". Its attack is "gj2", so the
  // common attack name "gj" plays another part in this row.
  t[8] = boss({"guimuyanzhu", 1, 5, "ghk", "gj2", "sw", "gj", "gj3", {-280, 130}, {-150, 150}});
  // The attack is "sj", the name most enemy rows use for being hit.
  t[9] = boss({"jutongshixiang", 1, 5, "ghk", "sj", "sw", none, none, {-280, 130}, {-150, 150}});
  t[10] = boss({"huiqinyuanhun", 1, 5, "ghk", "gj", "sw", none, none, {-280, 130}, {-150, 150}});
  t[11] = boss({"danghu", 1, 5, "ghk", "gj", "sw", none, none, {-280, 130}, {-150, 150}});
  t[12] = boss({"zhuojiuyin", 1, 5, "ghk", "gj", "sw", none, none, {-280, 130}, {-150, 150}});
  return t;
}

// Expands one pet entry. `attack` is copied rather than moved because it fills both the attack and
// the skill. Pets are the only rows that set isCanTouchBody, and they all share one enemyId, so
// that id cannot tell them apart. The last two arguments are optional so that a pet can go without
// a death speed or a body tag.
ActorRow pet(std::string amt, std::string attack, std::optional<double> deadSpeed, std::optional<CollisionType> tag) {
  return ActorRow{
      .amtConfigName = std::move(amt),
      .Scale = 1,
      .bodyTag = tag,
      .waiteAmtName = "dj",
      .runAmtName = "dj",
      .walkAmtName = "dj",
      .attackAmtName = attack,
      .skillAmtName = attack,
      .deadAmtSpeed = deadSpeed,
      .enemyId = 2006,
      .isCanTouchBody = true,
  };
}

ActorTable makePetRoles() {
  constexpr auto enemyBody = CollisionType::kCollisionTypeEnemyBody;
  ActorTable t;
  // Rows 1 to 4 differ only in their armature. Their attack is "dj", which pet() also uses for
  // waiting, running and walking, so one movement covers all these states.
  t[1] = pet("chongwu1", "dj", 3, enemyBody);
  t[2] = pet("chongwu2", "dj", 3, enemyBody);
  t[3] = pet("chongwu3", "dj", 3, enemyBody);
  t[4] = pet("chongwu4", "dj", 3, enemyBody);
  // The only pet with an attack movement of its own, and the only one with neither a death speed
  // nor a body tag. Code that reads bodyTag from this table has to handle the empty optional.
  t[5] = pet("chongwud22", "bk", std::nullopt, std::nullopt);
  return t;
}

}  // namespace

// A local static is built once, on the first call, even if several threads make that call
// together. The reference stays valid until the program's static objects are destroyed. The map is
// constant, so a reader looks rows up with find() or at(); a number between 5 and 101 has no row,
// and at() would throw for it.
const ActorTable& PlayerRoles_AmtInfo() {
  static const ActorTable table = makePlayerRoles();
  return table;
}

// Built on first use like the hero table. The keys run from 1 to 13.
const ActorTable& EnemyRoles_AmtInfo() {
  static const ActorTable table = makeEnemyRoles();
  return table;
}

// The keys run from 1 to 12. As boss rows hold no enemyId, the key is the only number that
// identifies one, and a caller that passes a row on has to pass its key along if it is needed
// later.
const ActorTable& EnemyBossRoles_AmtInfo() {
  static const ActorTable table = makeBossRoles();
  return table;
}

// The keys run from 1 to 5 and are what tells the pets apart by number.
const ActorTable& PetRoles_AmtInfo() {
  static const ActorTable table = makePetRoles();
  return table;
}

}  // namespace game
