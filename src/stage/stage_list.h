#pragma once
// The stage list: for every kind of run, which map modules are laid one after another, whether a
// boss waits at the end and where it is fought, and how the endless run keeps drawing modules and
// bosses. A fresh list is built for every reader, which may change its own copy.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

// A weight in percent and the module ids among which the group picks with equal chances.
struct ModuleGroup {
  int weight = 0;
  std::vector<int64_t> ids;
};

// `ind` a module id: lay this module.
struct FixedModule {
  int64_t ind = 0;
};
// `ind` 0: `num` draws, each adding at most one module of the groups.
struct DrawnModules {
  int num = 0;
  std::vector<ModuleGroup> groups;
};
// `ind` -1: the endless pool, drawn from once the list is used up.
struct EndlessPool {
  std::vector<ModuleGroup> groups;
};

struct StageSegment {
  int tp = 10;  // only segments of `FightMapTypeData::UserDefined` are read
  std::variant<FixedModule, DrawnModules, EndlessPool> content;
};

// A boss of the endless run, in the stage list's own texts ("1-80", "1-2").
struct BossRecord {
  std::string boss;
  int bossAtkLv = 0;
  std::string bossMap;
};

// Item n is the n-th boss of the endless run; `endLess` every boss after the listed ones.
struct EndlessBosses {
  std::vector<BossRecord> items;
  BossRecord endLess;
};

struct StageEntry {
  std::vector<StageSegment> segments;
  // "boss id-hit points", text from a first "|" on ignored; an id above 100000 stands for the id
  // less 100000.
  std::optional<std::string> boss;
  std::optional<int> bossAtkLv;
  // "arena-loop-...": further ids are not read.
  std::optional<std::string> bossMap;
  bool guid = false;  // a teaching run
  std::optional<EndlessBosses> bossInfo;
};

// Stage keys: 0 the teaching run, 1 to 60 the stages, 100001 the endless run, 1000000 the trial run.
struct guanka {
  guanka();
  std::map<int64_t, StageEntry> data;
};

}  // namespace game
