// Name binding and access-path choice for SELECT, UPDATE and DELETE.
#include "store/engine/sql/planner.h"

#include "store/engine/sql/functions.h"
#include "store/engine/sql/lexer.h"
#include "store/engine/sql/literal_types.h"
#include "store/engine/sql/outer_joins.h"
#include "store/engine/sql/parser.h"

#include <algorithm>

namespace engine::sqlexec {

using sqlparse::Expr;
using sqlparse::ExprKind;
using sqlparse::JoinType;
using sqlparse::Op;
using sqlparse::equalsNoCase;

// One query level during binding. `outer` links a sub-select to the query around it, so a column
// is looked up in this level first and then outward.
struct Planner::Scope {
  SelectPlan* plan = nullptr;
  Scope* outer = nullptr;
  const sqlparse::SelectStmt* stmt = nullptr;  // its AS names serve WHERE, GROUP BY, HAVING, ORDER BY
  // Set when a column in this level, or in a level nested inside it, binds to a scope further out.
  // plan() hands the flag to its caller, and maskOf treats a sub-select with this flag as opaque.
  bool correlated = false;
};

// Appends ".dbf" only when the last path component has no dot. The dot search starts after the
// last slash, so "x.v1/G" becomes "x.v1/G.dbf" and "data/G.old" stays as written.
std::string tablePath(std::string_view written) {
  std::string path(written);
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.find('.', slash == std::string::npos ? 0 : slash + 1);
  if (dot == std::string::npos) path += ".dbf";
  return path;
}

namespace {

// Drops the directories and everything from the first dot, so "a/G.old.dbf" gives "G".
std::string baseNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

// A qualifier names a table by its alias, or by its file name when it has none. The
// file name of an aliased table still serves when no table is called so: "G.dbf" Q
// is not what G.IDGOS means beside "Gospodar.dbf" G.
bool namedBy(const std::vector<Source>& sources, std::size_t i, std::string_view qualifier) {
  // The exposed name is the alias when one is given, otherwise the base name.
  const auto exposed = [](const Source& s) -> const std::string& { return s.alias.empty() ? s.baseName : s.alias; };
  if (equalsNoCase(exposed(sources[i]), qualifier)) return true;
  if (!equalsNoCase(sources[i].baseName, qualifier)) return false;
  return std::none_of(sources.begin(), sources.end(), [&](const Source& s) { return equalsNoCase(exposed(s), qualifier); });
}

// The first aggregate inside an expression (sub-selects apart), or null.
const Expr* findAggregate(const Expr& e) {
  if (e.kind == ExprKind::Aggregate) return &e;
  for (const auto& a : e.args)
    if (const Expr* found = findAggregate(*a)) return found;
  return nullptr;
}

// Flattens a tree of nested ANDs into its conjuncts, left to right. An OR is kept whole, so "a AND
// (b OR c)" gives two parts, and a null WHERE gives none.
void splitConjuncts(const Expr* e, std::vector<const Expr*>& out) {
  if (!e) return;
  if (e->kind == ExprKind::Binary && e->op == Op::And) {
    splitConjuncts(e->args[0].get(), out);
    splitConjuncts(e->args[1].get(), out);
  } else {
    out.push_back(e);
  }
}

// Tables of this level a bound expression reads; `opaque` when it holds a
// correlated sub-select (placed after every join).
std::uint64_t maskOf(const BoundExpr& e, bool& opaque) {
  // One bit per source of this level. Columns with depth above 0 belong to an outer query and add
  // no bit. plan() limits a query to 60 sources, so every shift stays within 64 bits.
  std::uint64_t m = 0;
  if (e.kind == BoundKind::Column && e.depth == 0) m |= std::uint64_t{1} << e.source;
  if (e.sub && e.sub->correlated) opaque = true;
  for (const auto& a : e.args) m |= maskOf(*a, opaque);
  return m;
}

// Depth is compared as well, so the same field reached from different query levels is not treated
// as one column.
bool sameColumn(const BoundExpr& a, const BoundExpr& b) {
  return a.kind == BoundKind::Column && b.kind == BoundKind::Column && a.depth == b.depth && a.source == b.source &&
         a.field == b.field;
}

bool isColumnOf(const BoundExpr& e, int source) { return e.kind == BoundKind::Column && e.depth == 0 && e.source == source; }

// Index of the highest set bit, or 0 for an empty mask. For example 0b101 gives 2, and a constant
// conjunct lands on level 0.
int highestBit(std::uint64_t m) {
  int h = 0;
  for (int i = 0; i < 64; ++i)
    if (m & (std::uint64_t{1} << i)) h = i;
  return h;
}


// A column of an enclosing query counts as constant here, because maskOf ignores depth above 0. A
// correlated sub-select does not count as constant.
bool isConstant(const BoundExpr& e) {
  bool opaque = false;
  return maskOf(e, opaque) == 0 && !opaque;
}

// An IN over a field of a large table whose values take a large share of it (a
// kind, a flag, one of a few groups): a scan testing the list reads those rows
// faster than the lookups, the merge of their record lists and the pass that
// builds the index. The share is estimated on 64 records spread over the table.
bool takesLargeShare(const Table& table, int field, const std::vector<const BoundExpr*>& keys) {
  // Tables with fewer than 4096 records always use the index. Otherwise, 4 matching samples out of
  // 64 are enough to choose the scan.
  constexpr std::uint32_t kLargeTable = 4096, kSamples = 64, kLargeShare = 4;  // 1/16 of the table
  const std::uint32_t n = table.recordCount();
  if (n < kLargeTable) return false;
  // Only literal keys have a value that can be compared at plan time.
  if (std::any_of(keys.begin(), keys.end(), [](const BoundExpr* k) { return k->kind != BoundKind::Literal; })) return false;
  std::uint32_t matching = 0;
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    // Spread by a multiplicative hash, so no period of the table's rows lines up with the samples.
    const Value v = table.get(static_cast<std::uint32_t>(std::uint64_t{i} * 2654435761u % n), field);
    const bool found = std::any_of(keys.begin(), keys.end(), [&](const BoundExpr* k) {
      // An empty result from compare, as when NULL is involved, counts as no match.
      const auto c = sqlfn::compare(v, k->value);
      return c && *c == 0;
    });
    if (found && ++matching >= kLargeShare) return true;
  }
  return false;
}

// The first table through its hash index: `field = constant` or `field IN (constants)`.
void chooseAccess(SelectPlan& plan) {
  // Equalities are tried before IN lists, and within each pass the first suitable conjunct of
  // plan.filters wins. Only level-0 filters are here, so only source 0 gets an index path. The
  // keys point into expressions owned by plan.filters.
  for (const auto& c : plan.filters) {
    if (c->kind != BoundKind::Binary || c->op != Op::Eq) continue;
    for (std::size_t side = 0; side < 2; ++side) {
      const BoundExpr& col = *c->args[side];
      const BoundExpr& key = *c->args[1 - side];
      if (isColumnOf(col, 0) && isConstant(key)) {
        plan.accessField = col.field;
        plan.accessKeys = {&key};
        return;
      }
    }
  }
  for (const auto& c : plan.filters) {
    // A NOT IN cannot be answered by looking up its keys, so it is skipped.
    if (c->kind != BoundKind::InList || c->negated || !isColumnOf(*c->args[0], 0)) continue;
    bool constant = true;
    std::vector<const BoundExpr*> keys;
    for (std::size_t i = 1; i < c->args.size(); ++i) {
      constant = constant && isConstant(*c->args[i]);
      keys.push_back(c->args[i].get());
    }
    // A rejected IN list leaves the loop free to try the next IN conjunct.
    if (!constant || takesLargeShare(*plan.tables[0], c->args[0]->field, keys)) continue;
    plan.accessField = c->args[0]->field;
    plan.accessKeys = std::move(keys);
    return;
  }
}

// An equality between the new table k and the tables joined before it.
void chooseJoinKey(JoinStep& step, int k) {
  // `earlier` holds the bits of sources 0 to k-1; for k = 2, mine is 0b100 and earlier is 0b011.
  // Pass 0 looks for a plain field of table k, which allows an index lookup by lookupField. Pass 1
  // accepts any expression that reads only table k, used as buildKey. A step where neither pass
  // matches keeps no key.
  const std::uint64_t mine = std::uint64_t{1} << k;
  const std::uint64_t earlier = mine - 1;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : step.match) {
      if (c->kind != BoundKind::Binary || c->op != Op::Eq) continue;
      for (std::size_t side = 0; side < 2; ++side) {
        const BoundExpr& here = *c->args[side];
        const BoundExpr& there = *c->args[1 - side];
        bool opaqueHere = false, opaqueThere = false;
        const std::uint64_t mh = maskOf(here, opaqueHere);
        const std::uint64_t mt = maskOf(there, opaqueThere);
        // The probe side may read only earlier tables, or none. If it reads table k or a later
        // one, or either side holds a correlated sub-select, the equality is skipped.
        if (opaqueHere || opaqueThere || (mt & ~earlier) != 0) continue;
        if (pass == 0 && isColumnOf(here, k)) {
          step.lookupField = here.field;
          step.probe = &there;
          return;
        }
        // mh must equal mine exactly, so a constant (mh == 0) or an expression that also reads
        // earlier tables is not a build key.
        if (pass == 1 && mh == mine) {
          step.buildKey = &here;
          step.probe = &there;
          return;
        }
      }
    }
  }
}

}  // namespace

