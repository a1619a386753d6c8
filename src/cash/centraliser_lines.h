// The document lines of a period as the collection centralisers read them from
// Chitante, held in memory (no work table is written anywhere), the cashier
// restriction and the document types applied in the query.
#pragma once

#include "store/engine/database.h"
#include "users/current_user.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>

namespace dajdor::cash {

struct CentraliserLine {
  std::int64_t IDCHIT = 0;
  QString SERIA;
  std::int64_t NR = 0;
  QDate DATAI;
  QString SATUL;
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

enum class Centraliser {
  ByAccountName,     // "Incasari - Denumire Cont"
  ByAccountNumber,   // "Chitante - Numar Cont"
  ByCashier,         // "Chitante - Incasator"
  AccountsCashiers,  // "Conturi - Incasatori total"
  AccountsTotals,    // "Conturi - Totaluri"
  ArrearsCollected,  // "Incasari Ramasite"
  Compensations,     // "Centralizator compensari"
};

// Whether the period dialog offers "Inclusiv platile prin virament".
bool takesTransfers(Centraliser report);
// The document types the report reads.
QStringList documentTypes(Centraliser report, bool withTransfers);
// The cashier whose documents the report shows, "" for all: for the reports
// restricted to a cashier, the user himself when he is one, otherwise the one chosen.
QString cashierRestriction(Centraliser report, const CurrentUser& user, const QString& chosen);

// EveryLine: each stored line; Summed: only the fields the report's rows tell
// their lines apart by (the others left empty), the lines added up over the
// rest where the rows gather several documents: the same rows from less memory.
enum class Reading { EveryLine, Summed };
// The report's lines of the period ("Incasari Ramasite": only those paying arrears
// or their penalties), their repeated texts shared. Throws the engine's errors.
QList<CentraliserLine> readCentraliserLines(engine::Database& db, const QString& dataDir, Centraliser report,
                                            const CentraliserPeriod& period, const CurrentUser& user,
                                            Reading reading = Reading::EveryLine);

// The day as the spreadsheet engine takes dates.
std::chrono::year_month_day calendarDay(const QDate& day);
// "01.05.2026 - 31.05.2026"
QString periodText(const QDate& first, const QDate& last);
// The document reference of a row: series, number and date, and "O.P. " before
// the series " - " of payment orders and notes.
QString documentReference(const CentraliserLine& line);

}  // namespace dajdor::cash
