// "Lista Auto" (every vehicle of the details with its owner) and "Auto peste
// 12t pentru C.J." (per taxpayer the number of heavy vehicles and their tax).
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_selection.h"
#include "reports/listing_table.h"

namespace dajdor::reports {

inline const QString kVehicleTaxGroup = QStringLiteral("Impozit pe mijloace de transport");

// Rows for the template "ListaAuto", by person type and role (text order).
ListingTable vehicles(const ListingContext& context, const ListingSelection& selection);

// Rows for the template "Peste12": the debts of the vehicle group named
// "Vehicule ..." with an amount set this year, summed per taxpayer, by role.
ListingTable heavyVehicles(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
