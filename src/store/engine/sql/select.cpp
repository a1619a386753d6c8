// SELECT: joins rows through the plan's access paths, groups, projects, orders.
#include "store/engine/sql/select.h"

#include "store/engine/storage/memory_advice.h"
#include "store/engine/sql/functions.h"
#include "store/engine/sql/group_key.h"
#include "store/engine/sql/sort_key.h"
#include "store/engine/sql/stored_test.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <unordered_map>

namespace engine::sqlexec {

using sqlparse::JoinType;

namespace {

// ---- reaching records

// The key a field's hash index is probed with, read as the field's type the
// way a comparison would read it. `usable` is false when only a scan can
// answer (a text key never matches a number-shaped key in every spelling).
struct Probe {
  bool usable = true;
  std::optional<Value> key;  // nullopt: nothing can be equal
};

Probe probeKey(const FieldDesc& field, const Value& v) {
  Probe p;
  if (v.isNull()) return p;
  DayNumber day = 0;
  switch (field.type) {
    case 'C':
      if (!v.isText()) p.usable = false;
      else p.key = Value::text(v.toString());
      return p;
    case 'N':
    case 'F':
      if (v.isNumber()) p.key = v;
      else if (v.isDate()) p.key = Value::integer(v.toDay());
      else if (const Value n = Value::parseNumber(v.textRef()); !n.isNull()) p.key = n;
      else if (parseDate(v.textRef(), day)) p.key = Value::integer(day);
      return p;
    case 'D':
      if (v.isDate()) p.key = v;
      else if (v.isText() && parseDate(v.textRef(), day)) p.key = Value::date(day);
      else if (v.isNumber() && Value::compare(v, Value::integer(v.toInt())) == 0)
        p.key = Value::date(static_cast<DayNumber>(v.toInt()));
      return p;
    default:
      p.usable = false;
      return p;
  }
}

bool allHold(const std::vector<BoundPtr>& conditions, const EvalContext& ctx) {
  for (const auto& c : conditions)
    if (!holds(*c, ctx)) return false;
  return true;
}

std::vector<std::uint32_t> firstTableCandidates(const SelectPlan& plan, const EvalContext& none) {
  Table& table = *plan.tables[0];
  if (plan.accessField < 0) return table.liveRecords();
  const FieldDesc& field = table.fields()[static_cast<std::size_t>(plan.accessField)];
  std::vector<std::uint32_t> out;
  for (const BoundExpr* key : plan.accessKeys) {
    const Probe p = probeKey(field, evaluate(*key, none));
    if (!p.usable) return table.liveRecords();
    if (!p.key) continue;
    const auto& found = table.lookup(plan.accessField, *p.key);
    out.insert(out.end(), found.begin(), found.end());
  }
  if (plan.accessKeys.size() > 1) {
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  return out;
}

void applyAfter(Rows& rows, const std::vector<BoundPtr>& after, EvalContext ctx) {
  if (after.empty()) return;
  std::vector<std::uint32_t> kept;
  for (std::size_t i = 0; i < rows.count(); ++i) {
    ctx.records = rows.row(i);
    if (allHold(after, ctx)) kept.insert(kept.end(), rows.row(i), rows.row(i) + rows.width);
  }
  rows.records = std::move(kept);
}

// A join that pairs rows without a usable condition can outgrow any memory; far
// beyond what the program's statements reach (64 MB of record numbers), it is
// refused instead.
constexpr std::size_t kMaxJoinedRecordNumbers = 16'000'000;

void append(Rows& rows, const std::vector<std::uint32_t>& row) {
  if (rows.records.size() + row.size() > kMaxJoinedRecordNumbers)
    throw Error("Interogarea ar lega peste " + std::to_string(kMaxJoinedRecordNumbers / row.size()) +
                " de randuri; verificati conditiile care leaga tabelele (ON sau WHERE)");
  rows.records.insert(rows.records.end(), row.begin(), row.end());
}

void joinStep(const SelectPlan& plan, std::size_t k, Rows& rows, const EvalContext& base) {
  const JoinStep& step = plan.steps[k - 1];
  Table& table = *plan.tables[k];
  // Every live record is needed only without an index probe, or for RIGHT/FULL.
  std::vector<std::uint32_t> live;
  bool liveRead = false;
  auto allLive = [&]() -> const std::vector<std::uint32_t>& {
    if (!liveRead) live = table.liveRecords();
    liveRead = true;
    return live;
  };
  const bool keepLeft = step.type == JoinType::Left || step.type == JoinType::Full;
  const bool keepRight = step.type == JoinType::Right || step.type == JoinType::Full;
  std::vector<bool> matchedRight(keepRight ? table.recordCount() : 0, false);

  EvalContext ctx = base;
  std::vector<std::uint32_t> current(rows.width, kNoRecord);
  ctx.records = current.data();

  std::unordered_map<Value, std::vector<std::uint32_t>, ValueHash, ValueEqual> built;
  if (step.buildKey) {
    for (const std::uint32_t rec : allLive()) {
      current[k] = rec;
      const Value key = evaluate(*step.buildKey, ctx);
      if (!key.isNull()) built[key].push_back(rec);
    }
  }
  const FieldDesc* lookupField = step.lookupField >= 0 ? &table.fields()[static_cast<std::size_t>(step.lookupField)] : nullptr;
  // A probe of a number or date field with an exact key finds exactly the records
  // equal to it: the equality it answers is not checked again for each of them.
  const bool exactField = lookupField && (lookupField->type == 'N' || lookupField->type == 'F' || lookupField->type == 'D');
  std::vector<const BoundExpr*> everyCondition, besidesProbe;
  for (const auto& c : step.match) {
    everyCondition.push_back(c.get());
    const bool probed = c->kind == BoundKind::Binary && c->op == sqlparse::Op::Eq &&
                        (c->args[0].get() == step.probe || c->args[1].get() == step.probe);
    if (!probed) besidesProbe.push_back(c.get());
  }

  Rows out;
  out.width = rows.width;
  static const std::vector<std::uint32_t> kNone;
  for (std::size_t i = 0; i < rows.count(); ++i) {
    std::copy(rows.row(i), rows.row(i) + rows.width, current.begin());
    current[k] = kNoRecord;
    const std::vector<std::uint32_t>* candidates = nullptr;
    const std::vector<const BoundExpr*>* conditions = &everyCondition;
    if (step.probe) {
      const Value key = evaluate(*step.probe, ctx);
      if (lookupField) {
        const Probe p = probeKey(*lookupField, key);
        if (p.usable) candidates = p.key ? &table.lookup(step.lookupField, *p.key) : &kNone;
        if (p.key && exactField && (p.key->isDate() || p.key->isExact())) conditions = &besidesProbe;
      } else {
        const auto it = key.isNull() ? built.end() : built.find(key);
        candidates = it == built.end() ? &kNone : &it->second;
      }
    }
    if (!candidates) candidates = &allLive();
    bool any = false;
    for (const std::uint32_t rec : *candidates) {
      current[k] = rec;
      if (!std::all_of(conditions->begin(), conditions->end(), [&](const BoundExpr* c) { return holds(*c, ctx); })) continue;
      any = true;
      if (keepRight) matchedRight[rec] = true;
      append(out, current);
    }
    if (!any && keepLeft) {
      current[k] = kNoRecord;
      append(out, current);
    }
  }
  if (keepRight) {
    std::fill(current.begin(), current.end(), kNoRecord);
    for (const std::uint32_t rec : allLive()) {
      if (matchedRight[rec]) continue;
      current[k] = rec;
      append(out, current);
    }
  }
  rows = std::move(out);
  applyAfter(rows, step.after, base);
}

// ---- groups and aggregates

struct KeyHash {
  std::size_t operator()(const std::vector<Value>& key) const {
    std::size_t h = 0;
    for (const Value& v : key) h = h * 1000003u ^ sqlfn::hashValue(v);
    return h;
  }
};
struct KeyEqual {
  bool operator()(const std::vector<Value>& a, const std::vector<Value>& b) const {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (Value::compare(a[i], b[i]) != 0) return false;
    return true;
  }
};

Value numericArgument(const Value& v, const std::string& function) {
  if (v.isNumber()) return v;
  if (v.isText()) {
    Value n = Value::parseNumber(v.textRef());
    if (!n.isNull()) return n;
  }
  throw Error("Functia " + function + " se aplica numai numerelor, nu valorii \"" + messageExcerpt(v.toString()) + "\"");
}

struct Accumulator {
  Value sum;
  Value best;
  std::int64_t count = 0;
  std::unordered_map<Value, bool, ValueHash, ValueEqual> seen;

  void add(const AggregateSpec& spec, const EvalContext& ctx) {
    if (!spec.argument) {
      ++count;
      return;
    }
    const Value v = evaluate(*spec.argument, ctx);
    if (v.isNull()) return;
    if (spec.distinct && !seen.emplace(v, true).second) return;
    ++count;
    const Aggregate f = spec.function;
    if (f == Aggregate::Sum || f == Aggregate::Avg) {
      const Value n = numericArgument(v, spec.name);
      sum = sum.isNull() ? n : sqlfn::add(sum, n);
    } else if (f == Aggregate::Max || f == Aggregate::Min) {
      if (best.isNull()) {
        best = v;
      } else {
        const int c = Value::compare(v, best);
        if (f == Aggregate::Max ? c > 0 : c < 0) best = v;
      }
    }
  }

  Value result(const AggregateSpec& spec) const {
    switch (spec.function) {
      case Aggregate::Count:
        return Value::integer(count);
      case Aggregate::Sum:
        return sum;
      case Aggregate::Avg:
        return count == 0 ? Value() : sqlfn::divide(sum, Value::integer(count));
      case Aggregate::Max:
      case Aggregate::Min:
        break;
    }
    return best;
  }
};

int compareRows(const Value* a, const Value* b, std::size_t width) {
  for (std::size_t c = 0; c < width; ++c)
    if (const int r = Value::compare(a[c], b[c]); r != 0) return r;
  return 0;
}

struct Output {
  std::vector<Value> cells;      // rows of columns
  std::vector<Value> orderKeys;  // rows of expression keys (one per order key with expr)
  std::size_t rows = 0;
};

// A column of the row being projected (columns in order). `previous`: the records
// of the row projected just before, or null. A field of a record that row read too
// (a joined record repeats for each of its matches) is copied from it instead of
// decoded again.
bool sameRecord(const BoundExpr& e, const std::uint32_t* records, const std::uint32_t* previous) {
  return previous && e.kind == BoundKind::Column && e.depth == 0 && records[e.source] != kNoRecord &&
         records[e.source] == previous[e.source];
}

Value columnValue(const BoundExpr& e, const EvalContext& ctx, const Output& out, std::size_t width,
                  const std::uint32_t* previous) {
  return sameRecord(e, ctx.records, previous) ? out.cells[out.cells.size() - width] : evaluate(e, ctx);
}

void project(const SelectPlan& plan, const EvalContext& ctx, Output& out, const std::uint32_t* previous = nullptr) {
  const std::size_t width = plan.columns.size();
  for (const auto& c : plan.columns) out.cells.push_back(columnValue(*c.expr, ctx, out, width, previous));
  for (const auto& o : plan.order)
    if (o.expr) out.orderKeys.push_back(evaluate(*o.expr, ctx));
  ++out.rows;
}

// Each group's first row and its aggregates' running values.
struct Groups {
  std::vector<std::size_t> firstRow;  // SIZE_MAX: the one row of aggregates over no rows
  std::vector<std::vector<Accumulator>> accumulators;
  std::size_t add(std::size_t row, std::size_t aggregates) {
    firstRow.push_back(row);
    accumulators.emplace_back(aggregates);
    return firstRow.size() - 1;
  }
};

// Puts the rows into groups of equal keys (made from a row by makeKey); false when
// makeKey gives up on a row.
template <class Key, class Hash, class Equal, class MakeKey>
bool collectGroups(const SelectPlan& plan, const Rows& rows, EvalContext ctx, MakeKey&& makeKey, Groups& groups) {
  std::unordered_map<Key, std::size_t, Hash, Equal> index;
  Key key;
  for (std::size_t i = 0; i < rows.count(); ++i) {
    ctx.records = rows.row(i);
    if (!makeKey(ctx, key)) return false;
    auto found = index.find(key);
    if (found == index.end()) found = index.emplace(key, groups.add(i, plan.aggregates.size())).first;
    auto& accs = groups.accumulators[found->second];
    for (std::size_t a = 0; a < plan.aggregates.size(); ++a) accs[a].add(plan.aggregates[a], ctx);
  }
  return true;
}

Output groupAndProject(const SelectPlan& plan, const Rows& rows, const EvalContext& base) {
  Output out;
  EvalContext ctx = base;
  if (!plan.grouped) {
    out.cells.reserve(rows.count() * plan.columns.size());
    memory::preferHugePages(out.cells.data(), out.cells.capacity() * sizeof(Value));
    for (std::size_t i = 0; i < rows.count(); ++i) {
      ctx.records = rows.row(i);
      project(plan, ctx, out, i > 0 ? rows.row(i - 1) : nullptr);
    }
    return out;
  }
  Groups groups;
  const std::optional<StoredGroupKey> stored = StoredGroupKey::of(plan);
  if (plan.groupKeys.empty()) {
    // Aggregates over all rows (a COUNT(*)): one group, no key to make per row.
    if (rows.count() > 0) groups.add(0, plan.aggregates.size());
    for (std::size_t i = 0; i < rows.count(); ++i) {
      ctx.records = rows.row(i);
      for (std::size_t a = 0; a < plan.aggregates.size(); ++a) groups.accumulators[0][a].add(plan.aggregates[a], ctx);
    }
  } else if (!stored || !collectGroups<std::string, std::hash<std::string>, std::equal_to<>>(
                            plan, rows, ctx, [&](const EvalContext& c, std::string& key) { return stored->build(c.records, key); },
                            groups)) {
    groups = Groups{};
    collectGroups<std::vector<Value>, KeyHash, KeyEqual>(plan, rows, ctx, [&](const EvalContext& c, std::vector<Value>& key) {
      key.clear();
      for (const auto& g : plan.groupKeys) key.push_back(evaluate(*g, c));
      return true;
    }, groups);
  }
  // Aggregates without GROUP BY make one row even over no rows.
  const std::vector<std::uint32_t> noRow(rows.width, kNoRecord);
  if (groups.firstRow.empty() && plan.groupKeys.empty()) groups.add(SIZE_MAX, plan.aggregates.size());
  // Groups come in ascending order of their keys, as from a sort-based engine:
  // the program numbers group lines in that order without an ORDER BY.
  const std::size_t count = groups.firstRow.size();
  const std::size_t width = plan.groupKeys.size();
  std::vector<Value> keys(count * width);
  for (std::size_t g = 0; g < count; ++g) {
    if (groups.firstRow[g] == SIZE_MAX) continue;
    ctx.records = rows.row(groups.firstRow[g]);
    for (std::size_t k = 0; k < width; ++k) keys[g * width + k] = evaluate(*plan.groupKeys[k], ctx);
  }
  std::vector<std::size_t> groupOrder(count);
  for (std::size_t g = 0; g < count; ++g) groupOrder[g] = g;
  std::sort(groupOrder.begin(), groupOrder.end(), [&](std::size_t a, std::size_t b) {
    return compareRows(keys.data() + a * width, keys.data() + b * width, width) < 0;
  });
  std::vector<Value> results(plan.aggregates.size());
  for (const std::size_t g : groupOrder) {
    for (std::size_t a = 0; a < plan.aggregates.size(); ++a) results[a] = groups.accumulators[g][a].result(plan.aggregates[a]);
    ctx.records = groups.firstRow[g] == SIZE_MAX ? noRow.data() : rows.row(groups.firstRow[g]);
    ctx.aggregates = results.data();
    if (plan.having && !holds(*plan.having, ctx)) continue;
    project(plan, ctx, out);
  }
  return out;
}

// DISTINCT keeps one row of each value and gives them in ascending order, like GROUP BY.
void removeDuplicates(Output& out, std::size_t width, std::size_t keyWidth) {
  std::unordered_map<std::vector<Value>, bool, KeyHash, KeyEqual> seen;
  std::vector<std::size_t> firsts;
  for (std::size_t r = 0; r < out.rows; ++r) {
    std::vector<Value> row(out.cells.begin() + static_cast<std::ptrdiff_t>(r * width),
                           out.cells.begin() + static_cast<std::ptrdiff_t>((r + 1) * width));
    if (seen.emplace(std::move(row), true).second) firsts.push_back(r);
  }
  std::sort(firsts.begin(), firsts.end(), [&](std::size_t a, std::size_t b) {
    return compareRows(&out.cells[a * width], &out.cells[b * width], width) < 0;
  });
  Output kept;
  for (const std::size_t r : firsts) {
    kept.cells.insert(kept.cells.end(), out.cells.begin() + static_cast<std::ptrdiff_t>(r * width),
                      out.cells.begin() + static_cast<std::ptrdiff_t>((r + 1) * width));
    kept.orderKeys.insert(kept.orderKeys.end(), out.orderKeys.begin() + static_cast<std::ptrdiff_t>(r * keyWidth),
                          out.orderKeys.begin() + static_cast<std::ptrdiff_t>((r + 1) * keyWidth));
    ++kept.rows;
  }
  out = std::move(kept);
}

// The order of the rows. The leading keys (at most two: a pass over the rows
// each, and later keys seldom decide) give every row its ranks among their
// distinct values packed into one number, which settles most comparisons; the
// other keys decide ties, and the row number keeps equal rows in order.
std::vector<std::size_t> sortedOrder(const SelectPlan& plan, const std::vector<SortKey>& keys, std::size_t rows) {
  constexpr std::size_t kRankedKeys = 2;
  std::vector<std::uint64_t> packed(rows, 0);
  std::vector<std::uint32_t> rank;
  std::size_t ranked = 0;
  int bits = 0;
  for (; ranked < keys.size() && ranked < kRankedKeys; ++ranked) {
    std::uint32_t count = 0;
    if (!keys[ranked].ranks(rank, count)) break;
    const int width = std::bit_width(count - 1);
    if (bits + width > 64) break;
    bits += width;
    const bool descending = plan.order[ranked].descending;
    if (width > 0)
      for (std::size_t r = 0; r < rows; ++r) packed[r] = packed[r] << width | (descending ? count - 1 - rank[r] : rank[r]);
  }
  std::vector<std::pair<std::uint64_t, std::size_t>> items(rows);
  for (std::size_t r = 0; r < rows; ++r) items[r] = {packed[r], r};
  std::sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    for (std::size_t k = ranked; k < keys.size(); ++k)
      if (const int c = keys[k].compare(a.second, b.second); c != 0) return plan.order[k].descending ? c > 0 : c < 0;
    return a.second < b.second;
  });
  std::vector<std::size_t> order(rows);
  for (std::size_t r = 0; r < rows; ++r) order[r] = items[r].second;
  return order;
}

void sortRows(const SelectPlan& plan, Output& out, std::size_t width, std::size_t keyWidth) {
  std::vector<SortKey> keys;
  keys.reserve(plan.order.size());
  std::size_t exprKey = 0;
  for (const auto& o : plan.order) {
    if (o.column >= 0) keys.emplace_back(out.cells.data() + o.column, width, out.rows);
    else keys.emplace_back(out.orderKeys.data() + exprKey++, keyWidth, out.rows);
  }
  const std::vector<std::size_t> order = sortedOrder(plan, keys, out.rows);
  // Rows move into place by following the permutation's cycles: no second copy.
  // The first row of a cycle is held aside, each place then takes its row in one
  // move, and the held row fills the last place.
  std::vector<bool> placed(order.size(), false);
  std::vector<Value> held(width);
  Value* cells = out.cells.data();
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (placed[start] || order[start] == start) continue;
    std::move(cells + start * width, cells + (start + 1) * width, held.begin());
    std::size_t at = start;
    while (order[at] != start) {
      const std::size_t from = order[at];
      std::move(cells + from * width, cells + (from + 1) * width, cells + at * width);
      placed[at] = true;
      at = from;
    }
    std::move(held.begin(), held.end(), cells + at * width);
    placed[at] = true;
  }
}

