/*
 * Builds the classification items offered under "Cod clasificare" from CODCL and maps an item's
 * text back to its nature and code. Each item's text is the group, a PF or PJ marker and the code.
 * classificationOf splits that text at the marker, and findClassification picks an item by group
 * and person type.
 */
#include "enforce/classification_items.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::enforce {
namespace {

const QString kNatural = QStringLiteral("  >> PF >>  ");
const QString kLegal = QStringLiteral("  >> PJ >>  ");
// Both markers start so; the text before is the nature.
const QString kMarkerStart = QStringLiteral("  >> P");
constexpr int kNatureLength = 60;
constexpr int kCodeLength = 24;

}  // namespace

QList<ClassificationItem> classificationItems(engine::Database& data, const QString& dataDir) {
  const auto rows = sql::query(data, "SELECT GRUPA, CODCLF, CODCLJ FROM " + sql::table(dataDir, tables::CODCL) +
                                         "\nGROUP BY GRUPA, CODCLF, CODCLJ\nORDER BY GRUPA");
  QList<ClassificationItem> items;
  for (rows->first(); !rows->eof(); rows->next()) {
    const QString group = QString::fromStdString(rows->asText("GRUPA")).trimmed();
    const QString natural = QString::fromStdString(rows->asText("CODCLF")).trimmed();
    const QString legal = QString::fromStdString(rows->asText("CODCLJ")).trimmed();
    items.append(classificationOf(group + kNatural + natural));
    // A legal-person item is added only when its code differs from the natural one.
    if (legal != natural) items.append(classificationOf(group + kLegal + legal));
  }
  return items;
}

ClassificationItem classificationOf(const QString& text) {
  const qsizetype marker = text.indexOf(kMarkerStart);
  // Text without a marker is all nature, cut to 60 characters, with an empty code.
  if (marker < 0) return {text, text.left(kNatureLength), {}};
  // Both markers are the same length, so kNatural.size() skips either one. For example, "IMPOZIT
  // >> PJ >>  123" gives nature "IMPOZIT" and code "123".
  return {text, text.left(marker).left(kNatureLength), text.mid(marker + kNatural.size()).trimmed().left(kCodeLength)};
}

ClassificationItem findClassification(const QList<ClassificationItem>& items, const QString& group, bool legalPerson) {
  ClassificationItem natural;
  for (const ClassificationItem& item : items) {
    if (item.nature.compare(group.trimmed(), Qt::CaseInsensitive) != 0) continue;
    const bool legalItem = item.text.contains(kLegal);
    // The first item of the requested kind is returned at once. For a legal person, the last
    // natural item seen is kept as the fallback.
    if (legalItem == legalPerson) return item;
    if (!legalItem) natural = item;
  }
  // Equal codes are offered once, as the natural person's.
  return legalPerson ? natural : ClassificationItem{};
}

}  // namespace dajdor::enforce
