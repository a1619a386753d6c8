// What the collection lists ("Lista de incasat") take from each taxpayer's
// balance at the calculation date: the taxpayers of their dialog, and per tax
// group the arrears, current amount and penalties, with the year's debits of a
// main tax folded into its group.
#pragma once

#include "collect/balance.h"
#include "reports/listing_selection.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace engine {
class Database;
}

namespace dajdor::reports {

struct CollectionTaxpayer {
  std::int64_t IDGOS = 0;
  QString village, role, name, code, type;  // SATUL, ROL, NUMEP, CNP, TIP
  bool noPenalties = false;                 // NOTAX "DA"
};

// The taxpayers of the dialog's village and person type, in the registers'
// order. Throws the engine's errors.
QList<CollectionTaxpayer> collectionTaxpayers(engine::Database& db, const QString& dataDir,
                                              const ListingSelection& selection);

struct GroupDue {
  QString group;
  std::int64_t arrears = 0, current = 0, penalties = 0;
  std::int64_t owed = 0;   // the row's own total (DEPLATA)
  std::int64_t total = 0;  // with the group's debits
};

// One per main-tax row ("ImpTmp"), then one per other-tax row ("TaxeTmp").
// A main tax takes its group's debits: their penalties, and their amount on the
// current year, first offsetting the arrears when a deduction covers them.
QList<GroupDue> groupDues(const collect::Balance& balance);

// Each taxpayer's balance at `atDate` as ComputeDue gives it (reduction offered,
// penalties unless NOTAX), the rows read for a few hundred taxpayers at a time.
void forEachBalance(engine::Database& db, const QString& dataDir, const QList<CollectionTaxpayer>& taxpayers,
                    const QDate& atDate, int workYear,
                    const std::function<void(const CollectionTaxpayer&, const collect::Balance&)>& take);

}  // namespace dajdor::reports
