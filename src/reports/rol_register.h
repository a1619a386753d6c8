// "Registrul de ROL": the ledger pages of the taxpayers chosen in TFAlegeROL,
// in the order of village and numeric role, exported into one new workbook or
// printed (a PDF from the command line, the printer from the menu).
#pragma once

#include "reports/ledger_page.h"
#include "reports/listing_context.h"

#include <QList>

#include <functional>
#include <optional>

namespace dajdor::reports {

inline const QString kRolSelectionTitle = QStringLiteral("Selectare ROL-uri");

// The taxpayers of the selection by village and numeric role (IDGOS).
// Throws the engine's errors.
QList<std::int64_t> selectedTaxpayers(const ListingContext& context, const ListingSelection& selection);

// Hands over the ledger of each taxpayer in turn, under the progress window;
// the tables are read once for all. Throws the engine's errors.
void forEachLedger(const ListingContext& context, const ListingSelection& selection, const QList<std::int64_t>& ids,
                   Interaction& interaction, const std::function<void(const LedgerPage&)>& take);

// The catalogue's writer: the workbook, or the printed ledgers as a PDF.
std::optional<int> rolRegister(const ListingContext& context, const ListingSelection& selection,
                               const ListingFiles& files, Interaction& interaction);

}  // namespace dajdor::reports
