#pragma once
// The text form of the stage data files: one statement a line, each setting a table or one entry
// of it to table text,
//
//   FightMapUserDefine = {}
//   FightMapUserDefine[7] = {[1]={mapIdx=1,offset={x=0,y=0},tp=1,uTp=1}}
//
// read as data, never run: only these two forms are accepted, and blank lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/value.h"

namespace game {

struct DataStatement {
  int line = 0;
  std::string name;
  std::optional<int64_t> index;  // the [n] of an entry; nothing when the whole table is set
  Value value;
};

// The statements of a text, or what is wrong with it as "file:line: problem".
struct DataStatements {
  std::vector<DataStatement> statements;
  std::optional<std::string> error;
};

DataStatements parseDataModule(std::string_view text, std::string_view file);

// "name[index] = {table text}" and a line break.
std::string entryLine(std::string_view name, int64_t index, const Value& value);

}  // namespace game
