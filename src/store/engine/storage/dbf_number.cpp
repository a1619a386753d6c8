/*
 * Converts between numeric Values and the digit text of fixed-width numeric fields. A Value
 * becomes a sign plus whole and fraction digit strings (Decimal), which fixedText rounds half up
 * to a field's number of decimals. canonicalNumber rewrites field text so each number has a single
 * spelling, for use as a key. parseStoredNumber reads field text back: first as an exact decimal
 * of at most 18 digits, then in the same form with leading zeros dropped, then as a floating value
 * that may carry an exponent. Every parse first trims spaces and NUL bytes from both ends.
 */
#include "store/engine/storage/dbf_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace engine::dbf {
namespace {

// The sign is kept apart so rounding and carrying work on digits only. Either digit string may be
// empty, as in ".5" or "5.".
struct Decimal {
  bool negative = false;
  std::string whole;     // digits before the point
  std::string fraction;  // digits after it
};

// Field padding is spaces, and NUL bytes are dropped too, but only at the ends; blanks inside the
// text make the later parse fail.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal: [+-]digits[.digits], at least one digit.
bool parseDecimal(std::string_view s, Decimal& d) {
  s = trim(s);
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    d.negative = s.front() == '-';
    s.remove_prefix(1);
  }
  std::size_t i = 0;
  while (i < s.size() && isDigit(s[i])) d.whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) d.fraction += s[i++];
  }
  // Rejects trailing text, and also a bare sign or point: "-" and "." hold no digit.
  return i == s.size() && !(d.whole.empty() && d.fraction.empty());
}

bool fromValue(const Value& v, Decimal& d) {
  if (!v.isNumber()) return false;
  if (v.isExact()) {
    const std::int64_t m = v.mantissa();
    d.negative = m < 0;
    // The negation is done in unsigned arithmetic, so the smallest int64 gets its magnitude too.
    const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m);
    std::string digits = std::to_string(magnitude);
    const auto scale = static_cast<std::size_t>(v.scale() < 0 ? 0 : v.scale());
    // Pads so at least one whole digit remains: mantissa -5 at scale 2 gives "5" → "005", so whole
    // is "0" and fraction is "05", that is -0.05.
    if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    d.whole = digits.substr(0, digits.size() - scale);
    d.fraction = digits.substr(digits.size() - scale);
    return true;
  }
  const double x = v.toDouble();
  if (!std::isfinite(x)) return false;
  // Fixed notation of any finite double fits here: a value near the largest double needs 309 whole
  // digits, and the smallest subnormal needs about 325 fraction places.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  if (res.ec != std::errc()) return false;
  return parseDecimal(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), d);
}

// Adds one unit in the last place of a digit string.
void increment(std::string& digits) {
  // Walks from the last digit, turning each 9 into 0 until one digit can rise; all nines gain a
  // leading 1, so "999" → "1000".
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string stripLeadingZeros(const std::string& s) {
  const auto first = s.find_first_not_of('0');
  // All zeros, or an empty string, give "0", so a whole part is never blank.
  return first == std::string::npos ? "0" : s.substr(first);
}

// The fields' own form, [-]digits[.digits] with at most 18 digits (leading zeros
// apart), read straight into an exact decimal; nullopt for anything else.
std::optional<Value> plainNumber(std::string_view s) {
  std::size_t i = 0;
  // Callers pass trimmed, non-empty text.
  const bool negative = s[0] == '-';
  if (negative || s[0] == '+') ++i;
  std::int64_t mantissa = 0;
  int wholeDigits = 0, fractionDigits = 0;
  bool point = false, digits = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!isDigit(c)) return std::nullopt;
    digits = true;
    if (point) ++fractionDigits;
    else if (wholeDigits > 0 || c != '0') ++wholeDigits;
    // Leading whole zeros are not counted, yet one whole digit is always charged: "0.5" costs 2
    // and "007.25" costs 3. Eighteen digits always fit an int64 mantissa.
    if (std::max(wholeDigits, 1) + fractionDigits > 18) return std::nullopt;
    mantissa = mantissa * 10 + (c - '0');
  }
  if (!digits) return std::nullopt;
  // The scale is the count of fraction digits: "12.50" becomes mantissa 1250 at scale 2.
  return Value::decimal(negative ? -mantissa : mantissa, fractionDigits);
}

}  // namespace

