#pragma once
// The static tables under "fileData/": each file is read and parsed into typed rows once, on first
// use, and kept for the life of the manager. A missing file gives an empty table (the file system
// logs it once); a row with a bad field keeps that field's default and is reported in problems().

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_table.h"
#include "data/table_rows.h"
#include "engine/base/current.h"

namespace eng {
class FileSystem;
}

namespace game {

// The game's static tables, each parsed once into typed rows.
class DataManager : public eng::Current<DataManager> {
 public:
  explicit DataManager(const eng::FileSystem& files);

  // The whole table of a row type (one of AllTableRows).
  template <class Row>
  const DataTable<Row>& table() const;
  // The row under a key, or nothing.
  template <class Row>
  const Row* getData(int64_t key) const {
    return table<Row>().find(key);
  }

  // Loads every registered table now.
  void loadAll() const;
  // What was wrong in the tables loaded so far, one line each, naming file, row and field.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  const eng::FileSystem& files_;
  mutable std::map<std::string_view, std::any> tables_;
  mutable std::vector<std::string> problems_;
};

// The running game's tables: an empty table when no manager exists.
template <class Row>
const DataTable<Row>& getData() {
  static const DataTable<Row> none;
  const DataManager* data = DataManager::current();
  return data ? data->table<Row>() : none;
}

template <class Row>
const Row* getData(int64_t key) {
  return getData<Row>().find(key);
}

}  // namespace game