// Always throws, so code after a call is never reached. bindColumn ends on this call and has no
// return after it.
void Planner::fail(std::size_t position, const std::string& reason) const {
  throw sqlparse::syntaxError(statement_, position, reason);
}

// Each table opened is recorded, repeats included, so timesNamed can count how often one statement
// names a table. runInsert streams only when that count is 1.
std::shared_ptr<Table> Planner::open(const sqlparse::TableRef& ref) {
  auto table = catalog_.open(tablePath(ref.path));
  opened_.push_back(table.get());
  return table;
}

int Planner::timesNamed(const Table& table) const {
  return static_cast<int>(std::count(opened_.begin(), opened_.end(), &table));
}

int Planner::fieldOf(const Table& table, std::string_view field, std::size_t position) const {
  const int index = table.fieldIndex(field);
  if (index < 0) fail(position, "campul " + messageExcerpt(field) + " nu exista in tabela " + table.name());
  return index;
}

// ---- names

namespace {

// The dBase type of a bound column (of this query or an enclosing one); 0 otherwise.
char fieldTypeOf(const BoundExpr& e, const Planner::Scope& scope) {
  // Follows `depth` outer links to the scope the column was bound in. It returns 0 for a
  // non-column, or when the chain of scopes is shorter than the depth.
  if (e.kind != BoundKind::Column) return 0;
  const Planner::Scope* s = &scope;
  for (int d = 0; d < e.depth && s; ++d) s = s->outer;
  if (!s) return 0;
  return s->plan->tables[static_cast<std::size_t>(e.source)]->fields()[static_cast<std::size_t>(e.field)].type;
}

}  // namespace

