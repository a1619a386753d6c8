// "Terenuri Intrari-Iesiri": the period's land sales and purchases entered as
// debits, in hectares under their category, built-up land ("Intrav") beside
// the rest ("Extrav.").
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_selection.h"
#include "reports/listing_table.h"

namespace dajdor::reports {

// The column 1 to 5 of a land item (arable, vineyards, pasture and hay,
// forest, orchards); 0 for an item the table leaves out.
int landCategoryColumn(const QString& item);

// Rows for the template "TE" (LOCALIT, ROL, DOCJUS, NR, DINDATA, I1, E1 ...
// I5, E5): a sale negative, a purchase positive. Throws the engine's errors.
ListingTable landMovements(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
