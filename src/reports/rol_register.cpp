/*
 * Writes the ROL ledger pages of the selected taxpayers to a PDF or a workbook. selectedTaxpayers
 * gives the ids in register order. forEachLedger reads every ledger source in one call, then
 * builds one page per id, hands it to a callback and advances the progress. rolRegister reports an
 * empty selection or an unwritable PDF, and returns how many taxpayers it wrote.
 */
#include "reports/rol_register.h"

#include "report/pdf_export.h"
#include "reports/ledger_report.h"
#include "reports/ledger_workbook.h"
#include "reports/listed_taxpayers.h"
#include "store/interaction.h"

namespace dajdor::reports {

QList<std::int64_t> selectedTaxpayers(const ListingContext& context, const ListingSelection& selection) {
  return selectedInRegisterOrder(readListedTaxpayers(context.db, context.dataDir), selection);
}

void forEachLedger(const ListingContext& context, const ListingSelection& selection, const QList<std::int64_t>& ids,
                   Interaction& interaction, const std::function<void(const LedgerPage&)>& take) {
  // An empty village string is passed when any village is allowed.
  const QString village = selection.anyVillage() ? QString() : selection.village;
  const QHash<std::int64_t, LedgerSources> sources = readLedgerSources(context.db, context.dataDir, ids, village);
  ProgressScope progress(interaction, QStringLiteral("Listare ROL-uri..."), static_cast<int>(ids.size()));
  for (const std::int64_t id : ids) {
    // An id missing from the sources gets a page built from default-constructed sources.
    take(ledgerPage(sources.value(id), context.workYear, context.today));
    progress.step();
  }
}

std::optional<int> rolRegister(const ListingContext& context, const ListingSelection& selection,
                               const ListingFiles& files, Interaction& interaction) {
  const QList<std::int64_t> ids = selectedTaxpayers(context, selection);
  if (ids.isEmpty()) {
    interaction.error(kRolSelectionTitle, kEmptySelection);
    return std::nullopt;
  }
  if (files.pdf) {
    report::PdfStream pdf(files.output, QStringLiteral("Registrul de ROL"));
    forEachLedger(context, selection, ids, interaction,
                  [&](const LedgerPage& page) { pdf.append(layOutLedgers({page})); });
    if (!pdf.finish()) {
      interaction.error(QStringLiteral("Registrul de ROL"), "Fisierul " + files.output + " nu poate fi scris.");
      return std::nullopt;
    }
  } else {
    LedgerWorkbook workbook(files.output);
    forEachLedger(context, selection, ids, interaction, [&](const LedgerPage& page) { workbook.add(page); });
    workbook.save();
  }
  // The count is the number of selected taxpayers, in either format.
  return static_cast<int>(ids.size());
}

}  // namespace dajdor::reports
