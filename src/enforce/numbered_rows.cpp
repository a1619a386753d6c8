/*
 * Registers the numbered placeholders of enforcement tables on a TRTFReplace, and sums summons
 * lines per tax group.
 */
#include "enforce/numbered_rows.h"

#include <QMap>

namespace dajdor::enforce {

void addNumberedRows(TRTFReplace& document, const QList<QByteArray>& prefixes, const QList<QStringList>& rows,
                     int filledUpTo) {
  // key("NA", 2) gives "[NA2]".
  const auto key = [](const QByteArray& prefix, qsizetype n) { return '[' + prefix + QByteArray::number(n) + ']'; };
  for (qsizetype r = 0; r < rows.size(); ++r)
    for (qsizetype c = 0; c < prefixes.size(); ++c) document.AddPair(key(prefixes[c], r + 1), rows[r].value(c));
  // With 2 rows and filledUpTo 5, rows 3 to 5 get "  -"; when filledUpTo is not above the row
  // count, nothing is added.
  for (qsizetype n = rows.size() + 1; n <= filledUpTo; ++n)
    for (const QByteArray& prefix : prefixes) document.AddPair(key(prefix, n), QStringLiteral("  -"));
}

QList<GroupTotals> totalsByGroup(const QList<SummonsLine>& lines) {
  QMap<QString, GroupTotals> groups;
  for (const SummonsLine& line : lines) {
    // Keyed on the trimmed group, so "IMP " and "IMP" sum together; QMap keeps the keys sorted,
    // which gives the ascending order.
    GroupTotals& g = groups[line.GRUPA.trimmed()];
    g.GRUPA = line.GRUPA.trimmed();
    g.RAMASITA += line.RAMASITA;
    g.CURENT += line.CURENT;
    g.ACCESORII += line.ACCESORII;
  }
  return groups.values();
}

QString lineName(const SummonsLine& line) { return line.GRUPA.trimmed() + " " + line.DOCJUS.trimmed(); }

}  // namespace dajdor::enforce
