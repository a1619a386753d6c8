/*
 * Runs one catalogue listing. produceListing first rejects a PDF request for a listing not marked
 * printable. It then either calls the listing's own writer, turning an exception into a message
 * and removing the partial output, or calls fillTemplate. fillTemplate computes the rows under a
 * progress indicator, refuses an empty result when the listing has a dialog, finds the template,
 * writes the markers, streams the records and saves. ScratchTemplate owns the template copy and
 * deletes it when it leaves scope, which is after the save.
 */
#include "reports/listing_run.h"

#include "store/files.h"
#include "store/models.h"
#include "store/sql_helpers.h"
#include "store/template_export.h"

#include <QFile>

namespace dajdor::reports {
namespace {

// A fixed prefix naming the data directory, a carriage return, then the engine's own text for the
// exception.
QString computeFailure(const ListingContext& context, const std::exception& e) {
  return "Lista nu a putut fi calculata din tabelele directorului " + context.dataDir + ":\r" + sql::message(e);
}

// The failure text is taken inside the catch, while the exception still exists. The progress scope
// closes with its block before the error is shown, so the indicator is gone when the message
// appears.
std::optional<ListingTable> computeRows(const Listing& listing, const ListingContext& context,
                                        const ListingSelection& selection, Interaction& interaction) {
  QString failure;
  {
    ProgressScope progress(interaction, QStringLiteral("Calculez ..."), 0);
    try {
      return listing.rows(context, selection);
    } catch (const std::exception& e) {
      failure = computeFailure(context, e);
    }
  }
  interaction.error(listing.title, failure);
  return std::nullopt;
}

std::optional<int> fillTemplate(const Listing& listing, const ListingContext& context,
                                const ListingSelection& selection, const ListingFiles& files,
                                Interaction& interaction) {
  std::optional<ListingTable> table = computeRows(listing, context, selection, interaction);
  if (!table) return std::nullopt;
  // A listing without a dialog may legitimately produce zero rows and still save a workbook.
  // rowCount uses counted when a listing sets it.
  if (listing.dialog != SelectionDialog::None && table->rowCount() == 0) {
    interaction.error(listing.title, kEmptySelection);
    return std::nullopt;
  }
  // Declared at function scope so the scratch file outlives saveAs and is removed on every return
  // below.
  std::optional<ScratchTemplate> copy;
  QString path;
  if (listing.templateInDataDir) {
    path = keptTemplate(context.dataDir, listing.resource, listing.title, interaction);
    // keptTemplate has already shown its message.
    if (path.isEmpty()) return std::nullopt;
  } else {
    // path() is "" when the model could not be extracted, and the check below catches that case.
    path = copy.emplace(files.scratchDir, listing.resource, listing.scratch).path();
  }
  TemplateExport xls(interaction);
  if (path.isEmpty() || !xls.OpenTemplate(path)) {
    interaction.error(listing.title, "Modelul " + listing.resource + " nu a putut fi scris in directorul " +
                                         files.scratchDir + "; lista nu a fost facuta.");
    return std::nullopt;
  }
  // A marker carrying a number is written as a number, otherwise as its text.
  for (const ListingMarker& m : table->markers) {
    if (m.number) xls.SetMarkerNumber(m.marker, *m.number);
    else xls.SetMarker(m.marker, m.text);
  }
  const int rowCount = table->rowCount();
  // ListingRecords empties each row vector once it has been passed but keeps the vector count, so
  // rowCount is unaffected.
  ListingRecords records(*table);
  xls.FillRows(records);
  // No message is shown here when the save fails.
  if (!xls.saveAs(files.output)) return std::nullopt;
  return rowCount;
}

}  // namespace

ScratchTemplate::ScratchTemplate(const QString& dir, const QString& resource, const QString& prefix)
    : path_(TempFileName(dir, prefix, QStringLiteral(".xlsx"))) {
  // When extraction fails the path is cleared, so callers see "" and the destructor attempts no
  // removal.
  if (!path_.isEmpty() && !ExtractModel(resource, path_)) path_.clear();
}

ScratchTemplate::~ScratchTemplate() {
  // The result of the removal is ignored.
  if (!path_.isEmpty()) QFile::remove(path_);
}

QString keptTemplate(const QString& dataDir, const QString& resource, const QString& title, Interaction& interaction) {
  const QString name = resource + QStringLiteral(".xlsx");
  const QString path = fileInDir(dataDir, name);
  // An existing file is used as it stands, so the town hall's edits are kept. The embedded model
  // is written only when the file is missing.
  if (QFile::exists(path) || ExtractModel(resource, path)) return path;
  interaction.error(title, "Modelul " + name + " nu a putut fi scris in directorul " + dataDir +
                               "; lista nu a fost facuta.");
  return {};
}

std::optional<int> produceListing(const Listing& listing, const ListingContext& context,
                                  const ListingSelection& selection, const ListingFiles& files,
                                  Interaction& interaction) {
  // Checked before anything runs, so no file is touched for a listing that cannot be printed.
  if (files.pdf && !listing.printable) {
    interaction.error(listing.title, "Lista " + listing.name + " se scrie doar intr-un registru de calcul.");
    return std::nullopt;
  }
  if (!listing.write) return fillTemplate(listing, context, selection, files, interaction);
  try {
    return listing.write(context, selection, files, interaction);
  } catch (const std::exception& e) {
    QFile::remove(files.output);  // a half-written result is no result
    interaction.error(listing.title, computeFailure(context, e));
    return std::nullopt;
  }
}

}  // namespace dajdor::reports