// Searches every source of one scope; with a qualifier, only the sources namedBy accepts. A second
// match throws an ambiguity error. A qualifier that is known but lacks the field fails here, while
// an unknown qualifier returns false so outer scopes are tried.
bool Planner::findIn(Scope& scope, const Expr& e, int& source, int& field) const {
  bool found = false;
  bool qualifierKnown = false;
  const auto& sources = scope.plan->sources;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Source& s = sources[i];
    if (!e.qualifier.empty()) {
      if (!namedBy(sources, i, e.qualifier)) continue;
      qualifierKnown = true;
    }
    const int f = s.table->fieldIndex(e.name);
    if (f < 0) continue;
    if (found) fail(e.position, "campul " + e.name + " este ambiguu (exista in mai multe tabele; scrieti si tabela)");
    found = true;
    source = static_cast<int>(i);
    field = f;
  }
  if (!found && qualifierKnown)
    fail(e.position, "campul " + messageExcerpt(e.name) + " nu exista in tabela " + messageExcerpt(e.qualifier));
  return found;
}

BoundPtr Planner::bindColumn(const Expr& e, Scope& scope, Mode mode) {
  auto b = std::make_unique<BoundExpr>();
  b->kind = BoundKind::Column;
  int depth = 0;
  // The search runs from the innermost scope outward, and depth counts the hops.
  for (Scope* s = &scope; s; s = s->outer, ++depth) {
    if (findIn(*s, e, b->source, b->field)) {
      b->depth = depth;
      // Every scope between this one and the scope holding the field is marked. A field found two
      // levels out marks this scope and the middle one.
      for (Scope* c = &scope; c != s; c = c->outer) c->correlated = true;
      return b;
    }
  }
  // AS names are tried only after no table field matched, so a real field shadows an alias.
  // Turning aliases off for the substituted expression stops an alias from resolving to itself, as
  // in X AS X with no field X; that case fails instead.
  if (mode.aliases && e.qualifier.empty() && scope.stmt) {
    for (const auto& item : scope.stmt->items) {
      if (item.expr && equalsNoCase(item.alias, e.name)) {
        Mode inner = mode;
        inner.aliases = false;
        return bind(*item.expr, scope, inner);
      }
    }
  }
  const std::string name = e.qualifier.empty() ? e.name : e.qualifier + "." + e.name;
  fail(e.position, "campul " + messageExcerpt(name) + " nu exista");
}

