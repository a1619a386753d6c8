// The tables of the enforcement documents: rows of placeholders numbered from
// 1 ("[NA1]", "[DS1]", ... "[NA2]", ...), and the rows a model holds past the
// data filled with "  -", so an unused row of the form reads as crossed out.
#pragma once

#include "enforce/rtf_replace.h"
#include "enforce/summons_rows.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace dajdor::enforce {

// Registers row n's values under "[" + prefix + n + "]", one prefix per
// column, for every row given, then "  -" under each prefix up to `filledUpTo`.
void addNumberedRows(TRTFReplace& document, const QList<QByteArray>& prefixes, const QList<QStringList>& rows,
                     int filledUpTo);

// The sums of the lines of each tax group, groups in ascending order.
struct GroupTotals {
  QString GRUPA;
  std::int64_t RAMASITA = 0, CURENT = 0, ACCESORII = 0;
};
QList<GroupTotals> totalsByGroup(const QList<SummonsLine>& lines);

// "[NA" n "]" of a line: its group and its justifying document.
QString lineName(const SummonsLine& line);

}  // namespace dajdor::enforce
