#pragma once
// One loaded static table: its rows by key, in ascending key order, read-only.

#include <cstdint>
#include <map>

namespace game {

// The rows of one table, by key.
template <class Row>
class DataTable {
 public:
  using Rows = std::map<int64_t, Row>;

  const Row* find(int64_t key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
  }
  // The row at a position of the unbroken run of keys 1, 2, 3, ...; nothing past its end.
  const Row* at(int64_t position) const {
    return position >= 1 && position <= static_cast<int64_t>(runLength_) ? find(position) : nullptr;
  }
  // How many keys run from 1 without a gap: the length of the table walked by position.
  size_t runLength() const { return runLength_; }
  const Rows& rows() const { return rows_; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

  // Used by the loader (and by tests that build a table by hand).
  void put(int64_t key, Row row) {
    rows_.insert_or_assign(key, std::move(row));
    while (rows_.count(static_cast<int64_t>(runLength_) + 1)) ++runLength_;
  }

 private:
  Rows rows_;
  size_t runLength_ = 0;
};

}  // namespace game
