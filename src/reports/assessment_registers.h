// The five assessment registers ("Registrul Matricol"): one row per taxpayer
// of the dialog's village, type and role range, in the order of village and
// numeric role. The dialog's box ("Inclusiv gospodariile fara patrimoniu")
// keeps the taxpayers without that property. Each throws the engine's errors.
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_selection.h"
#include "reports/listing_table.h"

namespace dajdor::reports {

// "#LOC": the chosen village, or the town hall's locality for every village.
QString registerLocality(const ListingContext& context, const ListingSelection& selection);

// "Terenuri" (RMTeren): the land of the year's assessment by category, in m²
// for courtyards and hectares otherwise, with the two land taxes.
ListingTable landRegister(const ListingContext& context, const ListingSelection& selection);
// "Locuinte - Anexe" (RMCladiri): dwellings and annexes by material, their
// summed areas and latest year, and the building tax.
ListingTable buildingsRegister(const ListingContext& context, const ListingSelection& selection);
// "Mijloace de transport" (RMAuto): the vehicle lines of the assessment.
ListingTable vehiclesRegister(const ListingContext& context, const ListingSelection& selection);
// "Cumulat" (MatricTot): buildings, land and vehicles on one line.
ListingTable cumulatedRegister(const ListingContext& context, const ListingSelection& selection);
// "PSI / Paza" (PazaPSI): the year's charges and the arrears of both.
ListingTable psiGuardRegister(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
