// One ORDER BY key of every row of a result, read once into a form compared
// without looking at types: texts as their bytes without trailing blanks (their
// first eight bytes as one number, which settles most comparisons), exact numbers
// scaled to the column's largest scale, dates as day numbers. A key whose rows mix
// types (or hold numbers that are not exact) compares its Values.
#pragma once

#include "store/engine/sql/wide_int.h"
#include "store/engine/value.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::sqlexec {

class SortKey {
 public:
  // The key of row r is values[r * stride]; the Values must outlive the key.
  SortKey(const Value* values, std::size_t stride, std::size_t rows);
  // As Value::compare of the two rows' keys.
  int compare(std::size_t a, std::size_t b) const;
  // Each row's rank among the key's distinct values (0 for NULL, then 1, 2, ... in
  // ascending order) and the number of ranks; false for a key that compares Values.
  bool ranks(std::vector<std::uint32_t>& rank, std::uint32_t& count) const;

 private:
  enum class Form { Values, Text, Integer };
  const Value* values_;
  std::size_t stride_;
  Form form_ = Form::Values;
  std::vector<unsigned char> null_;
  std::vector<std::string_view> texts_;
  std::vector<std::uint64_t> prefixes_;  // of the texts, big-endian
  std::vector<Int128> integers_;
};

}  // namespace engine::sqlexec
