// The document lines of a period as the collection centralisers read them: one
// query on Chitante, held in memory (no work table is written anywhere), the
// cashier restriction and the document types applied in the query.
#pragma once

#include "store/engine/database.h"
#include "users/current_user.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace dajdor::cash {

struct CentraliserLine {
  std::int64_t IDCHIT = 0;
  QString SERIA;
  std::int64_t NR = 0;
  QDate DATAI;
  QString ROL;
  QString NUMEP;
  QString GRUPA;
  QString CODCLAS;
  QString TIPF;
  QString INCANUME;
  std::int64_t RESTANTA = 0;
  std::int64_t MAJOREST = 0;
  std::int64_t DEPOZIT = 0;
  std::int64_t CURENT = 0;
  std::int64_t MAJOR = 0;
  std::int64_t REDUCERE = 0;
  std::int64_t TOTAL = 0;
  QString TIP;

  std::int64_t current() const { return CURENT + DEPOZIT; }
  // What an account outside the taxes collects: arrears and current together.
  std::int64_t debit() const { return RESTANTA + CURENT + DEPOZIT; }
  bool legalPerson() const { return TIPF == QLatin1String("J"); }
};

struct CentraliserPeriod {
  QDate first;
  QDate last;
  QString cashier;             // the name chosen, "" (or kAnyCashier) for all
  bool withTransfers = false;  // "Inclusiv platile prin virament"
};

// The cashier whose documents a restricted report shows: the user himself for a
// cashier, otherwise the one chosen; "" for all.
QString cashierRestriction(const CurrentUser& user, const QString& chosen);

// The lines of `types` dated within the period, of `cashier` only when not
// empty. Throws the engine's errors.
QList<CentraliserLine> readCentraliserLines(engine::Database& db, const QString& dataDir, const QDate& first,
                                            const QDate& last, const QStringList& types, const QString& cashier);

// "01.05.2026 - 31.05.2026"
QString periodText(const QDate& first, const QDate& last);
// The document reference of a row: series, number and date, and "O.P. " before
// the series " - " of payment orders and notes.
QString documentReference(const CentraliserLine& line);

}  // namespace dajdor::cash
