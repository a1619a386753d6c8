// "Lista de incasat" > "Detaliata": what each taxpayer has to pay at the
// calculation date, a column group per tax group (arrears, current and, for the
// four main taxes, penalties), in a new workbook. As many groups as the data
// holds; the row totals are kept with the rows.
#pragma once

#include "reports/collection_dues.h"
#include "reports/listing_context.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dajdor::reports {

struct DueAmounts {
  std::int64_t arrears = 0, current = 0, penalties = 0;
  std::int64_t sum() const { return arrears + current + penalties; }
  DueAmounts& operator+=(const DueAmounts& other);
};

struct CollectionGroup {
  QString name;
  bool withPenalties = false;  // the main taxes at the head take a penalties column
  DueAmounts total;
};

struct CollectionRow {
  QString role, name, code;
  QList<DueAmounts> groups;  // by the index of CollectionList::groups; shorter when later groups are not his
  std::int64_t total = 0;
};

struct CollectionList {
  QList<CollectionGroup> groups;  // the four main taxes, then the others as met
  QList<CollectionRow> rows;
  qsizetype selected = 0;  // the taxpayers of the selection, written or not
  std::int64_t total() const;
};

// The list's rows at `selection.date`: a taxpayer who owes nothing is left out
// unless `withNoDebts`; credits count only `withCredits`. Throws the engine's errors.
CollectionList collectionList(const ListingContext& context, const ListingSelection& selection);

// The catalogue's writer: the new workbook, or "Nu exista nici un ROL in ..."
// when the selection is empty.
std::optional<int> collectionListDetailed(const ListingContext& context, const ListingSelection& selection,
                                          const ListingFiles& files, Interaction& interaction);

}  // namespace dajdor::reports
