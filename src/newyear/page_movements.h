// The previous year's purchases and sales of taxable goods applied to the
// copied assessment pages: each debit of category "Cumparare" or "Vanzare"
// names its page (FISIER) and up to six fields with their values
// (CAMP1/VAL1 ... CAMP6/VAL6). A number is added by a purchase and
// subtracted by a sale; a comma in it is the decimal mark; a text replaces
// the field. A value empty or "0" is skipped.
//
// A pair whose page or field does not exist, or whose value the field cannot
// take, is reported (taxpayer, document, field) and the rest goes on.
#pragma once

#include "store/engine/database.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>

namespace dajdor::newyear {

struct PageMovement {
  std::int64_t IDGOS = 0, IDDEB = 0, NR = 0;
  QString CATEG, DOCJUS, FISIER;
  QList<QPair<QString, QString>> pairs;  // CAMP<i>, VAL<i> as stored
};

struct TakeoverProblem {
  std::int64_t IDGOS = 0;
  QString taxpayer;  // "ROL 12, VALENI" when known
  QString document;
  QString field;
  QString reason;
  QString text() const;
};

// The debits of `debitTable` (a full path) that move page values, by IDGOS.
QList<PageMovement> readPageMovements(engine::Database& db, const QString& debitTable);

// One assignment of a pair: "F=F+1.5", "F=F-2", "F=\"text\""; empty when the
// value is skipped. `field` must be a field of the page.
QString pageAssignment(const QString& field, const QString& value, bool purchase);

// Applies the movements to the pages in `dataDir`. `taxpayerText` names a
// taxpayer for the report; `step` is called after each movement.
QList<TakeoverProblem> applyPageMovements(engine::Database& db, const QString& dataDir,
                                          const QList<PageMovement>& movements,
                                          const std::function<QString(std::int64_t)>& taxpayerText,
                                          const std::function<void()>& step);

}  // namespace dajdor::newyear
