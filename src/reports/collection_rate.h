// "Gradul de colectare impozite": per tax group and person type the year's
// assessment, the debit and deduction bordereaux and the reductions granted;
// the template "Grad" computes the assessment at today from them.
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_table.h"

namespace dajdor::reports {

// Throws the engine's errors.
ListingTable collectionRate(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
