/*
 * Implements the filter shared by the selection dialogs and the numeric order of roles.
 * passesSelection tests village, person type, then role range, using anyVillage, chosenPersonType
 * and roleNumber. roleBefore is the role key the register sort uses.
 */
#include "reports/listing_selection.h"

#include <QRegularExpression>

#include <tuple>

namespace dajdor::reports {

bool ListingSelection::anyVillage() const {
  // TFAlegeROL offers " * toate *", TAddListDeInc " * indiferent *".
  return village.trimmed().isEmpty() || village == kAllVillages ||
         village.toUpper().contains(QLatin1String("INDIFERENT"));
}

QString ListingSelection::chosenPersonType() const {
  const QString type = personType.trimmed().toUpper();
  // Any other value, kAnyPersonType included, gives "", which means both types pass.
  return type == QLatin1String("FIZICA") || type == QLatin1String("JURIDICA") ? type : QString();
}

std::optional<double> roleNumber(const QString& role) {
  // Digits only: "inf", "1e3" or "0x1A" are the text roles of some town hall.
  static const QRegularExpression number(QStringLiteral("^[+-]?\\d+(\\.\\d+)?$"));
  const QString text = role.trimmed();
  if (!number.match(text).hasMatch()) return std::nullopt;
  return text.toDouble();
}

bool roleBefore(const QString& a, const QString& b) {
  const auto na = roleNumber(a), nb = roleNumber(b);
  const auto key = [](const std::optional<double>& n, const QString& text) {
    // The key is (not a number, value, text), so numbers come before texts. "007" and "7" both
    // read 7 and then compare by text, which puts "007" first.
    return std::make_tuple(!n.has_value(), n.value_or(0), text.trimmed());
  };
  return key(na, a) < key(nb, b);
}

bool passesSelection(const ListingSelection& selection, const QString& village, const QString& personType,
                     const QString& role) {
  if (!selection.anyVillage() && village.trimmed() != selection.village.trimmed()) return false;
  const QString type = selection.chosenPersonType();
  if (!type.isEmpty() && personType.trimmed().toUpper() != type) return false;
  // A range whose bounds sum to 0 or less, as 0 and 0 do, means no range.
  if (selection.fromRole + selection.toRole <= 0) return true;
  const auto number = roleNumber(role);
  return !number || (*number >= selection.fromRole && *number <= selection.toRole);
}

QString rangeProblem(const ListingSelection& selection) {
  // Equal bounds are accepted; only toRole below fromRole is reported.
  return selection.toRole < selection.fromRole ? QStringLiteral("Interval incorect!") : QString();
}

}  // namespace dajdor::reports
