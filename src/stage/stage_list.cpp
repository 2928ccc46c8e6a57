/*
 * Fills the stage table `data` with constants when a guanka is constructed. Small helpers build
 * the entries: modules() makes one fixed segment per id, bossStage() adds the boss fields to such
 * an entry, and endlessRun() combines fixed, drawn and endless segments. Keys 0 to 60 are filled
 * without a gap, and 100001 and 1000000 stand apart. The module ids are plain numbers that nothing
 * here checks against a module table.
 */
#include "stage/stage_list.h"

#include <initializer_list>

namespace game {
namespace {

StageSegment module(int64_t id) { return {.content = FixedModule{.ind = id}}; }

// Segments keep the order of the ids, so modules({10000002, 87001}) and the reverse are different
// stages.
StageEntry modules(std::initializer_list<int64_t> ids) {
  StageEntry e;
  for (int64_t id : ids) e.segments.push_back(module(id));
  return e;
}

// Takes a single id, so a boss stage has exactly one fixed segment.
StageEntry bossStage(int64_t id, const char* boss, int atkLv, const char* bossMap) {
  StageEntry e = modules({id});
  e.boss = boss;
  e.bossAtkLv = atkLv;
  e.bossMap = bossMap;
  return e;
}

// Both ends are included: 10000001 to 10000010 gives ten ids. A first above last gives an empty
// list.
std::vector<int64_t> idRange(int64_t first, int64_t last) {
  std::vector<int64_t> ids;
  for (int64_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// Three segments in this order: module 101, a draw with num 10, then the endless pool.
StageEntry endlessRun() {
  StageEntry e = modules({101});
  std::vector<int64_t> drawn = idRange(10000001, 10000010);
  // The list now holds 16 ids, ten from the range and these six, all in one group of weight 100.
  for (int64_t id : {20010001, 20010002, 20010003, 20020001, 20020002, 20020003}) drawn.push_back(id);
  e.segments.push_back({.content = DrawnModules{.num = 10, .groups = {{.weight = 100, .ids = drawn}}}});
  // The pool takes the first five ids of the range above, so its modules can also turn up in the
  // drawn segment.
  e.segments.push_back({.content = EndlessPool{.groups = {{.weight = 100, .ids = idRange(10000001, 10000005)}}}});
  e.bossInfo = EndlessBosses{
      .items = {{"1-80", -3, "1-2"},
                {"2-120", -3, "3-2"},
                {"3-160", -3, "3-10000001"},
                {"4-200", -3, "4-10000002"},
                {"5-220", -3, "1-3"},
                {"6-240", -3, "2-5"}},
      .endLess = {"1-80", -3, "1-2"},
  };
  return e;
}

}  // namespace

guanka::guanka() {
  data[0] = modules({10000000});
  // Set after the assignment above, which replaces the whole entry and would reset the flag. No
  // other entry sets it.
  data[0].guid = true;

  data[1] = modules({2});
  data[2] = modules({3});
  data[3] = modules({4});
  data[4] = modules({5});
  // Every fifth key from 5 to 60 is a boss stage and the keys between are plain module stages;
  // keep this rhythm when inserting a stage, since the keys are written out one by one.
  data[5] = bossStage(1, "100001-80", -3, "1-2");

  data[6] = modules({10000005});
  data[7] = modules({10000002, 87001});
  data[8] = modules({10000003, 87002});
  data[9] = modules({87004, 10000004});
  data[10] = bossStage(10000001, "100002-160", -1, "2-4");

  data[11] = modules({87005, 10011});
  data[12] = modules({10012, 9});
  data[13] = modules({10013, 10});
  data[14] = modules({10000007, 20020001});
  data[15] = bossStage(10000010, "100003-200", -2, "10000001-10000010-3-2-4");

  data[16] = modules({10015, 20020002});
  data[17] = modules({10016, 20010003});
  data[18] = modules({10017, 20030001});
  data[19] = modules({10000006, 20030003});
  data[20] = bossStage(10018, "100004-240", -2, "3-4-10000001-20010001-20020002");

  data[21] = modules({10019, 87006});
  data[22] = modules({10020, 20030002});
  data[23] = modules({20010001, 10021});
  data[24] = modules({20010002, 10022});
  data[25] = bossStage(10000010, "100005-270", -2, "2-3-4");

  data[26] = modules({10023, 20020003});
  data[27] = modules({100, 10024});
  data[28] = modules({101, 10025});
  data[29] = modules({102, 10026});
  data[30] = bossStage(10027, "100006-350", -1, "1-3-4-20010001");

  data[31] = modules({87001, 10028});
  data[32] = modules({87002, 10029});
  data[33] = modules({87004, 10030});
  data[34] = modules({87005, 10031});
  data[35] = bossStage(10032, "1-260", -1, "104-100");

  data[36] = modules({87020, 10033});
  data[37] = modules({87021, 10034});
  data[38] = modules({87022, 10035});
  data[39] = modules({10036, 87024});
  data[40] = bossStage(10037, "1-260", -1, "104-200");

  data[41] = modules({87025, 10038});
  data[42] = modules({87026, 10039});
  data[43] = modules({87027, 10040});
  data[44] = modules({87028, 10041});
  data[45] = bossStage(10042, "2-300", 0, "101");

  data[46] = modules({87029, 10043});
  data[47] = modules({87030, 10044});
  data[48] = modules({87031, 10045});
  data[49] = modules({87032, 10046});
  data[50] = bossStage(10047, "2-350", 0, "101");

  data[51] = modules({87033, 10048});
  data[52] = modules({87034, 10049});
  data[53] = modules({87035, 10050});
  // The one stage up to 60 with three modules; the others have one or two.
  data[54] = modules({87036, 87041, 10051});
  data[55] = bossStage(10052, "4-420", 1, "102");

  data[56] = modules({87037, 10053});
  data[57] = modules({87038, 10054});
  data[58] = modules({87039, 10055});
  data[59] = modules({87040, 10056});
  data[60] = bossStage(10057, "4-480", 1, "102");

  // Neither this entry nor the next sets the boss fields that bossStage() fills; this one carries
  // its bosses in bossInfo.
  data[100001] = endlessRun();
  data[1000000] = modules({90001, 90002, 90003, 90004, 90005});
}

}  // namespace game