// The sub-select is planned with this scope as its outer scope, which lets its columns bind here.
std::shared_ptr<Subquery> Planner::bindSubquery(const Expr& e, Scope& scope) {
  auto sub = std::make_shared<Subquery>();
  sub->plan = plan(*e.subquery, &scope, sub->correlated);
  if (sub->plan->columns.size() != 1) fail(e.position, "subinterogarea trebuie sa aleaga o singura coloana");
  return sub;
}

BoundPtr Planner::bind(const Expr& e, Scope& scope, Mode mode) {
  if (e.kind == ExprKind::Column) return bindColumn(e, scope, mode);
  auto b = std::make_unique<BoundExpr>();
  b->value = e.value;
  b->op = e.op;
  b->negated = e.negated;
  b->castType = e.castType;
  b->castLength = e.castLength;
  b->name = e.name;
  switch (e.kind) {
    case ExprKind::Literal:
      b->kind = BoundKind::Literal;
      return b;
    case ExprKind::Aggregate: {
      // Aggregates are allowed only where the mode carries a list to collect them. The select
      // list, HAVING and ORDER BY of a grouped query share one list.
      if (!mode.aggregates) fail(e.position, "functia " + e.name + " nu este permisa aici");
      AggregateSpec spec;
      spec.name = e.name;
      // Any name other than SUM, MAX, MIN or AVG becomes Count. COUNT(*) has no argument and
      // leaves `argument` null.
      spec.function = e.name == "SUM"   ? Aggregate::Sum
                      : e.name == "MAX" ? Aggregate::Max
                      : e.name == "MIN" ? Aggregate::Min
                      : e.name == "AVG" ? Aggregate::Avg
                                        : Aggregate::Count;
      spec.distinct = e.distinct;
      if (!e.args.empty()) {
        if (const Expr* agg = findAggregate(*e.args[0])) fail(agg->position, "functii de agregare una in alta");
        // The argument is bound with the default mode, so it can use neither aggregates nor AS
        // names.
        spec.argument = bind(*e.args[0], scope, Mode{});
      }
      b->kind = BoundKind::Aggregate;
      // The slot is the aggregate's index in the shared list, so HAVING's slots continue after
      // those of the select list.
      b->slot = static_cast<int>(mode.aggregates->size());
      mode.aggregates->push_back(std::move(spec));
      return b;
    }
    case ExprKind::Subquery:
      b->kind = BoundKind::Scalar;
      // Returns before the argument binding below, whereas InSelect falls through so its tested
      // expression is bound.
      b->sub = bindSubquery(e, scope);
      return b;
    case ExprKind::InSelect:
      b->kind = BoundKind::InSelect;
      b->sub = bindSubquery(e, scope);
      break;
    case ExprKind::Unary:
      b->kind = BoundKind::Unary;
      break;
    case ExprKind::Binary:
      b->kind = BoundKind::Binary;
      break;
    case ExprKind::Function:
      b->kind = BoundKind::Function;
      break;
    case ExprKind::Cast:
      b->kind = BoundKind::Cast;
      break;
    case ExprKind::InList:
      b->kind = BoundKind::InList;
      break;
    case ExprKind::Between:
      b->kind = BoundKind::Between;
      break;
    case ExprKind::Like:
      b->kind = BoundKind::Like;
      break;
    case ExprKind::IsNull:
      b->kind = BoundKind::IsNull;
      break;
    case ExprKind::Column:
      break;
  }
  for (const auto& a : e.args) b->args.push_back(bind(*a, scope, mode));
  // A comparison takes the type of its left column, or of its right column when the left is not a
  // column. IN and BETWEEN take the type of their first argument. For example, PRET > '12.5' with
  // PRET of type N keeps the number 12.5.
  if (b->kind == BoundKind::Binary && sqlparse::isComparison(b->op)) {
    const char left = fieldTypeOf(*b->args[0], scope);
    readLiteralsAs(*b, left ? left : fieldTypeOf(*b->args[1], scope));
  } else if (b->kind == BoundKind::InList || b->kind == BoundKind::Between)
    readLiteralsAs(*b, fieldTypeOf(*b->args[0], scope));
  return b;
}