// A plain SELECT (no groups, no DISTINCT) ordered by columns of its result: the
// key columns are read first, the rows sorted on them, and only then projected, in
// order, each key column taking the value already read; the result is written
// front to back instead of permuted in place across memory. (Measured, keys that
// are expressions beside the result gained nothing this way: they keep the
// permutation.)
Output projectSorted(const SelectPlan& plan, const Rows& rows, const EvalContext& base) {
  const std::size_t count = rows.count(), keyCount = plan.order.size(), width = plan.columns.size();
  std::vector<Value> keyValues(count * keyCount);
  EvalContext ctx = base;
  for (std::size_t i = 0; i < count; ++i) {
    ctx.records = rows.row(i);
    for (std::size_t k = 0; k < keyCount; ++k) {
      const BoundExpr& e = *plan.columns[static_cast<std::size_t>(plan.order[k].column)].expr;
      Value& key = keyValues[i * keyCount + k];
      key = sameRecord(e, ctx.records, i > 0 ? rows.row(i - 1) : nullptr) ? keyValues[(i - 1) * keyCount + k] : evaluate(e, ctx);
    }
  }
  std::vector<SortKey> keys;
  keys.reserve(keyCount);
  for (std::size_t k = 0; k < keyCount; ++k) keys.emplace_back(keyValues.data() + k, keyCount, count);
  const std::vector<std::size_t> order = sortedOrder(plan, keys, count);
  std::vector<int> keyOfColumn(width, -1);
  for (std::size_t k = keyCount; k-- > 0;) keyOfColumn[static_cast<std::size_t>(plan.order[k].column)] = static_cast<int>(k);
  Output out;
  out.cells.reserve(count * width);
  memory::preferHugePages(out.cells.data(), out.cells.capacity() * sizeof(Value));
  const std::uint32_t* previous = nullptr;
  for (const std::size_t i : order) {
    ctx.records = rows.row(i);
    for (std::size_t c = 0; c < width; ++c) {
      const int k = keyOfColumn[c];
      if (k >= 0) out.cells.push_back(std::move(keyValues[i * keyCount + static_cast<std::size_t>(k)]));
      else out.cells.push_back(columnValue(*plan.columns[c].expr, ctx, out, width, previous));
    }
    previous = ctx.records;
    ++out.rows;
  }
  return out;
}

}  // namespace

