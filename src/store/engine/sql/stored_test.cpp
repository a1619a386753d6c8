#include "store/engine/sql/stored_test.h"

#include "store/engine/codepage.h"
#include "store/engine/storage/dbf_format.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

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

// `order`: the sign of comparing the field with the bound.
bool satisfies(Op op, int order) {
  switch (op) {
    case Op::Eq:
      return order == 0;
    case Op::Ne:
      return order != 0;
    case Op::Lt:
      return order < 0;
    case Op::Le:
      return order <= 0;
    case Op::Gt:
      return order > 0;
    default:
      return order >= 0;
  }
}

// Eight stored bytes as a number that orders like them.
std::uint64_t bytesNumber(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, 8);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

std::uint64_t storedDate(DayNumber day) {
  int y = 0, m = 0, d = 0;
  dateFromDay(day, y, m, d);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d%02d%02d", y, m, d);
  return bytesNumber(digits);
}

// A D field holding a valid date (not blank, all digits, a day of the calendar).
// Days up to the 28th of any month need no calendar.
bool validDate(std::string_view bytes) {
  if (bytes.size() != 8 || !std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const auto number = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (bytes[i] - '0');
    return v;
  };
  const int y = number(0, 4), m = number(4, 2), d = number(6, 2);
  DayNumber ignored = 0;
  return (y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= 28) || dayFromDate(y, m, d, ignored);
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
  if (c.kind == BoundKind::Binary && sqlparse::isComparison(c.op) && c.args.size() == 2) {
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
      if (t.inList_) t.dates_.push_back(storedDate(value->toDay()));
      else t.bounds_.emplace_back(op, storedDate(value->toDay()));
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
  if (bytes.size() != 8) return false;
  const std::uint64_t date = bytesNumber(bytes.data());
  const bool passes = inList_ ? std::find(dates_.begin(), dates_.end(), date) != dates_.end()
                              : std::all_of(bounds_.begin(), bounds_.end(), [&](const auto& b) {
                                  return satisfies(b.first, date < b.second ? -1 : (date > b.second ? 1 : 0));
                                });
  return passes && validDate(bytes);
}

}  // namespace engine::sqlexec
