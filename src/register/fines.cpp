/*
 * Reads, checks, adds, changes and deletes a person's fines and similar claims. These are Datorii
 * rows of kind kFineKind, found by IDGOS and IDDAT. checkFineEntry normalises and validates an
 * entry before addFine or modifyFine writes it. modifyFine and deleteFine refuse when receiptCut()
 * holds, reporting through Interaction. SUMA2 and RESTINI move together with SUMA and REST, so the
 * difference left by earlier changes survives every edit.
 */
#include "register/fines.h"

#include "admin/budget_codes.h"
#include "admin/storable_text.h"
#include "register/debt_transfer.h"
#include "store/identifier_counters.h"
#include "store/interaction.h"
#include "store/row_fields.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::reg {
namespace {

const QString kDeleteTitle = QStringLiteral("Stergere taxa / amenda");
// Both refusals below start with this text and append their own second line after "\r".
const QString kReceiptCut = QStringLiteral("Aveti taiata chitanta pe aceasta taxa/amenda!");

// Returns the distinct GRUPA values of CODCL under the given WHERE text, sorted by the query. The
// condition is pasted into the SQL as is, so callers build it with sql::quote.
QStringList groupsWhere(engine::Database& db, const QString& dataDir, const QString& condition) {
  const auto rows = sql::query(db, "SELECT DISTINCT GRUPA FROM " + sql::table(dataDir, tables::CODCL) +
                                       "\n" + condition + "\nORDER BY GRUPA");
  QStringList groups;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const QString group = rowText(*rows, r, "GRUPA");
    // Blank groups are dropped from the list.
    if (!group.isEmpty()) groups.append(group);
  }
  return groups;
}

}  // namespace

QStringList fineGroups(engine::Database& db, const QString& dataDir) {
  // Returns every group whose TIP differs from "I".
  return groupsWhere(db, dataDir, "WHERE TIP<>" + sql::quote("I"));
}

QStringList villageTaxes(engine::Database& db, const QString& dataDir) {
  // Returns only the groups whose TIP is "T".
  return groupsWhere(db, dataDir, "WHERE TIP=" + sql::quote("T"));
}

// Returns one person's fines ordered by date, then by IDDAT, so rows with equal dates keep a
// stable order. The selected columns fill Fine in the order listed.
QList<Fine> finesOf(engine::Database& db, const QString& dataDir, std::int64_t idgos) {
  const auto rows = sql::query(
      db, "SELECT IDDAT, DINDATA, GRUPA, DOCJUS, NR, SUMA, REST, REDUC, SUMA2, RESTINI\nFROM " +
              sql::table(dataDir, tables::Datorii) + "\nWHERE IDGOS=" + sql::number(idgos) + "\nAND TIP=" +
              sql::quote(kFineKind) + "\nORDER BY DINDATA, IDDAT");
  QList<Fine> fines;
  for (std::size_t r = 0; r < rows->rowCount(); ++r)
    fines.append({rowWhole(*rows, r, "IDDAT"), rowDate(*rows, r, "DINDATA"), rowText(*rows, r, "GRUPA"),
                  rowText(*rows, r, "DOCJUS"), rowWhole(*rows, r, "NR"), rowWhole(*rows, r, "SUMA"),
                  rowWhole(*rows, r, "REST"), rowWhole(*rows, r, "REDUC"), rowWhole(*rows, r, "SUMA2"),
                  rowWhole(*rows, r, "RESTINI")});
  return fines;
}

// Checks run in order and stop at the first problem, which is reported to ui before returning
// false. The entry is also normalised in place: its number is cut to a whole value and its
// explanation's spaces are cleaned, so the caller should save the entry it passed.
bool checkFineEntry(FineEntry& entry, Interaction& ui) {
  if (entry.group.trimmed().isEmpty()) {
    ui.problem(QStringLiteral("Lipseste denumirea creantei!"), FineField::Group);
    return false;
  }
  // An entry may carry a positive current amount or positive arrears, but not both.
  if (entry.amount > Currency() && entry.arrears > Currency()) {
    ui.problem(QStringLiteral("Nu puteti adauga si Curent si Restanta simultan!"), FineField::Reduction);
    return false;
  }
  entry.number = Currency::whole(entry.number.truncated());
  entry.explanation = CleanSpaces(entry.explanation);
  // The cleaned text must fit kExplanationWidth and be storable.
  if (const QString problem = admin::storableTextProblem(entry.explanation, kExplanationWidth); !problem.isEmpty()) {
    ui.problem(problem, FineField::Explanation);
    return false;
  }
  // At least one sum is required: a positive current amount, or arrears or a reduction that is not
  // zero. Negative arrears therefore pass.
  if (entry.amount > Currency() || entry.arrears != Currency() || entry.reduction != Currency()) return true;
  ui.message(QStringLiteral("Adaugare creanta"), QStringLiteral("Nu ati trecut nici o suma!"), Button::Ok,
             MessageKind::Error);
  return false;
}

std::int64_t fineReductionPercent(std::int64_t amount, std::int64_t arrears, std::int64_t reduction) {
  // Example: a reduction of 75 on 300 owed gives 25, and 100 on 300 gives 33 because integer
  // division truncates. 400 on 300 gives 133, clamped to 100. A negative reduction gives 0.
  const std::int64_t owed = amount + arrears;
  // Nothing owed, or a negative total, gives 0 and avoids dividing by zero.
  if (owed <= 0) return 0;
  return std::clamp<std::int64_t>(reduction * 100 / owed, 0, 100);
}

