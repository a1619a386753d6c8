/*
 * Converts Qt values into sheet field values. Text is trimmed and converted to UTF-8, and an
 * invalid date gives an empty field.
 */
#include "reports/listing_table.h"

#include <chrono>

namespace dajdor::reports {

sheet::FieldValue textField(const QString& text) { return sheet::FieldValue::ofText(text.trimmed().toStdString()); }

sheet::FieldValue dateField(const QDate& day) {
  if (!day.isValid()) return {};
  return sheet::FieldValue::ofDate(std::chrono::year{day.year()} / std::chrono::month{static_cast<unsigned>(day.month())} /
                                   std::chrono::day{static_cast<unsigned>(day.day())});
}

}  // namespace dajdor::reports
