// One listing from its selection to the saved result: the rows computed as
// data, the template's scratch copy filled and saved, the copy deleted; or the
// listing's own writer for those laying out their result. The town hall's
// tables are only read.
#pragma once

#include "reports/listing_catalogue.h"

#include <optional>

namespace dajdor {
class Interaction;
}

namespace dajdor::reports {

// Writes the listing to `files.output`. The number of data rows, or nothing
// after telling in Romanian what failed (an empty selection of a listing with a
// dialog, a table that cannot be read, a file that cannot be written).
// `files.scratchDir` holds template copies while the workbook is filled.
std::optional<int> produceListing(const Listing& listing, const ListingContext& context,
                                  const ListingSelection& selection, const ListingFiles& files,
                                  Interaction& interaction);

// A template the town hall may edit, kept in the data directory as
// "<resource>.xlsx" (found whatever the case of its name) and written from the
// embedded model only when missing. "" after telling why when it cannot be.
QString keptTemplate(const QString& dataDir, const QString& resource, const QString& title, Interaction& interaction);

// The embedded template's private copy in a scratch folder, removed with the
// object whatever happens. path() is "" when it could not be written.
class ScratchTemplate {
 public:
  ScratchTemplate(const QString& dir, const QString& resource, const QString& prefix);
  ~ScratchTemplate();
  ScratchTemplate(const ScratchTemplate&) = delete;
  ScratchTemplate& operator=(const ScratchTemplate&) = delete;

  const QString& path() const { return path_; }

 private:
  QString path_;
};

}  // namespace dajdor::reports
