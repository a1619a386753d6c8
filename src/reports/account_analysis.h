// "Situatie analitica conturi pe ROL": per taxpayer and tax group the arrears
// of 1 January with their penalties, the year's debts, the collections and the
// balance as it stands.
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_selection.h"
#include "reports/listing_table.h"

namespace dajdor::reports {

// Rows for the template "SAnalitica" (ROL, NUMEP, CNP, SAT, ADRESA, GRUPA,
// RESTS, RESTPENS, CURENTS, INCASS, SOLDS), by village, name, role and group.
// Throws the engine's errors.
ListingTable accountAnalysis(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
