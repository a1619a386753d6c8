// What a listing reads: the tables of the data directory, the settings, today.
#pragma once

#include "reports/listing_selection.h"
#include "store/version.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace engine {
class Database;
}
namespace dajdor {
class Interaction;
}
namespace dajdor::admin {
class Rates;
}

namespace dajdor::reports {

struct ListingContext {
  engine::Database& db;
  QString dataDir;
  const admin::Rates& rates;  // the town hall's name, the building rates
  QDate today;
  int workYear = kWorkYear;
};

// Where a listing that lays out its result itself writes.
struct ListingFiles {
  QString output;      // the result: a workbook, or a PDF when `pdf`
  QString scratchDir;  // private copies of templates, removed by the listing
  bool pdf = false;    // the printed form (listings marked printable)
};

// Such a listing: the number of rows (taxpayers, lines) written, or nothing
// after telling in Romanian what stopped it. Database and sheet errors may be
// thrown; the caller reports them with the listing's title.
using WriteListing = std::function<std::optional<int>(const ListingContext&, const ListingSelection&,
                                                      const ListingFiles&, Interaction&)>;

}  // namespace dajdor::reports