// ---- plans

std::shared_ptr<SelectPlan> Planner::plan(const sqlparse::SelectStmt& stmt, Scope* outer, bool& correlated) {
  auto p = std::make_shared<SelectPlan>();
  auto addSource = [&](const sqlparse::TableRef& ref) {
    Source s;
    s.table = open(ref);
    s.alias = ref.alias;
    s.baseName = baseNameOf(ref.path);
    for (const auto& other : p->sources) {
      const std::string& mine = s.alias.empty() ? s.baseName : s.alias;
      const std::string& theirs = other.alias.empty() ? other.baseName : other.alias;
      // Two sources may not expose the same name. Naming one file twice without aliases fails
      // here.
      if (equalsNoCase(mine, theirs)) fail(ref.position, "tabela " + mine + " apare de doua ori; dati-i un alias");
    }
    p->tables.push_back(s.table);
    p->sources.push_back(std::move(s));
  };
  addSource(stmt.from);
  for (const auto& j : stmt.joins) addSource(j.table);
  // The cap keeps source indices at 59 or below, so the 64-bit table masks used by the planner
  // hold every source.
  if (p->sources.size() > 60) fail(stmt.from.position, "prea multe tabele intr-o interogare");

  Scope scope;
  scope.plan = p.get();
  scope.outer = outer;
  scope.stmt = &stmt;

  p->distinct = stmt.distinct;
  // A query is grouped by GROUP BY, HAVING, or an aggregate anywhere in the select list.
  p->grouped = !stmt.groupBy.empty() || (stmt.having != nullptr);
  for (const auto& item : stmt.items)
    if (item.expr && findAggregate(*item.expr)) p->grouped = true;

  // In the select list, aggregates are allowed only when the query is grouped, and AS names are
  // never allowed.
  const Mode output{p->grouped ? &p->aggregates : nullptr, false};
  for (const auto& item : stmt.items) {
    if (item.star) {
      bool matched = false;
      // An unqualified star expands every source; a qualified star expands only the sources
      // namedBy accepts.
      for (std::size_t i = 0; i < p->sources.size(); ++i) {
        const Source& s = p->sources[i];
        if (!item.starQualifier.empty() && !namedBy(p->sources, i, item.starQualifier)) continue;
        matched = true;
        const auto& fields = s.table->fields();
        for (std::size_t f = 0; f < fields.size(); ++f) {
          OutputColumn c;
          c.name = fields[f].name;
          c.expr = std::make_unique<BoundExpr>();
          c.expr->kind = BoundKind::Column;
          c.expr->source = static_cast<int>(i);
          c.expr->field = static_cast<int>(f);
          p->columns.push_back(std::move(c));
        }
      }
      if (!matched) fail(item.position, "tabela " + item.starQualifier + " nu apare in FROM");
      continue;
    }
    OutputColumn c;
    c.expr = bind(*item.expr, scope, output);
    // The column is named by its alias, else by its field name when it reads this level's field,
    // else by the item's source text.
    if (!item.alias.empty()) c.name = item.alias;
    else if (c.expr->kind == BoundKind::Column && c.expr->depth == 0)
      c.name = p->tables[static_cast<std::size_t>(c.expr->source)]->fields()[static_cast<std::size_t>(c.expr->field)].name;
    else c.name = item.text;
    p->columns.push_back(std::move(c));
  }

  // Join conditions go to their step; WHERE conditions are placed by the tables they read.
  for (std::size_t k = 0; k < stmt.joins.size(); ++k) {
    JoinStep step;
    step.type = stmt.joins[k].type;
    std::vector<const Expr*> on;
    splitConjuncts(stmt.joins[k].on.get(), on);
    for (const Expr* c : on) {
      if (const Expr* agg = findAggregate(*c)) fail(agg->position, "functiile de agregare nu sunt permise in ON");
      // ON conjuncts are bound without aggregates or AS names, into their own step's match list.
      step.match.push_back(bind(*c, scope, Mode{}));
    }
    p->steps.push_back(std::move(step));
  }
  std::vector<const Expr*> whereParts;
  splitConjuncts(stmt.where.get(), whereParts);
  std::vector<BoundPtr> where;
  for (const Expr* c : whereParts) {
    if (const Expr* agg = findAggregate(*c)) fail(agg->position, "functiile de agregare nu sunt permise in WHERE (folositi HAVING)");
    where.push_back(bind(*c, scope, Mode{nullptr, true}));
  }

  for (const auto& g : stmt.groupBy) {
    // A positional GROUP BY counts the written items, stars included, from 1. A star item has no
    // expression and is rejected, so GROUP BY 2 binds the second written item only if it is not a
    // star.
    if (g->kind == ExprKind::Literal && g->value.isNumber()) {
      const std::int64_t n = g->value.toInt();
      if (n < 1 || n > static_cast<std::int64_t>(stmt.items.size()) || !stmt.items[static_cast<std::size_t>(n - 1)].expr)
        fail(g->position, "GROUP BY " + g->value.toString() + " nu numeste o coloana");
      p->groupKeys.push_back(bind(*stmt.items[static_cast<std::size_t>(n - 1)].expr, scope, Mode{}));
      continue;
    }
    if (const Expr* agg = findAggregate(*g)) fail(agg->position, "functiile de agregare nu sunt permise in GROUP BY");
    p->groupKeys.push_back(bind(*g, scope, Mode{nullptr, true}));
  }
  if (stmt.having) p->having = bind(*stmt.having, scope, Mode{&p->aggregates, true});

  for (const auto& o : stmt.orderBy) {
    OrderKey key;
    key.descending = o.descending;
    const Expr& e = *o.expr;
    // A positional ORDER BY counts output columns after star expansion, unlike GROUP BY, which
    // counts written items.
    if (e.kind == ExprKind::Literal && e.value.isNumber()) {
      const std::int64_t n = e.value.toInt();
      if (n < 1 || n > static_cast<std::int64_t>(p->columns.size())) fail(e.position, "ORDER BY " + e.value.toString() + " nu numeste o coloana");
      key.column = static_cast<int>(n - 1);
    } else if (e.kind == ExprKind::Column && e.qualifier.empty()) {
      for (std::size_t c = 0; c < p->columns.size() && key.column < 0; ++c)
        if (equalsNoCase(p->columns[c].name, e.name)) key.column = static_cast<int>(c);
    }
    if (key.column < 0) key.expr = bind(e, scope, Mode{p->grouped ? &p->aggregates : nullptr, true});
    if (key.expr && key.expr->kind == BoundKind::Column) {
      // T.FIELD that the select list already reads is sorted on that column.
      for (std::size_t c = 0; c < p->columns.size() && key.column < 0; ++c)
        if (sameColumn(*p->columns[c].expr, *key.expr)) key.column = static_cast<int>(c);
      // The bound expression is dropped, and the sort uses the output column it duplicates.
      if (key.column >= 0) key.expr.reset();
    }
    p->order.push_back(std::move(key));
  }

  // Placing runs only after every expression is bound. The conjuncts then move into the plan's
  // filters or its join steps.
  place(*p, std::move(where));
  correlated = scope.correlated;
  return p;
}