Rows joinedRows(const SelectPlan& plan, const EvalContext* outer) {
  EvalContext base;
  base.tables = &plan.tables;
  base.outer = outer;
  Rows rows;
  rows.width = plan.tables.size();
  const std::vector<std::uint32_t> first = firstTableCandidates(plan, base);
  if (plan.filters.empty()) rows.records.reserve(first.size() * rows.width);
  std::vector<std::uint32_t> current(rows.width, kNoRecord);
  EvalContext ctx = base;
  ctx.records = current.data();
  // The conditions in their order, those on stored bytes compiled (bounds of one
  // date field next to each other as one test, which cannot fail or throw).
  const Table& table = *plan.tables[0];
  std::vector<std::optional<StoredTest>> stored;
  std::vector<const BoundExpr*> general;
  for (const auto& f : plan.filters) {
    std::optional<StoredTest> test = StoredTest::of(*f, table);
    if (test && !stored.empty() && stored.back() && stored.back()->absorb(*test)) continue;
    stored.push_back(std::move(test));
    general.push_back(f.get());
  }
  for (const std::uint32_t rec : first) {
    current[0] = rec;
    bool kept = true;
    for (std::size_t i = 0; i < stored.size() && kept; ++i)
      kept = stored[i] ? stored[i]->holds(table, rec) : holds(*general[i], ctx);
    if (kept) rows.records.insert(rows.records.end(), current.begin(), current.end());
  }
  for (std::size_t k = 1; k < plan.tables.size(); ++k) joinStep(plan, k, rows, base);
  return rows;
}

