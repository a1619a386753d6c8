// DELETE: marks the matching records deleted (a pack removes them later).
#include "store/engine/sql/select.h"
#include "store/engine/sql/writes.h"

namespace engine::sqlexec {

std::int64_t runDelete(Planner& planner, const sqlparse::DeleteStmt& s) {
  const auto plan = planner.filter(s.table, s.where.get());
  plan->tables[0]->requireSound();
  const std::vector<std::uint32_t> records = matchingRecords(*plan);
  for (const std::uint32_t rec : records) plan->tables[0]->markDeleted(rec);
  return static_cast<std::int64_t>(records.size());
}

}  // namespace engine::sqlexec
