/*
 * Implements Currency's arithmetic on 64-bit counts of ten-thousandths. Products and rescaling use
 * a 128-bit intermediate so that nothing overflows before rounding, and divideRounded is the one
 * rounding rule all of them share.
 */
#include "store/currency.h"

#include <cmath>
#include <cstdlib>

namespace dajdor {
namespace {

__extension__ typedef __int128 Wide;

// a / b rounded half away from zero (b > 0).
std::int64_t divideRounded(Wide a, Wide b) {
  // Division truncates toward zero, and the remainder then decides the rounding. For 25/10, q=2
  // and r=5, twice=10 ≥ 10, giving 3. For -25/10, q=-2 and r=-5, giving -3. This relies on b being
  // positive.
  const Wide q = a / b;
  const Wide r = a % b;
  const Wide twice = (r < 0 ? -r : r) * 2;
  if (twice >= b) return static_cast<std::int64_t>(a < 0 ? q - 1 : q + 1);
  return static_cast<std::int64_t>(q);
}

}  // namespace

// ratio(1, 3): 10000/3 = 3333 remainder 1, giving 3333 units, which is 0.3333.
Currency Currency::ratio(std::int64_t a, std::int64_t b) { return Currency(divideRounded(Wide(a) * kScale, b)); }

// llround also rounds halves away from zero, matching divideRounded.
Currency Currency::fromDouble(double value) { return Currency(static_cast<std::int64_t>(std::llround(value * kScale))); }

Currency Currency::fromText(const QString& text) {
  const engine::Value v = engine::Value::parseNumber(text.trimmed().toStdString());
  return fromValue(v);
}

bool Currency::parsePlain(QStringView text, Currency& out) {
  text = text.trimmed();
  qsizetype i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative || (i < text.size() && text[i] == '+')) ++i;
  std::int64_t whole = 0, fraction = 0;
  int digits = 0, decimals = 0;
  for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
    // At most 14 whole digits keep whole × 10000 within 10^18, below the int64 limit.
    if (digits >= 14) return false;
    whole = whole * 10 + text[i].digitValue();
  }
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    for (++i; i < text.size() && text[i].isDigit(); ++i, ++decimals) {
      if (decimals >= 4) return false;
      fraction = fraction * 10 + text[i].digitValue();
    }
  }
  // Rejects "", "-", "." and any text with characters left over. Both "5." and ".5" pass.
  if (i != text.size() || digits + decimals == 0) return false;
  // Pads the fraction to four digits: "3,25" gives 25 × 100 = 2500 and 32500 units.
  for (int d = decimals; d < 4; ++d) fraction *= 10;
  const std::int64_t units = whole * kScale + fraction;
  out = Currency(negative ? -units : units);
  return true;
}

Currency Currency::fromValue(const engine::Value& value) {
  if (!value.isNumber()) return {};
  // An inexact number goes through double and is rounded to the nearest ten-thousandth.
  if (!value.isExact()) return fromDouble(value.toDouble());
  Wide m = value.mantissa();
  int scale = value.scale();
  // Brings the number to scale 4. Mantissa 325 at scale 2 becomes 32500. Mantissa 314159 at scale
  // 5 is divided by 10 and rounds to 31416, which is 3.1416.
  while (scale < 4) {
    m *= 10;
    ++scale;
  }
  Wide divisor = 1;
  for (; scale > 4; --scale) divisor *= 10;
  return Currency(divideRounded(m, divisor));
}

std::int64_t Currency::rounded() const { return divideRounded(units_, kScale); }

std::int64_t Currency::ceiling() const {
  const std::int64_t q = units_ / kScale;
  // For negative values, truncation toward zero already is the ceiling. So 1.5 gives 2 and -1.5
  // gives -1.
  return units_ > 0 && units_ % kScale != 0 ? q + 1 : q;
}

QString Currency::text() const {
  // -35000 units gives whole 3 and fraction 5000, then "5000", which is chopped to "5", giving
  // "-3.5". The sign comes from units_, so -5000 still prints "-0.5".
  const std::int64_t whole = std::llabs(units_ / kScale);
  std::int64_t fraction = std::llabs(units_ % kScale);
  QString out = (units_ < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
  if (fraction == 0) return out;
  QString digits = QString::number(fraction).rightJustified(4, '0');
  while (digits.endsWith('0')) digits.chop(1);
  return out + '.' + digits;
}

Currency Currency::operator*(Currency o) const {
  // Both factors carry the scale, so one kScale is divided out. For 1.5 × 40, 15000 × 400000 /
  // 10000 = 600000, which is 60.
  return Currency(divideRounded(static_cast<Wide>(units_) * o.units_, kScale));
}

Currency Currency::percent(Currency rate) const {
  // For 200 × 16%, 2000000 × 160000 / 1000000 = 320000, which is 32.
  return Currency(divideRounded(static_cast<Wide>(units_) * rate.units_, static_cast<Wide>(kScale) * 100));
}

}  // namespace dajdor