std::vector<std::uint32_t> matchingRecords(const SelectPlan& plan) {
  return joinedRows(plan, nullptr).records;  // one source: one record per row
}

Result runSelect(const SelectPlan& plan, const EvalContext* outer) {
  EvalContext base;
  base.tables = &plan.tables;
  base.outer = outer;
  const Rows rows = joinedRows(plan, outer);
  Output out;
  const bool keysInResult = std::all_of(plan.order.begin(), plan.order.end(), [](const OrderKey& o) { return o.column >= 0; });
  if (!plan.grouped && !plan.distinct && !plan.order.empty() && keysInResult) {
    out = projectSorted(plan, rows, base);
  } else {
    out = groupAndProject(plan, rows, base);
    const std::size_t width = plan.columns.size();
    std::size_t keyWidth = 0;
    for (const auto& o : plan.order)
      if (o.expr) ++keyWidth;
    if (plan.distinct) removeDuplicates(out, width, keyWidth);
    if (!plan.order.empty()) sortRows(plan, out, width, keyWidth);
  }
  Result r;
  for (const auto& c : plan.columns) r.names.push_back(c.name);
  r.cells = std::move(out.cells);
  return r;
}

std::vector<Value> runFirstColumn(const SelectPlan& plan, const EvalContext* outer) {
  Result r = runSelect(plan, outer);
  if (r.names.size() == 1) return std::move(r.cells);
  std::vector<Value> first;
  for (std::size_t i = 0; i < r.cells.size(); i += r.names.size()) first.push_back(r.cells[i]);
  return first;
}

}  // namespace engine::sqlexec
