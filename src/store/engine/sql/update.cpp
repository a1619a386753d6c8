// UPDATE: new values computed from the rows as they were before the statement.
#include "store/engine/sql/select.h"
#include "store/engine/sql/writes.h"

#include "store/engine/sql/parser.h"

namespace engine::sqlexec {

std::int64_t runUpdate(Planner& planner, const sqlparse::UpdateStmt& s) {
  const auto plan = planner.filter(s.table, s.where.get());
  Table& table = *plan->tables[0];
  table.requireSound();  // also when no row matches: the count of rows is not to be trusted
  const Source& source = plan->sources[0];
  std::vector<int> targets;
  std::vector<BoundPtr> values;
  for (const auto& a : s.assignments) {
    if (!a.qualifier.empty() && !sqlparse::equalsNoCase(a.qualifier, source.alias) &&
        !sqlparse::equalsNoCase(a.qualifier, source.baseName))
      planner.fail(a.position, "tabela " + a.qualifier + " nu este cea actualizata");
    targets.push_back(planner.fieldOf(table, a.field, a.position));
    values.push_back(planner.bindRow(*a.value, plan.get()));
  }
  const std::vector<std::uint32_t> records = matchingRecords(*plan);
  // Every new value is computed from the rows as they were before the statement:
  // row by row when only the row itself is read (its values all computed before
  // the first is written), all rows first when a sub-select reads the table too.
  EvalContext ctx;
  ctx.tables = &plan->tables;
  std::vector<Value> row(values.size());
  auto compute = [&](std::uint32_t rec, Value* out) {
    ctx.records = &rec;
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = evaluate(*values[i], ctx);
  };
  auto write = [&](std::uint32_t rec, const Value* in) {
    for (std::size_t i = 0; i < targets.size(); ++i) table.set(rec, targets[i], in[i]);
  };
  if (planner.timesNamed(table) == 1) {
    for (const std::uint32_t rec : records) {
      compute(rec, row.data());
      write(rec, row.data());
    }
  } else {
    std::vector<Value> computed(records.size() * values.size());
    for (std::size_t r = 0; r < records.size(); ++r) compute(records[r], &computed[r * values.size()]);
    for (std::size_t r = 0; r < records.size(); ++r) write(records[r], &computed[r * values.size()]);
  }
  return static_cast<std::int64_t>(records.size());
}

}  // namespace engine::sqlexec
