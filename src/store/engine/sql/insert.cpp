// INSERT: rows of VALUES, or the rows of a SELECT mapped to the fields by position.
#include "store/engine/sql/select.h"
#include "store/engine/sql/writes.h"

#include "store/engine/storage/dbf_format.h"

#include <algorithm>

namespace engine::sqlexec {
namespace {

std::vector<int> targetFields(Planner& planner, const sqlparse::InsertStmt& s, const Table& table) {
  std::vector<int> targets;
  if (s.fields.empty()) {
    for (std::size_t f = 0; f < table.fields().size(); ++f) targets.push_back(static_cast<int>(f));
    return targets;
  }
  for (std::size_t i = 0; i < s.fields.size(); ++i) {
    const int f = planner.fieldOf(table, s.fields[i], s.fieldPositions[i]);
    if (std::find(targets.begin(), targets.end(), f) != targets.end())
      planner.fail(s.fieldPositions[i], "campul " + s.fields[i] + " apare de doua ori");
    targets.push_back(f);
  }
  return targets;
}

// One new record at a time: values for the named fields, the others blank.
class RecordWriter {
 public:
  RecordWriter(Table& table, std::vector<int> targets)
      : table_(table), targets_(std::move(targets)), record_(table.fields().size()), stored_(record_.size()) {}

  const std::vector<int>& targets() const { return targets_; }

  void write(const Value* values) {
    std::fill(record_.begin(), record_.end(), Value());
    for (std::size_t i = 0; i < targets_.size(); ++i) record_[static_cast<std::size_t>(targets_[i])] = values[i];
    table_.appendRecord(record_);
    ++written_;
  }

  // The rows of a plain SELECT (no groups, DISTINCT or ORDER BY), inserted as they
  // are read: memory grows by the records written only. A column that is a field
  // stored like its target field (same type, width and decimals) is copied as its
  // bytes, without being decoded and encoded again.
  void stream(const SelectPlan& plan) {
    const Rows rows = joinedRows(plan, nullptr);
    table_.reserveAppends(rows.count());
    std::vector<bool> copied(targets_.size());
    for (std::size_t c = 0; c < targets_.size(); ++c) copied[c] = storedAlike(plan, *plan.columns[c].expr, targets_[c]);
    EvalContext ctx;
    ctx.tables = &plan.tables;
    for (std::size_t i = 0; i < rows.count(); ++i) {
      ctx.records = rows.row(i);
      std::fill(record_.begin(), record_.end(), Value());
      std::fill(stored_.begin(), stored_.end(), std::string_view());
      for (std::size_t c = 0; c < targets_.size(); ++c) {
        const BoundExpr& e = *plan.columns[c].expr;
        const auto target = static_cast<std::size_t>(targets_[c]);
        const std::uint32_t rec = copied[c] ? ctx.records[e.source] : kNoRecord;
        if (rec != kNoRecord) stored_[target] = plan.tables[static_cast<std::size_t>(e.source)]->storedBytes(rec, e.field);
        else record_[target] = evaluate(e, ctx);
      }
      table_.appendRecord(record_, stored_);
      ++written_;
    }
  }

  std::int64_t written() const { return written_; }

 private:
  bool storedAlike(const SelectPlan& plan, const BoundExpr& e, int target) const {
    if (e.kind != BoundKind::Column || e.depth != 0) return false;
    const FieldDesc& from = plan.tables[static_cast<std::size_t>(e.source)]->fields()[static_cast<std::size_t>(e.field)];
    const FieldDesc& to = table_.fields()[static_cast<std::size_t>(target)];
    return dbf::understood(from.type) && from.type == to.type && from.length == to.length && from.decimals == to.decimals;
  }

  Table& table_;
  std::vector<int> targets_;
  std::vector<Value> record_;
  std::vector<std::string_view> stored_;
  std::int64_t written_ = 0;
};

}  // namespace

std::int64_t runInsert(Planner& planner, const sqlparse::InsertStmt& s) {
  const std::shared_ptr<Table> table = planner.open(s.table);
  table->requireSound();
  RecordWriter writer(*table, targetFields(planner, s, *table));
  auto checkCount = [&](std::size_t count, std::size_t position) {
    const std::size_t expected = writer.targets().size();
    if (count != expected)
      planner.fail(position, "sunt " + std::to_string(count) + " valori pentru " + std::to_string(expected) + " campuri");
  };
  if (s.select) {
    const auto plan = planner.select(*s.select);
    checkCount(plan->columns.size(), s.table.position);
    // A statement that reads its own target reads all its rows before the first insert.
    const bool plain = !plan->grouped && !plan->distinct && plan->order.empty();
    if (plain && planner.timesNamed(*table) == 1) {
      writer.stream(*plan);
    } else {
      const Result r = runSelect(*plan, nullptr);
      const std::size_t width = r.names.size();
      for (std::size_t row = 0; width && row < r.cells.size() / width; ++row) writer.write(&r.cells[row * width]);
    }
    return writer.written();
  }
  EvalContext none;
  std::vector<std::vector<Value>> rows;
  for (const auto& row : s.rows) {
    std::vector<Value> values;
    for (const auto& e : row) values.push_back(evaluate(*planner.bindRow(*e, nullptr), none));
    checkCount(values.size(), row.empty() ? 0 : row.front()->position);
    rows.push_back(std::move(values));
  }
  for (const auto& values : rows) writer.write(values.data());
  return writer.written();
}

}  // namespace engine::sqlexec
