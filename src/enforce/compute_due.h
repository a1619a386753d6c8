// What a taxpayer owes at a date on notices and collection lists: the
// collections' balance rules without its reduction settings, computed in memory
// on the taxpayer's rows of SoldCalc ("Impozite"), Datorii ("Taxe") and Debit
// ("Debite").
#pragma once

#include "collect/balance.h"
#include "store/version.h"

#include <QDate>

#include <cstdint>

namespace dajdor::enforce {

struct DueTaxpayer {
  std::int64_t IDGOS = 0;
  bool naturalPerson = true;  // TIP "FIZICA"
  bool noPenalties = false;   // NOTAX "DA": no penalties on the tax groups
};

// Fills the computed columns of `rows` (read as they are stored) and their
// total, and returns the total. `zeroReduction`: no reduction is offered, as on
// notices.
std::int64_t ComputeDue(collect::Balance& rows, const DueTaxpayer& taxpayer, bool zeroReduction, const QDate& atDate,
                        int workYear = kWorkYear);

}  // namespace dajdor::enforce
