/*
 * Checks the text of one page input against its kind and its column, and converts between that
 * text, the SQL literal that stores it and the engine value that loads it. valueProblem is meant
 * to pass before sqlValue is used: sqlValue does no checking of its own. Both read numbers through
 * normalisedNumber and the column's decimals in the same way. storedText runs the other way: a
 * null or unknown value falls back to a neutral text instead of being reported.
 */
#include "register/page_value_rules.h"

#include "store/engine/field_fit.h"
#include "store/sql_helpers.h"

#include <QDate>
#include <QRegularExpression>

namespace dajdor::reg {
namespace {

constexpr char kDateFormat[] = "dd.MM.yyyy";

// Keeps messages short: a 25-character text shows as its first 20 characters followed by "...",
// all in double quotes.
QString quotedExcerpt(const QString& text) {
  return "\"" + (text.size() > 20 ? text.left(20) + "..." : text) + "\"";
}

// Two-digit day and month are tried first, then one-digit ones. When neither matches, the result
// is an invalid QDate, which callers treat as a bad date.
QDate parsedDate(const QString& text) {
  QDate day = QDate::fromString(text.trimmed(), kDateFormat);
  if (!day.isValid()) day = QDate::fromString(text.trimmed(), "d.M.yyyy");
  return day;
}

QString numberProblem(const PageInput& input, const QString& text) {
  // Allows an optional minus, optional whole digits and an optional point with optional digits.
  // The check below then refuses a text with no digits at all, such as "-", "." or "-.". Blank
  // text never arrives here, since normalisedNumber turns it into "0".
  static const QRegularExpression shape(R"(^-?(\d+)?(?:\.(\d*))?$)");
  const QString number = normalisedNumber(text);
  const auto match = shape.match(number);
  if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
    return QString("Valoarea %1 nu este un numar!").arg(quotedExcerpt(text));
  // Trailing zeros are not decimals the column would lose: "3.500" counts as one decimal, so it
  // fits a column with two.
  QString fraction = match.captured(2);
  while (fraction.endsWith('0')) fraction.chop(1);
  // Decimals the column would round away are refused; the rest is the engine's rule.
  const engine::Value value = engine::Value::parseNumber(number.toStdString());
  if (fraction.size() <= input.decimals && engine::fitsNumericField(value, input.digits, input.decimals)) return {};
  // The limit in the message leaves room for a sign only when the text is negative. A width of 10
  // with 2 decimals allows 7 whole digits, or 6 after a minus.
  const int wholeDigits = input.wholeDigits(number.startsWith('-'));
  if (input.decimals == 0)
    return QString("Valoarea %1 nu incape: se pot memora cel mult %2 cifre, fara zecimale!")
        .arg(quotedExcerpt(text))
        .arg(wholeDigits);
  return QString("Valoarea %1 nu incape: se pot memora cel mult %2 cifre inainte de punct si %3 zecimale!")
      .arg(quotedExcerpt(text))
      .arg(wholeDigits)
      .arg(input.decimals);
}

}  // namespace

// Accepts a comma as the decimal point and treats blank text as zero: "  12,5 " becomes "12.5" and
// "" becomes "0".
QString normalisedNumber(const QString& text) {
  QString t = text.trimmed();
  t.replace(',', '.');
  return t.isEmpty() ? QStringLiteral("0") : t;
}

QString valueProblem(const PageInput& input, const QString& text) {
  switch (input.kind) {
    case PageInputKind::Quantity:
    case PageInputKind::Position: {
      const QString problem = numberProblem(input, text);
      if (!problem.isEmpty() || input.kind == PageInputKind::Quantity) return problem;
      // A point anywhere refuses a position, "3.0" included, even though it passed the number
      // check.
      return normalisedNumber(text).contains('.') ? QString("Pozitia %1 nu este un numar intreg!").arg(text)
                                                  : QString();
    }
    case PageInputKind::ListText:
      // The trimmed text must equal an item exactly, case included.
      return input.items.contains(text.trimmed())
                 ? QString()
                 : QString("Valoarea %1 nu este una din: %2!").arg(quotedExcerpt(text), input.items.join(", "));
    case PageInputKind::YesNo:
      // Unlike storedText, there is no trimming or case folding here, so " DA" and "da" are
      // refused.
      return text == "DA" || text == "NU" ? QString() : QString("Valoarea %1 nu este DA sau NU!").arg(quotedExcerpt(text));
    case PageInputKind::Date:
      return parsedDate(text).isValid() ? QString()
                                        : QString("Data %1 nu este o data valida (zz.ll.aaaa)!").arg(quotedExcerpt(text));
    case PageInputKind::Display: return {};
  }
  return {};
}

QString sqlValue(const PageInput& input, const QString& text) {
  switch (input.kind) {
    case PageInputKind::Quantity: {
      const double v = normalisedNumber(text).toDouble();
      // With no decimals the double is cut toward zero. Once valueProblem has passed, a text with
      // a non-zero fraction never reaches here for such a column. Blank text stores 0.
      return input.decimals == 0 ? sql::number(static_cast<std::int64_t>(v)) : sql::number(v, input.decimals);
    }
    // Blank text stores position 0, not -1.
    case PageInputKind::Position: return sql::number(static_cast<std::int64_t>(normalisedNumber(text).toLongLong()));
    case PageInputKind::ListText:
    case PageInputKind::YesNo: return sql::quote(text.trimmed());
    case PageInputKind::Date: return sql::date(parsedDate(text));
    case PageInputKind::Display: break;
  }
  return {};
}

QString storedText(const PageInput& input, const engine::Value& value) {
  switch (input.kind) {
    // A null number shows as "0", the same as what blank input stores.
    case PageInputKind::Quantity: return value.isNull() ? QStringLiteral("0") : QString::fromStdString(value.toString());
    case PageInputKind::Position: return value.isNull() ? QString() : QString::number(value.toInt());
    case PageInputKind::ListText: {
      const QString text = QString::fromStdString(value.toString()).trimmed();
      // A stored text that is no longer among the list's items loads as no choice.
      return input.items.contains(text) ? text : QString();
    }
    case PageInputKind::YesNo:
      // Any value other than "DA", after trimming and uppercasing, loads as "NU", a null included.
      return QString::fromStdString(value.toString()).trimmed().toUpper() == "DA" ? QStringLiteral("DA")
                                                                                  : QStringLiteral("NU");
    case PageInputKind::Date:
      return value.isNull() ? QString() : QString::fromStdString(engine::formatDate(value.toDay()));
    case PageInputKind::Display: break;
  }
  return {};
}

}  // namespace dajdor::reg