std::int64_t addFine(engine::Database& db, const QString& dataDir, SettingsFile& settings, const FineOwner& owner,
                     const FineEntry& entry, ReductionPercent percent) {
  // Currency values are truncated, not rounded, to whole lei.
  const std::int64_t amount = entry.amount.truncated(), arrears = entry.arrears.truncated(),
                     reduction = entry.reduction.truncated();
  const std::int64_t reductionPercent =
      percent == ReductionPercent::OfOwed ? fineReductionPercent(amount, arrears, reduction) : 0;
  // The identifier is reserved before the insert and returned to the caller.
  const std::int64_t iddat = IdentifierCounters(db, dataDir, settings).reserve("IDDAT");
  // DENUM repeats GRUPA, and the unit "buc", quantity 1 and SCUTIT 0 are fixed. SUMA2 and RESTINI
  // start equal to SUMA and REST, so nothing counts as changed yet.
  sql::execute(db, "INSERT INTO " + sql::table(dataDir, tables::Datorii) +
                       "\n(IDDAT, DINDATA, SATUL, ROL, IDGOS, GRUPA, DENUM, DOCJUS, NR, SUMA, REST,\n"
                       "REDUC, UM, CANT, REDUCP, SCUTIT, TIP, SUMA2, RESTINI )\nVALUES (" +
                       QStringList{sql::number(iddat), sql::date(entry.day), sql::quote(owner.village),
                                   sql::quote(owner.role), sql::number(owner.idgos), sql::quote(entry.group),
                                   sql::quote(entry.group), sql::quote(entry.explanation),
                                   sql::number(entry.number.truncated()), sql::number(amount), sql::number(arrears),
                                   sql::number(reduction), sql::quote("buc"), "1", sql::number(reductionPercent), "0",
                                   sql::quote(kFineKind), sql::number(amount), sql::number(arrears)}
                           .join(", ") +
                       ")");
  return iddat;
}

bool modifyFine(engine::Database& db, const QString& dataDir, const Fine& before, const FineEntry& entry,
                Interaction& ui) {
  // Once receiptCut() holds, only the group is locked; the other fields can still change.
  if (before.receiptCut() && entry.group != before.group) {
    ui.message(QStringLiteral("Modificare taxa"), kReceiptCut + "\rNu puteti sa-i modificati Grupa!", Button::Ok,
               MessageKind::Error);
    return false;
  }
  const std::int64_t amount = entry.amount.truncated(), arrears = entry.arrears.truncated();
  // SUMA2 and RESTINI move by the same step as SUMA and REST, which keeps their difference.
  // Example: a SUMA of 80 with a SUMA2 of 100, edited to 120, gives a SUMA2 of 140. The update
  // matches on IDDAT alone.
  sql::execute(db, "UPDATE " + sql::table(dataDir, tables::Datorii) + "\nSET DINDATA=" + sql::date(entry.day) +
                       ",\nGRUPA=" + sql::quote(entry.group) + ",\nDENUM=" + sql::quote(entry.group) +
                       ",\nDOCJUS=" + sql::quote(entry.explanation) +
                       ",\nNR=" + sql::number(entry.number.truncated()) + ",\nSUMA=" + sql::number(amount) +
                       ",\nREST=" + sql::number(arrears) + ",\nREDUC=" + sql::number(entry.reduction.truncated()) +
                       ",\nSUMA2=SUMA2+" + sql::number(amount - before.amount) +
                       ",\nRESTINI=RESTINI+" + sql::number(arrears - before.arrears) +
                       "\nWHERE IDDAT=" + sql::number(before.iddat));
  return true;
}

// Reports on the grid that no row was chosen to modify or to delete, and returns chosen unchanged.
bool yearRowChosen(bool chosen, bool toChange, const QString& grid, Interaction& ui) {
  if (!chosen) ui.problem(toChange ? QStringLiteral("Nu aveti ce modifica!") : QStringLiteral("Nu aveti ce sterge!"), grid);
  return chosen;
}

bool deleteFine(engine::Database& db, const QString& dataDir, std::int64_t idgos, const std::optional<Fine>& row,
                Interaction& ui) {
  if (!yearRowChosen(row.has_value(), false, FineField::Grid, ui)) return false;
  // row is known to hold a value here, because the check above returned otherwise.
  if (row->receiptCut()) {
    ui.message(kDeleteTitle, kReceiptCut + "\rNu puteti s-o stergeti!", Button::Ok, MessageKind::Error);
    return false;
  }
  if (!ui.confirm(kDeleteTitle, QStringLiteral("Sunteti sigur ca vreti sa stergeti taxa/amenda?"))) return false;
  // The WHERE clause also requires IDGOS, so only this person's row can be removed.
  sql::execute(db, "DELETE FROM " + sql::table(dataDir, tables::Datorii) + "\nWHERE IDGOS=" + sql::number(idgos) +
                       "\nAND IDDAT=" + sql::number(row->iddat));
  return true;
}

// Turns a fine back into an editable entry, with its whole amounts as Currency, in the same field
// order as FineEntry.
FineEntry entryOf(const Fine& fine) {
  return {fine.day, fine.group, fine.explanation, Currency::whole(fine.number), Currency::whole(fine.amount),
          Currency::whole(fine.arrears), Currency::whole(fine.reduction)};
}

}  // namespace dajdor::reg
