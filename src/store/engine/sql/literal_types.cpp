/*
 * Turns each text literal among a comparison's arguments into the kind its field holds, once at
 * plan time. For a D field it becomes a date. For an N or F field it becomes a number if possible,
 * else a date's day as an integer, else NULL.
 */
#include "store/engine/sql/literal_types.h"

namespace engine::sqlexec {
namespace {

void readLiteral(BoundExpr& e, char fieldType) {
  if (e.kind != BoundKind::Literal || !e.value.isText()) return;
  const std::string& text = e.value.textRef();
  DayNumber day = 0;
  if (fieldType == 'D') {
    e.value = parseDate(text, day) ? Value::date(day) : Value();
  } else if (const Value number = Value::parseNumber(text); !number.isNull()) {
    e.value = number;
  } else {
    e.value = parseDate(text, day) ? Value::integer(day) : Value();
  }
}

}  // namespace

void readLiteralsAs(BoundExpr& comparison, char fieldType) {
  if (fieldType != 'N' && fieldType != 'F' && fieldType != 'D') return;
  for (auto& a : comparison.args) readLiteral(*a, fieldType);
}

}  // namespace engine::sqlexec