bool fixedText(const Value& number, int decimals, std::string& out) {
  Decimal d;
  if (!fromValue(number, d)) return false;
  const auto places = static_cast<std::size_t>(decimals < 0 ? 0 : decimals);
  bool roundUp = false;
  // Rounds half up on the first dropped digit only. 2.675 to 2 places keeps fraction "67" with a
  // round-up, so "267" becomes "268", giving "2.68". 9.99 to 1 place turns "99" into "100", giving
  // "10.0".
  if (d.fraction.size() > places) {
    roundUp = d.fraction[places] >= '5';
    d.fraction.resize(places);
  }
  d.fraction.resize(places, '0');
  std::string digits = d.whole + d.fraction;
  // Reached when both parts are empty, as with ".5" at 0 places; the carry then makes "1".
  if (digits.empty()) digits.push_back('0');
  if (roundUp) increment(digits);
  std::string whole = stripLeadingZeros(digits.substr(0, digits.size() - places));
  const std::string fraction = digits.substr(digits.size() - places);
  const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  out.clear();
  // A value that rounded to zero gets no minus sign: -0.04 at 1 place gives "0.0".
  if (d.negative && !zero) out += '-';
  out += whole;
  if (places > 0) out += '.', out += fraction;
  return true;
}

bool canonicalNumber(std::string_view text, std::string& out) {
  // Read in place (hash-index keys are made for every record of a table).
  const std::string_view s = trim(text);
  // Uses the same grammar as parseDecimal but keeps only index bounds. Leading whole zeros and
  // trailing fraction zeros are then cut: "+007.50" → "7.5", ".5" → "0.5", "-0.00" → "0".
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t wholeStart = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  const std::size_t wholeEnd = i;
  std::size_t fractionStart = i, fractionEnd = i;
  if (i < s.size() && s[i] == '.') {
    fractionStart = ++i;
    while (i < s.size() && isDigit(s[i])) ++i;
    fractionEnd = i;
  }
  if (i != s.size() || (wholeStart == wholeEnd && fractionStart == fractionEnd)) return false;
  while (wholeStart < wholeEnd && s[wholeStart] == '0') ++wholeStart;
  while (fractionEnd > fractionStart && s[fractionEnd - 1] == '0') --fractionEnd;
  const bool zero = wholeStart == wholeEnd && fractionStart == fractionEnd;
  out.clear();
  if (negative && !zero) out += '-';
  if (wholeStart == wholeEnd) out += '0';
  else out.append(s.substr(wholeStart, wholeEnd - wholeStart));
  if (fractionEnd > fractionStart) out += '.', out.append(s.substr(fractionStart, fractionEnd - fractionStart));
  return true;
}

Value parseStoredNumber(std::string_view text) {
  text = trim(text);
  if (text.empty()) return Value();
  // This is the fast path for the fields' own form. The attempt below counts digits only after
  // leading zeros are stripped.
  if (const std::optional<Value> plain = plainNumber(text)) return *plain;
  Decimal d;
  if (parseDecimal(text, d)) {
    const std::string whole = stripLeadingZeros(d.whole);
    if (whole.size() + d.fraction.size() <= 18 && d.fraction.size() <= 18) {
      std::int64_t m = 0;
      for (char c : whole + d.fraction) m = m * 10 + (c - '0');
      return Value::decimal(d.negative ? -m : m, static_cast<int>(d.fraction.size()));
    }
  }
  // Float fields of other programs may use an exponent; anything else is not a number.
  const std::string copy(text);
  char* end = nullptr;
  // strtod needs a terminated string, hence the copy. Text it does not consume in full, and
  // infinities or overflow, give an empty Value.
  const double x = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str() + copy.size() && std::isfinite(x)) return Value::number(x);
  return Value();
}

}  // namespace engine::dbf
