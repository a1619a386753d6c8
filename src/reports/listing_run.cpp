#include "reports/listing_run.h"

#include "store/files.h"
#include "store/models.h"
#include "store/sql_helpers.h"
#include "store/template_export.h"

#include <QFile>

namespace dajdor::reports {
namespace {

// The template's scratch copy, gone with the listing whatever happens.
class ScratchTemplate {
 public:
  ScratchTemplate(const QString& dir, const Listing& listing)
      : path_(TempFileName(dir, listing.scratch, QStringLiteral(".xlsx"))) {
    if (!path_.isEmpty() && !ExtractModel(listing.resource, path_)) path_.clear();
  }
  ~ScratchTemplate() {
    if (!path_.isEmpty()) QFile::remove(path_);
  }
  ScratchTemplate(const ScratchTemplate&) = delete;
  ScratchTemplate& operator=(const ScratchTemplate&) = delete;

  const QString& path() const { return path_; }

 private:
  QString path_;
};

std::optional<ListingTable> computeRows(const Listing& listing, const ListingContext& context,
                                        const ListingSelection& selection, Interaction& interaction) {
  interaction.progressStart(QStringLiteral("Calculez ..."), 0);
  try {
    ListingTable table = listing.rows(context, selection);
    interaction.progressEnd();
    return table;
  } catch (const std::exception& e) {
    interaction.progressEnd();
    interaction.error(listing.title, "Lista nu a putut fi calculata din tabelele directorului " + context.dataDir +
                                         ":\r" + sql::message(e));
    return std::nullopt;
  }
}

}  // namespace

std::optional<int> produceListing(const Listing& listing, const ListingContext& context,
                                  const ListingSelection& selection, const QString& scratchDir, const QString& output,
                                  Interaction& interaction) {
  std::optional<ListingTable> table = computeRows(listing, context, selection, interaction);
  if (!table) return std::nullopt;
  if (listing.dialog != SelectionDialog::None && table->rowCount() == 0) {
    interaction.error(listing.title, kEmptySelection);
    return std::nullopt;
  }
  const ScratchTemplate copy(scratchDir, listing);
  TemplateExport xls(interaction);
  if (copy.path().isEmpty() || !xls.OpenTemplate(copy.path())) {
    interaction.error(listing.title, "Modelul " + listing.resource + " nu a putut fi scris in directorul " + scratchDir +
                                         "; lista nu a fost facuta.");
    return std::nullopt;
  }
  for (const ListingMarker& m : table->markers) {
    if (m.number) xls.SetMarkerNumber(m.marker, *m.number);
    else xls.SetMarker(m.marker, m.text);
  }
  const int rowCount = table->rowCount();
  ListingRecords records(*table);
  xls.FillRows(records);
  if (!xls.saveAs(output)) return std::nullopt;
  return rowCount;
}

}  // namespace dajdor::reports
