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
};

struct Listing {
  QString name;       // the command line's name: "fines-taxes"
  QStringList menu;   // the path under "Liste si Formulare"
  SelectionDialog dialog = SelectionDialog::None;
  QString title;      // the dialog's heading and the title of its messages
  QString resource;   // the embedded template ":/models/<resource>"
  QString scratch;    // the prefix of the template's scratch copy
  std::function<ListingTable(const ListingContext&, const ListingSelection&)> rows;
  QString heading = {};       // TFAlegeROL's heading, when it is not the title
  QString checkCaption = {};  // TFAlegeROL's check box
};

const QList<Listing>& listingCatalogue();
// nullptr for a name the catalogue does not have.
const Listing* findListing(const QString& name);
QStringList listingNames();

}  // namespace dajdor::reports