// Outer joins are narrowed first, so the step types read below are final. No conjunct may be
// placed before the last RIGHT or FULL step, since that step adds rows padded for earlier tables.
// For example, with three tables and a LEFT step to table 2, a conjunct on tables 0 and 2 goes to
// that step's `after` list and is tested after the padding.
void Planner::place(SelectPlan& plan, std::vector<BoundPtr> where) {
  narrowOuterJoins(plan, where);
  const int n = static_cast<int>(plan.sources.size());
  int lastRightFull = 0;
  for (int k = 1; k < n; ++k) {
    const JoinType t = plan.steps[static_cast<std::size_t>(k - 1)].type;
    if (t == JoinType::Right || t == JoinType::Full) lastRightFull = k;
  }
  for (auto& c : where) {
    bool opaque = false;
    const std::uint64_t m = maskOf(*c, opaque);
    // A correlated sub-select could read any table, so it waits for the last table.
    int level = opaque ? n - 1 : highestBit(m);
    if (level < lastRightFull) level = lastRightFull;
    if (level == 0) {
      plan.filters.push_back(std::move(c));
      continue;
    }
    JoinStep& step = plan.steps[static_cast<std::size_t>(level - 1)];
    const bool inner = step.type == JoinType::Inner || step.type == JoinType::Cross;
    (inner && level != lastRightFull ? step.match : step.after).push_back(std::move(c));
  }

  // An index path on the first table is chosen only when no RIGHT or FULL join exists, because
  // such a join moves every conjunct past level 0.
  if (lastRightFull == 0) chooseAccess(plan);
  for (int k = 1; k < n; ++k) chooseJoinKey(plan.steps[static_cast<std::size_t>(k - 1)], k);
}

