// The arrears and credits carried into the year, per taxpayer and tax group:
// "Lista cu Ramasite", "Lista cu Plusuri" and the arrears grouped by address,
// computed as rows first, then written cell by cell into the template
// "ModelRam" (its group columns found by name, missing ones inserted).
#pragma once

#include "reports/listing_context.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace dajdor::reports {

enum class ArrearsKind { Arrears, Credits };

struct ArrearsAmounts {
  std::int64_t value = 0;      // the arrears, or the credit as a positive amount
  std::int64_t penalties = 0;  // arrears list only
};

struct ArrearsRow {
  QString role, name, personLetter, address, code;  // personLetter: "J" or "F"
  QList<QPair<QString, ArrearsAmounts>> groups;     // in the order first met
};

struct ArrearsRows {
  qsizetype selected = 0;  // the taxpayers of the selection, listed or not
  QList<ArrearsRow> rows;  // by village and role
  // Every group with an amount, in the order met walking the taxpayers from the
  // last to the first (the order the sheet's missing columns are inserted in).
  QStringList groupsMet;
};

// The listed taxpayers of the selection and their amounts. `excludeEmpty`
// leaves out those with nothing of the kind. Throws the engine's errors.
ArrearsRows arrearsRows(const ListingContext& context, const ListingSelection& selection, ArrearsKind kind,
                        bool excludeEmpty);

// The catalogue's writers: "Lista cu Ramasite" (the check box excludes the
// taxpayers without arrears), "Lista cu Plusuri" (the same for credits) and
// "Lista cu Ramasite - Adresa" (always excluding, grouped by address).
std::optional<int> arrearsList(const ListingContext& context, const ListingSelection& selection,
                               const ListingFiles& files, Interaction& interaction);
std::optional<int> creditsList(const ListingContext& context, const ListingSelection& selection,
                               const ListingFiles& files, Interaction& interaction);
std::optional<int> arrearsByAddress(const ListingContext& context, const ListingSelection& selection,
                                    const ListingFiles& files, Interaction& interaction);

}  // namespace dajdor::reports
