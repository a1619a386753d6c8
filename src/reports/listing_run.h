// One listing from its selection to the saved workbook: the rows computed as
// data, the template's scratch copy filled and saved, the copy deleted. The
// town hall's tables are only read.
#pragma once

#include "reports/listing_catalogue.h"

#include <optional>

namespace dajdor {
class Interaction;
}

namespace dajdor::reports {

// Writes the listing to `output`. The number of data rows, or nothing after
// telling in Romanian what failed (an empty selection of a listing with a
// dialog, a table that cannot be read, a file that cannot be written).
// `scratchDir` holds the template's copy while the workbook is filled.
std::optional<int> produceListing(const Listing& listing, const ListingContext& context,
                                  const ListingSelection& selection, const QString& scratchDir, const QString& output,
                                  Interaction& interaction);

}  // namespace dajdor::reports