std::shared_ptr<SelectPlan> Planner::select(const sqlparse::SelectStmt& stmt) {
  bool correlated = false;
  return plan(stmt, nullptr, correlated);
}

// A single-table plan for UPDATE and DELETE: no outer scope, no AS names, no aggregates. A null
// WHERE gives no conjuncts and so keeps every row.
std::shared_ptr<SelectPlan> Planner::filter(const sqlparse::TableRef& table, const Expr* where) {
  auto p = std::make_shared<SelectPlan>();
  Source s;
  s.table = open(table);
  s.alias = table.alias;
  s.baseName = baseNameOf(table.path);
  p->tables.push_back(s.table);
  p->sources.push_back(std::move(s));
  Scope scope;
  scope.plan = p.get();
  std::vector<const Expr*> parts;
  splitConjuncts(where, parts);
  std::vector<BoundPtr> conjuncts;
  for (const Expr* c : parts) {
    if (const Expr* agg = findAggregate(*c)) fail(agg->position, "functiile de agregare nu sunt permise in WHERE");
    conjuncts.push_back(bind(*c, scope, Mode{}));
  }
  place(*p, std::move(conjuncts));
  return p;
}

// Without a plan, the scope has no sources, so any column reference fails as unknown. runInsert
// binds VALUES this way.
BoundPtr Planner::bindRow(const Expr& expr, SelectPlan* plan) {
  SelectPlan none;
  Scope scope;
  scope.plan = plan ? plan : &none;
  if (const Expr* agg = findAggregate(expr)) fail(agg->position, "functiile de agregare nu sunt permise aici");
  return bind(expr, scope, Mode{});
}

}  // namespace engine::sqlexec
