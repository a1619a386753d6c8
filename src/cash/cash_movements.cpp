/*
 * Checks and stores the register movements entered by hand. checkMovement normalises a movement
 * and reports its first problem. CashMovements writes each change to RegCasa with one SQL
 * statement. Only after that statement succeeds does it mirror the change in CashRegister's
 * in-memory rows, so a failed statement leaves both unchanged and is shown through report. mayEdit
 * gates the change and delete buttons by user level and by the kind of row.
 */
#include "cash/cash_movements.h"

#include "admin/storable_text.h"
#include "store/cp1250.h"
#include "store/identifier_counters.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "store/table_names.h"

namespace dajdor::cash {
namespace {

const QString kRegisterTitle = QStringLiteral("Registru de Casa");

// The day, document and amount of a checked movement on its row.
void apply(const Movement& m, CashRow& row) {
  // Exactly one of PLATIT and INCASAT carries the amount; for example, a payment of 150 gives
  // PLATIT 150 and INCASAT 0.
  row.DATAI = m.day;
  row.DOCJUS = m.document;
  row.PLATIT = m.payment ? m.amount : 0;
  row.INCASAT = m.payment ? 0 : m.amount;
}

}  // namespace

bool checkMovement(Movement& movement, Interaction& interaction) {
  // Blanks are cleaned before the emptiness test, so a document of spaces only counts as missing.
  movement.document = CleanSpaces(movement.document);
  if (movement.document.isEmpty()) {
    interaction.problem("Lipseste Documentul justificativ!", kDocumentField);
    return false;
  }
  const QString unstorable = admin::storableTextProblem(movement.document, kDocumentLength);
  if (!unstorable.isEmpty()) {
    interaction.problem(unstorable, kDocumentField);
    return false;
  }
  // As the table will give it back (comma-below letters in their cedilla form).
  QByteArray stored;
  QString bad;
  cp1250::encode(movement.document, stored, bad);
  movement.document = cp1250::decode(stored);
  // The checks run in a fixed order (document, then amount, then day), and only the first failing
  // one is reported.
  if (movement.amount <= 0) {
    interaction.problem("Lipseste Suma!", kAmountField);
    return false;
  }
  // 999999 passes; 1000000 is refused.
  if (movement.amount > kLargestAmount) {
    interaction.problem("Suma are cel mult 6 cifre!", kAmountField);
    return false;
  }
  if (!movement.day.isValid()) {
    interaction.problem("Data nu este corecta!", kDayField);
    return false;
  }
  return true;
}

Movement movementOf(const CashRow& row, const QDate& day) {
  // A row with INCASAT above 0 becomes a receipt; any other row, including one with both amounts
  // at 0, becomes a payment of PLATIT.
  const bool received = row.INCASAT > 0;
  return {day, row.DOCJUS, !received, received ? row.INCASAT : row.PLATIT};
}

bool mayEdit(Edit edit, const CurrentUser& user, const CashRow* selected, Interaction& interaction) {
  const bool change = edit == Edit::Change;
  const QString button = change ? kChangeButton : kDeleteButton;
  // Cashiers and higher levels are refused before the selection is even looked at.
  if (user.level >= UserLevel::Cashier) {
    interaction.problem("Nu aveti ce cauta aici!", button);
    return false;
  }
  if (!selected) {
    interaction.problem(change ? "Nu aveti ce modifica!" : "Nu aveti ce sterge!", button);
    return false;
  }
  if (selected->isSummary()) {
    interaction.problem(change ? "Nu puteti modifica decat operatiunile introduse manual!"
                               : "Nu puteti sterge linia selectata!",
                        button);
    return false;
  }
  return true;
}

void CashMovements::report(const std::exception& e) { interaction_.error(kRegisterTitle, sql::message(e)); }

std::int64_t CashMovements::add(Movement movement, const QString& userName) {
  if (!checkMovement(movement, interaction_)) return 0;
  try {
    CashRow row;
    // The id is reserved from the counters before the INSERT.
    row.IDRC = IdentifierCounters(register_.database(), register_.dataDir(), counters_).reserve("IDRC");
    apply(movement, row);
    row.INCANUME = userName.trimmed();
    sql::execute(register_.database(),
                 "INSERT INTO " + sql::table(register_.dataDir(), tables::RegCasa) +
                     " (IDRC, DATAI, DOCJUS, PLATIT, INCASAT, INCANUME) VALUES (" + sql::number(row.IDRC) + ", " +
                     sql::date(row.DATAI) + ", " + sql::quote(row.DOCJUS) + ", " + sql::number(row.PLATIT) + ", " +
                     sql::number(row.INCASAT) + ", " + sql::quote(row.INCANUME) + ")");
    // The in-memory row is added only after the INSERT succeeds; insertRow re-sorts the list.
    register_.insertRow(row);
    return row.IDRC;
  } catch (const std::exception& e) {
    report(e);
    return 0;
  }
}

bool CashMovements::change(std::int64_t idrc, Movement movement) {
  const CashRow* old = register_.findRow(idrc);
  // findRow skips summary rows, so a summary id gives false before any check is reported.
  if (!old || !checkMovement(movement, interaction_)) return false;
  // The copy keeps the row's IDRC and INCANUME; apply overwrites only the day, document and
  // amounts.
  CashRow row = *old;
  apply(movement, row);
  try {
    sql::execute(register_.database(), "UPDATE " + sql::table(register_.dataDir(), tables::RegCasa) +
                                           " SET DATAI=" + sql::date(row.DATAI) + ", DOCJUS=" + sql::quote(row.DOCJUS) +
                                           ", PLATIT=" + sql::number(row.PLATIT) +
                                           ", INCASAT=" + sql::number(row.INCASAT) + " WHERE IDRC=" + sql::number(idrc));
  } catch (const std::exception& e) {
    report(e);
    return false;
  }
  // replaceRow removes the row and inserts it again, so a changed day moves it into its sorted
  // place.
  register_.replaceRow(row);
  return true;
}

bool CashMovements::remove(const CashRow& row) {
  // Summary rows are refused silently, without asking.
  if (row.isSummary()) return false;
  if (!interaction_.confirm("Stergere Operatiune", "Stergem operatiunea " + row.DOCJUS + " ?")) return false;
  // The id is kept in a local so it stays valid even if row refers into the register's own list,
  // which removeRow changes.
  const std::int64_t idrc = row.IDRC;
  try {
    sql::execute(register_.database(),
                 "DELETE FROM " + sql::table(register_.dataDir(), tables::RegCasa) + " WHERE IDRC=" + sql::number(idrc));
  } catch (const std::exception& e) {
    report(e);
    return false;
  }
  register_.removeRow(idrc);
  return true;
}

}  // namespace dajdor::cash
