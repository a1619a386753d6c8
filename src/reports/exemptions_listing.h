// "Lista scutiri fara borderou": the taxpayers with an exemption mark, an "X"
// under each tax they are exempt from.
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_selection.h"
#include "reports/listing_table.h"

namespace dajdor::reports {

// Rows for the template "Scutiri", in the text order of the role. Throws the engine's errors.
ListingTable exemptions(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
