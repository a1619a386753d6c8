// Outer joins a WHERE makes inner: a condition that is never true when a column of
// one side is NULL drops every row that side pads with NULLs, so that side's rows
// need not be kept unmatched. The join then reads fewer rows, and conditions on the
// earlier tables are applied before it.
#pragma once

#include "store/engine/sql/planner.h"

#include <vector>

namespace engine::sqlexec {

// Narrows the joins of `plan` (steps[k - 1] joins sources[k]) by the WHERE's conjuncts.
void narrowOuterJoins(SelectPlan& plan, const std::vector<BoundPtr>& where);

}  // namespace engine::sqlexec
