// "Lista amenzi / taxe": the debts of one group (a fine or a tax) with what was
// set and what is still due, fines paid within 48 hours marked.
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_selection.h"
#include "reports/listing_table.h"

#include <QStringList>

namespace dajdor::reports {

// Whether a justifying document says the fine was paid within 48 hours.
bool paidWithin48Hours(const QString& document);

// TSelGrupa's groups: the distinct groups of CODCL of type "T". Throws the engine's errors.
QStringList listedTaxGroups(engine::Database& db, const QString& dataDir);

// Rows for the template "Amenzi1", by village and role. Throws the engine's errors.
ListingTable finesAndTaxes(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
