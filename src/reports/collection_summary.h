// "Lista de incasat" > "Rezumat": the detailed list's amounts summed per tax
// group and person type at the dialog's calculation date (template "CenRes",
// kept in the data directory).
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_table.h"

namespace dajdor::reports {

// Throws the engine's errors.
ListingTable collectionSummary(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
