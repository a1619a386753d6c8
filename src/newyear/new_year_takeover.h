// The new year's takeover of the previous year's installation (FacImport),
// all or nothing.
//
// Invariants:
// - The new year is built in a staging folder beside the data directory from
//   a copy of its files (store/staged_directory.h) and put in place in one
//   step only when every step succeeded. A failure or a kill before that
//   leaves the data directory as it was; a rerun starts clean.
// - The previous year's files are copied under its directory's read lock, in
//   one go (its program may be open on another workstation), and read only
//   from the copies; the old directory is written once: the closing mark
//   ADMINBLOCAT<year> = "DA" of section "SERVER" of its Dajdor.set, after the
//   new year is in place. A kill between the two leaves a note in the new
//   data directory ("AnNou.inchide", the old directory's path), and
//   FinishInterruptedTakeover writes the mark then.
// - Balances at 31 December follow the collections window's rules
//   (year_end_balance.h, carried_amounts.h), computed in memory from one
//   read of each table.
// - The identifiers of the debts of kind "M" are one block of "IDDAT",
//   reserved under the counter lock.
// - A purchase or sale that cannot be applied to a page is reported at the
//   end (page_movements.h); everything else is taken over.
//
// Order: settings, users, taxpayers, pages and models copied; purchases and
// sales applied; Pag8 set to the carried amounts and the debts of other
// groups added (unless both options are off: Pag8 then keeps the previous
// year's values); put in place; the previous year closed.
#pragma once

#include "newyear/page_movements.h"
#include "store/interaction.h"

#include <QList>
#include <QString>

namespace dajdor::newyear {

// The check boxes of "Initializare An Nou".
struct TakeoverOptions {
  bool arrears = true;  // "Preia lista de ramasite calculata la 1.ian.a.c."
  bool fees = true;     // "Preia taxele restante din anul trecut"
};

struct TakeoverResult {
  int taxpayers = 0;
  int carriedDebts = 0;                // rows of kind "M" added to Datorii
  QList<TakeoverProblem> problems;     // purchases and sales not applied
  QString closingProblem;              // the old year could not be marked closed ("" when it was)
  bool resumed = false;                // the new year was in place already: only the closing mark was left
};

inline const QString kClosingNote = QStringLiteral("AnNou.inchide");

// True when `dataDir` holds no taxpayer yet: a takeover may go there.
bool readyForTakeover(const QString& dataDir);

// Takes over `oldDir` (the data directory of year `workYear` - 1) into
// `dataDir`, which must exist and hold the tables of a first start. A
// takeover killed after the new year was put in place is finished instead
// (`resumed`). Throws StoreError or engine::Error, with `dataDir` and
// `oldDir` as they were, when a step fails.
TakeoverResult FacImport(const QString& oldDir, const QString& dataDir, int workYear, const TakeoverOptions& options,
                         Interaction& ui);

// Writes the closing mark a killed takeover left to do; "" when there was
// none to write or it is written now, otherwise the problem.
QString FinishInterruptedTakeover(const QString& dataDir);

}  // namespace dajdor::newyear
