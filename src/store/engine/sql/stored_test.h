// Conditions comparing a field of the first table with constants, tested on the
// field's stored bytes: no value is decoded for a record. Dates compare their
// eight YYYYMMDD bytes as one big-endian number (which orders valid dates like
// their days; a record is checked to hold a valid date only once it passes); texts compare for equality in the table's code page (its order is not
// the dialect's past Z, so < and > on text take the general path). A blank date
// is NULL and passes nothing; a blank text is "".
#pragma once

#include "store/engine/sql/eval.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sqlexec {

class StoredTest {
 public:
  // The test of `condition` over records of source 0, or nullopt when it is not a
  // comparison, IN list or BETWEEN of a D or C field with constants of its type.
  static std::optional<StoredTest> of(const BoundExpr& condition, const Table& table);
  // True where the condition is true (not where it is false or unknown).
  bool holds(const Table& table, std::uint32_t rec) const;
  // Takes in the bounds of `next` when both bound the same date field (`a >= x AND
  // a <= y` reads the field once); false, and nothing changes, otherwise.
  bool absorb(const StoredTest& next);

 private:
  int field_ = -1;
  char type_ = 0;
  std::vector<std::pair<sqlparse::Op, std::uint64_t>> bounds_;  // D: every bound holds
  std::vector<std::uint64_t> dates_;                            // D IN: equal to one of them
  bool inList_ = false;
  std::vector<std::string> texts_;  // C: equal to one of them (to none when `excluded_`)
  bool excluded_ = false;
};

}  // namespace engine::sqlexec
