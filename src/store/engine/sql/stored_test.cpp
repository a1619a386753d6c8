#include "store/engine/sql/stored_test.h"

#include "store/engine/codepage.h"
#include "store/engine/storage/dbf_format.h"

#include <algorithm>

namespace engine::sqlexec {
namespace {

using sqlparse::Op;

bool isFieldOfFirst(const BoundExpr& e) { return e.kind == BoundKind::Column && e.depth == 0 && e.source == 0; }
bool isLiteral(const BoundExpr& e) { return e.kind == BoundKind::Literal; }

Op flipped(Op op) {
  switch (op) {
    case Op::Lt:
      return Op::Gt;
    case Op::Le:
      return Op::Ge;
    case Op::Gt:
      return Op::Lt;
    case Op::Ge:
      return Op::Le;
    default:
      return op;
  }
}

bool compares(Op op) { return op == Op::Eq || op == Op::Ne || op == Op::Lt || op == Op::Le || op == Op::Gt || op == Op::Ge; }

bool satisfies(Op op, std::int32_t a, std::int32_t b) {
  switch (op) {
    case Op::Eq:
      return a == b;
    case Op::Ne:
      return a != b;
    case Op::Lt:
      return a < b;
    case Op::Le:
      return a <= b;
    case Op::Gt:
      return a > b;
    default:
      return a >= b;
  }
}

std::int32_t dateNumber(DayNumber day) {
  int y = 0, m = 0, d = 0;
  dateFromDay(day, y, m, d);
  return (y * 100 + m) * 100 + d;
}

// A D field's YYYYMMDD as one number; false when blank or not a valid date (NULL).
// Days up to the 28th of any month need no calendar.
bool storedDateNumber(std::string_view bytes, std::int32_t& date) {
  if (bytes.size() != 8) return false;
  std::int32_t v = 0;
  for (const char c : bytes) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  const int d = v % 100, m = v / 100 % 100, y = v / 10000;
  DayNumber ignored = 0;
  if (!(y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= 28) && !dayFromDate(y, m, d, ignored)) return false;
  date = v;
  return true;
}

// A text literal in the table's code page. Stored text decodes to UTF-8 one to
// one, so a literal that does not come back unchanged (a letter outside the code
// page, ș written for ş) equals no stored text.
std::optional<std::string> storedForm(const Value& literal) {
  std::string_view text = literal.textRef();
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string bytes, bad;
  if (!codepage::fromUtf8(text, bytes, bad) || codepage::toUtf8(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<StoredTest> StoredTest::of(const BoundExpr& c, const Table& table) {
  const BoundExpr* column = nullptr;
  std::vector<std::pair<Op, const Value*>> constants;  // column op constant
  if (c.kind == BoundKind::Binary && compares(c.op) && c.args.size() == 2) {
    if (isFieldOfFirst(*c.args[0]) && isLiteral(*c.args[1])) {
      column = c.args[0].get();
      constants.emplace_back(c.op, &c.args[1]->value);
    } else if (isFieldOfFirst(*c.args[1]) && isLiteral(*c.args[0])) {
      column = c.args[1].get();
      constants.emplace_back(flipped(c.op), &c.args[0]->value);
    }
  } else if ((c.kind == BoundKind::InList || c.kind == BoundKind::Between) && !c.negated && isFieldOfFirst(*c.args[0])) {
    column = c.args[0].get();
    const bool between = c.kind == BoundKind::Between;
    for (std::size_t i = 1; i < c.args.size(); ++i) {
      if (!isLiteral(*c.args[i])) return std::nullopt;
      constants.emplace_back(between ? (i == 1 ? Op::Ge : Op::Le) : Op::Eq, &c.args[i]->value);
    }
  }
  if (!column) return std::nullopt;
  StoredTest t;
  t.field_ = column->field;
  t.type_ = table.fields()[static_cast<std::size_t>(column->field)].type;
  t.inList_ = c.kind == BoundKind::InList;
  for (const auto& [op, value] : constants) {
    if (t.type_ == 'D' && value->isDate()) {
      if (t.inList_) t.dates_.push_back(dateNumber(value->toDay()));
      else t.bounds_.emplace_back(op, dateNumber(value->toDay()));
    } else if (t.type_ == 'D' && value->isNull() && t.inList_) {
      continue;  // an IN that finds nothing else is unknown: not true either way
    } else if (t.type_ == 'C' && value->isText() && (op == Op::Eq || (op == Op::Ne && !t.inList_))) {
      t.excluded_ = op == Op::Ne;
      if (auto bytes = storedForm(*value)) t.texts_.push_back(std::move(*bytes));
    } else {
      return std::nullopt;
    }
  }
  return t;
}

bool StoredTest::absorb(const StoredTest& next) {
  if (type_ != 'D' || next.type_ != 'D' || field_ != next.field_ || inList_ || next.inList_) return false;
  bounds_.insert(bounds_.end(), next.bounds_.begin(), next.bounds_.end());
  return true;
}

bool StoredTest::holds(const Table& table, std::uint32_t rec) const {
  const std::string_view bytes = table.storedBytes(rec, field_);
  if (type_ == 'C') {
    const std::string_view text = dbf::storedText(bytes);
    return (std::find(texts_.begin(), texts_.end(), text) != texts_.end()) != excluded_;
  }
  std::int32_t date = 0;
  if (!storedDateNumber(bytes, date)) return false;
  if (inList_) return std::find(dates_.begin(), dates_.end(), date) != dates_.end();
  return std::all_of(bounds_.begin(), bounds_.end(), [&](const auto& b) { return satisfies(b.first, date, b.second); });
}

}  // namespace engine::sqlexec
