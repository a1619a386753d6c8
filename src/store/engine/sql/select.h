// Running a planned SELECT; the write statements reach their rows through it too.
#pragma once

#include "store/engine/sql/planner.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::sqlexec {

// Joined rows, `width` record numbers each (one per source, kNoRecord on the
// NULL side of an outer join).
struct Rows {
  std::size_t width = 0;
  std::vector<std::uint32_t> records;
  std::size_t count() const { return width ? records.size() / width : 0; }
  const std::uint32_t* row(std::size_t i) const { return records.data() + i * width; }
};

// The rows of the plan's sources that pass its joins and WHERE.
Rows joinedRows(const SelectPlan& plan, const EvalContext* outer);
// The records of a one-table plan (UPDATE, DELETE) that pass its WHERE.
std::vector<std::uint32_t> matchingRecords(const SelectPlan& plan);

struct Result {
  std::vector<std::string> names;
  std::vector<Value> cells;  // rows of columns
};

Result runSelect(const SelectPlan& plan, const EvalContext* outer);

}  // namespace engine::sqlexec
