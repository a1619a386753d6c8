// What each taxpayer carried into the year: the main taxes' arrears, credit and
// penalties of SoldCalc at 1 January ("ImpTmp"), and the other taxes' arrears
// of the Datorii rows dated up to then ("TaxeTmp"). Read for a whole selection
// with one statement per table.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

namespace engine {
class Database;
}

namespace dajdor::reports {

// A main tax's balance at 1 January ("ImpTmp").
struct OpeningTax {
  QString GRUPA;
  std::int64_t DATOR = 0;   // arrears: SoldCalc's DATORI
  std::int64_t DEPOZ = 0;   // credit: DEPOZI
  std::int64_t MAJORI = 0;  // penalties
  QString TIP;
  std::int64_t DEPLATA = 0;  // DATOR - DEPOZ + MAJORI
};

// Another tax's arrears at 1 January ("TaxeTmp").
struct OpeningFee {
  QString GRUPA, DENUM, TIP;
  std::int64_t DEPLATA = 0;  // Datorii's RESTINI
};

struct OpeningBalances {
  QList<OpeningTax> taxes;
  QList<OpeningFee> fees;
  bool hasArrears = false;
  bool hasCredit = false;
};

// The opening balances of each taxpayer of `IDGOS`, rows in stored order; a
// taxpayer without rows has an empty entry. Throws the engine's errors.
QHash<std::int64_t, OpeningBalances> readOpeningBalances(engine::Database& db, const QString& dataDir, int workYear,
                                                         const QSet<std::int64_t>& IDGOS);

}  // namespace dajdor::reports
