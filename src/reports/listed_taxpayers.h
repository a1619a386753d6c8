// The register's taxpayers by IDGOS, read once per listing; the listings join
// their debts, vehicles and buildings to them in memory.
#pragma once

#include "reports/listing_selection.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

namespace engine {
class Database;
}

namespace dajdor::reports {

struct ListedTaxpayer {
  QString village;  // SATUL
  QString role;     // ROL
  QString name;     // NUMEP
  QString code;     // CNP
  QString address;  // ADRESA
  QString type;     // TIP
  bool exemptBuildings = false;   // SCCLAD
  bool exemptCourtyards = false;  // SCCC
  bool exemptBuiltUpLand = false; // SCTI
  bool exemptVehicles = false;    // SCAUTO
  std::int64_t exemptLand = 0;    // SCTE
  bool noPenalties = false;       // NOTAX

  bool passes(const ListingSelection& selection) const { return passesSelection(selection, village, type, role); }
};

using ListedTaxpayers = QHash<std::int64_t, ListedTaxpayer>;

// The registers' order: village, role as a number, IDGOS.
bool registerBefore(const ListedTaxpayer& a, std::int64_t idA, const ListedTaxpayer& b, std::int64_t idB);

// The taxpayers' IDGOS sorted by registerBefore (each must be in `taxpayers`).
QList<std::int64_t> inRegisterOrder(QList<std::int64_t> ids, const ListedTaxpayers& taxpayers);

// The IDGOS of the taxpayers the selection takes (village, person type, role
// range), in the registers' order.
QList<std::int64_t> selectedInRegisterOrder(const ListedTaxpayers& taxpayers, const ListingSelection& selection);

// The year's tax of one group per taxpayer, SoldCalc's SUMA. Throws the engine's errors.
QHash<std::int64_t, std::int64_t> yearTaxes(engine::Database& db, const QString& dataDir, const QString& group);

// Every taxpayer of Gospodar. Throws the engine's errors.
ListedTaxpayers readListedTaxpayers(engine::Database& db, const QString& dataDir);

}  // namespace dajdor::reports
