// "Borderouri Debite": the debit and deduction bordereaux of the year, each a
// workbook computed in memory from Datorii (kind "M") and Debit; the tables are
// only read.
#pragma once

#include "reports/listing_context.h"

namespace dajdor::reports {

// "Lista borderouri": one bordereau (type, number, period of TBordSelect), a
// line per taxpayer and a column per group, the amounts positive.
std::optional<int> bordereauList(const ListingContext& context, const ListingSelection& selection,
                                 const ListingFiles& files, Interaction& interaction);

// "Centralizator": the debits of a period, a line per bordereau number and
// day, a column per group; deductions of Debit lower their group.
std::optional<int> bordereauCentraliser(const ListingContext& context, const ListingSelection& selection,
                                        const ListingFiles& files, Interaction& interaction);

inline const QString kCumulatedBordereauxTitle = QStringLiteral("Borderouri cumulate");
inline const QString kCumulatedBordereauxModel = QStringLiteral("BDBS");

// "Borderouri cumulate": every movement of a period, a line per bordereau,
// day and taxpayer, a pair of columns (debited, deducted) per group, in the
// template kept in the data directory.
std::optional<int> cumulatedBordereaux(const ListingContext& context, const ListingSelection& selection,
                                       const ListingFiles& files, Interaction& interaction);

}  // namespace dajdor::reports
