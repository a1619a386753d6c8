// The register's taxpayers by IDGOS, read once per listing; the listings join
// their debts, vehicles and buildings to them in memory.
#pragma once

#include "reports/listing_selection.h"

#include <QHash>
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

  bool passes(const ListingSelection& selection) const { return passesSelection(selection, village, type, role); }
};

using ListedTaxpayers = QHash<std::int64_t, ListedTaxpayer>;

// Every taxpayer of Gospodar. Throws the engine's errors.
ListedTaxpayers readListedTaxpayers(engine::Database& db, const QString& dataDir);

}  // namespace dajdor::reports
