#include "store/engine/sql/outer_joins.h"

#include <cstdint>

namespace engine::sqlexec {
namespace {

using sqlparse::JoinType;

std::uint64_t columnBit(const BoundExpr& e) {
  return e.kind == BoundKind::Column && e.depth == 0 ? std::uint64_t{1} << e.source : 0;
}

// Tables whose NULL columns make the condition NULL or false (a column read
// directly by a comparison, IN, BETWEEN, LIKE or IS NOT NULL).
std::uint64_t rejectsNullsOf(const BoundExpr& c) {
  switch (c.kind) {
    case BoundKind::Binary:
      return sqlparse::isComparison(c.op) ? columnBit(*c.args[0]) | columnBit(*c.args[1]) : 0;
    case BoundKind::InList:
    case BoundKind::Between:
    case BoundKind::Like:
      return columnBit(*c.args[0]);
    case BoundKind::IsNull:
      return c.negated ? columnBit(*c.args[0]) : 0;
    default:
      return 0;
  }
}

}  // namespace

void narrowOuterJoins(SelectPlan& plan, const std::vector<BoundPtr>& where) {
  std::uint64_t rejected = 0;
  for (const auto& c : where) rejected |= rejectsNullsOf(*c);
  for (std::size_t k = 1; k < plan.sources.size(); ++k) {
    JoinType& type = plan.steps[k - 1].type;
    const std::uint64_t mine = std::uint64_t{1} << k;
    const bool earlierKept = (rejected & (mine - 1)) != 0;  // rows without a left side are dropped
    const bool newKept = (rejected & mine) != 0;             // rows without a right side are dropped
    if (type == JoinType::Full && earlierKept) type = newKept ? JoinType::Inner : JoinType::Left;
    else if (type == JoinType::Full && newKept) type = JoinType::Right;
    else if (type == JoinType::Right && earlierKept) type = JoinType::Inner;
    else if (type == JoinType::Left && newKept) type = JoinType::Inner;
  }
}

}  // namespace engine::sqlexec
