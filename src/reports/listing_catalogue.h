// The listings of "Liste si Formulare", each once: the menu, the command line
// and the tests all read this table.
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_selection.h"
#include "reports/listing_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace dajdor::reports {

enum class SelectionDialog {
  None,    // the listing runs at once
  Group,   // TSelGrupa: a tax group, only with a balance, person type
  Roles,   // TFAlegeROL: village, role range, person type, check box, date
  Period,  // TFAlegePerioada: two dates
  CollectionList,  // TAddListDeInc: village, person type, date, credits, taxpayers without debts
  Bordereau,       // TBordSelect: a debit or deduction bordereau and a period
};

struct Listing {
  QString name;       // the command line's name: "fines-taxes"
  QStringList menu;   // the path under "Liste si Formulare"
  SelectionDialog dialog = SelectionDialog::None;
  QString title;      // the dialog's heading and the title of its messages
  QString resource = {};  // the embedded template ":/models/<resource>"
  QString scratch = {};   // the prefix of the template's scratch copy
  std::function<ListingTable(const ListingContext&, const ListingSelection&)> rows = {};
  QString heading = {};       // TFAlegeROL's heading, when it is not the title
  QString checkCaption = {};  // TFAlegeROL's check box
  // Set for a listing that lays out its result itself (a new workbook, a
  // template worked cell by cell, a printed report); `rows` is unused then.
  WriteListing write = {};
  bool showCheck = true;           // TFAlegeROL shows its check box
  bool printable = false;          // `write` also prints to a PDF (ListingFiles::pdf)
  bool templateInDataDir = false;  // the template is kept in the data directory (keptTemplate)
};

const QList<Listing>& listingCatalogue();
// nullptr for a name the catalogue does not have.
const Listing* findListing(const QString& name);
QStringList listingNames();

}  // namespace dajdor::reports
