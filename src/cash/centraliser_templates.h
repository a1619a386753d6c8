// The three collection centralisers poured into the program's own templates,
// each written to the new workbook `path`. The embedded template is copied to a
// scratch file private to the run and removed when the writer ends, also when
// it fails, so two workstations never share or delete each other's copy. Each
// returns the number of rows written; a period without documents gives the
// headings and zero totals. sheet::Error when a workbook cannot be read or written.
#pragma once

#include "cash/centraliser_template_rows.h"
#include "cash/centraliser_workbooks.h"

#include <string>

namespace dajdor::cash {

// "CENTRALIZATOR DE INCASARI SI PLATI" (template "BordRCInc"): the block of three
// columns repeated once per group other than the main four.
int writeAccountNameCentraliser(const std::string& path, const CentraliserHeading& heading,
                                const AccountNameCentraliser& data);
// "CENTRALIZATOR TOTAL CONTURI" (template "ModConTot")
int writeAccountTotals(const std::string& path, const CentraliserHeading& heading, const QList<AccountTotals>& rows);
// "Borderou incasari ramasite" (template "ChitRam")
int writeArrearsCollected(const std::string& path, const CentraliserHeading& heading,
                          const QList<ArrearsReceipt>& rows);

}  // namespace dajdor::cash
