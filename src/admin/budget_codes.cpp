/*
 * Reads, checks, adds, changes and deletes the tax groups of CODCL.dbf, each with the budget
 * account natural persons pay into and the one legal persons pay into. Every statement is SQL text
 * aimed at the table in the database's own directory, with values passed through sql::quote or
 * sql::number. addBudgetCode and modifyBudgetCode write what they are given without checks, and
 * all the rules sit in checkBudgetCode. A changed account is also written onto the group's
 * receipts in Chitante, in one transaction with the group's own row.
 */
#include "admin/budget_codes.h"

#include "admin/storable_text.h"
#include "store/engine/database.h"
#include "store/identifier_counters.h"
#include "store/interaction.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "store/table_names.h"

namespace dajdor::admin {
namespace {

// Table reference for a file in the database's own directory, as sql::table builds it.
QString tableOf(const engine::Database& database, const QString& file) {
  return sql::table(QString::fromStdString(database.directory()), file);
}

// Only the listed orderings reach the SQL text; any other text, an empty one included, falls back
// to "TIP, GRUPA", so the caller's text is never spliced into the statement.
QString orderClause(const QString& orderBy) {
  static const QStringList allowed = {kDefaultBudgetOrder, "GRUPA", "CODCLF", "CODCLJ", "TIP"};
  return allowed.contains(orderBy) ? orderBy : kDefaultBudgetOrder;
}

// An account must be present and pass storableTextProblem within 24 characters; the first problem
// found is reported on the given field.
bool checkAccount(const QString& account, const QString& field, Interaction& interaction) {
  if (account.isEmpty()) {
    interaction.problem("Lipseste contul!", field);
    return false;
  }
  if (const QString problem = storableTextProblem(account, kAccountWidth); !problem.isEmpty()) {
    interaction.problem(problem, field);
    return false;
  }
  return true;
}

// An IBAN typed in lower case is still an IBAN: it gets the check too.
bool checkIban(const QString& account, const QString& field, Interaction& interaction) {
  // An account that does not start with RO passes without any IBAN check.
  if (account.startsWith("RO", Qt::CaseInsensitive) && !IsValidIban(account)) {
    interaction.problem("Cont incorect!", field);
    return false;
  }
  return true;
}

// Receipts of legal persons carry TIPF "J"; every other receipt is a natural person's.
void updateReceipts(engine::Database& database, const QString& group, const QString& account, bool legalPayers) {
  // With legalPayers false the filter is TIPF<>"J", so receipts with any other mark get the
  // natural-person account. Receipts are matched by the group's name, not its identifier.
  sql::execute(database, "UPDATE " + tableOf(database, tables::Chitante) + " SET CODCLAS=" + sql::quote(account) +
                             " WHERE GRUPA=" + sql::quote(group) + " AND TIPF" + (legalPayers ? "=" : "<>") +
                             sql::quote("J"));
}

}  // namespace

QList<BudgetCode> listBudgetCodes(engine::Database& database, const QString& orderBy) {
  QList<BudgetCode> list;
  auto rs = sql::query(database, "SELECT * FROM " + tableOf(database, tables::CODCL) + " ORDER BY " +
                                     orderClause(orderBy));
  // Columns are read by name, so the order of columns in the file does not matter.
  for (rs->first(); !rs->eof(); rs->next())
    list.append({rs->asInt("IDCOD"), QString::fromStdString(rs->asText("GRUPA")),
                 QString::fromStdString(rs->asText("CODCLF")),
                 QString::fromStdString(rs->asText("CODCLJ")),
                 QString::fromStdString(rs->asText("TIP"))});
  return list;
}

bool checkBudgetCode(engine::Database& database, BudgetCode& code, bool modifying,
                     Interaction& interaction) {
  // The cleaned texts are written back into code, so the caller stores exactly the values that
  // were checked.
  code.group = CleanSpaces(code.group);
  code.naturalAccount = CleanSpaces(code.naturalAccount);
  code.legalAccount = CleanSpaces(code.legalAccount);
  if (code.group.isEmpty()) {
    interaction.problem("Lipseste denumirea creantei!", kGroupNameField);
    return false;
  }
  if (const QString problem = storableTextProblem(code.group, kGroupNameWidth);
      !problem.isEmpty()) {
    interaction.problem(problem, kGroupNameField);
    return false;
  }
  // The checks stop at the first failure: both accounts are checked for presence and width before
  // either IBAN check, so only one problem is reported at a time.
  if (!checkAccount(code.naturalAccount, kNaturalAccountField, interaction) ||
      !checkAccount(code.legalAccount, kLegalAccountField, interaction) ||
      !checkIban(code.naturalAccount, kNaturalAccountField, interaction) ||
      !checkIban(code.legalAccount, kLegalAccountField, interaction))
    return false;
  // Both sides are upper-cased, so a group named "Paza" clashes with an existing "PAZA".
  QString statement = "SELECT * FROM " + tableOf(database, tables::CODCL) +
                      " WHERE UPPER(GRUPA)=" + sql::quote(code.group.toUpper());
  // When modifying, the group's own row is left out, so saving it under its unchanged name is not
  // a duplicate.
  if (modifying) statement += " AND IDCOD<>" + sql::number(code.id);
  if (!sql::query(database, statement)->isEmpty()) {
    interaction.problem("Exista deja creanta in lista!!", kGroupNameField);
    return false;
  }
  return true;
}

std::int64_t addBudgetCode(engine::Database& database, SettingsFile& settings,
                           const BudgetCode& code) {
  // The identifier comes from the IDCOD counter of IdentifierCounters, not from the table's
  // largest IDCOD.
  const std::int64_t id =
      IdentifierCounters(database, QString::fromStdString(database.directory()), settings).reserve("IDCOD");
  // A new group is always stored with TIP "T"; the type field of code is never read here.
  sql::execute(database, "INSERT INTO " + tableOf(database, tables::CODCL) +
                             " (IDCOD, GRUPA, CODCLF, CODCLJ, TIP ) VALUES (" + sql::number(id) + ", " +
                             sql::quote(code.group) + ", " + sql::quote(code.naturalAccount) + ", " +
                             sql::quote(code.legalAccount) + ", " + sql::quote("T") + " )");
  return id;
}

void modifyBudgetCode(engine::Database& database, const BudgetCode& before,
                      const BudgetCode& after) {
  // The receipts and the group row are changed in one transaction, committed only after every
  // statement has run.
  engine::Transaction transaction(database);
  // Receipts are touched only when the Chitante table exists, and only for an account that
  // actually changed.
  if (database.tableExists(database.directory() + "/" + tables::Chitante.toStdString())) {
    if (after.naturalAccount != before.naturalAccount)
      updateReceipts(database, before.group, after.naturalAccount, false);
    if (after.legalAccount != before.legalAccount)
      updateReceipts(database, before.group, after.legalAccount, true);
  }
  sql::execute(database, "UPDATE " + tableOf(database, tables::CODCL) + " SET CODCLF=" +
                             sql::quote(after.naturalAccount) + ", CODCLJ=" + sql::quote(after.legalAccount) +
                             " WHERE IDCOD=" + sql::number(before.id));
  transaction.commit();
}

bool deleteBudgetCode(engine::Database& database, const BudgetCode& code,
                      Interaction& interaction) {
  // Identifiers up to 12 are refused before any question: 12 is refused, 13 may be deleted.
  if (code.id <= kLastProtectedGroup) {
    interaction.error("Stergere creanta", "Nu aveti voie sa stergeti aceasta creanta!");
    return false;
  }
  // Declining the question returns false with nothing deleted.
  if (!interaction.confirm("Stergere creanta", "Sunteti sigur ca vreti sa stergeti creanta?!",
                           MessageKind::Warning))
    return false;
  // Only the CODCL row goes; the group's receipts are left as they are.
  sql::execute(database,
               "DELETE FROM " + tableOf(database, tables::CODCL) + " WHERE IDCOD=" + sql::number(code.id));
  return true;
}

}  // namespace dajdor::admin
