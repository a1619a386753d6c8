/*
 * Computes year-end balances in memory. readOldYearLines reads SoldCalc, Datorii and Debit once
 * each and files every row under its IDGOS. YearEndBalance then takes one taxpayer's lines,
 * computes them at 31 December of the given year and sums their DEPLATA into the total.
 */
#include "newyear/year_end_balance.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

namespace dajdor::newyear {
namespace {

// Every row of `statement` made into a line and filed under its IDGOS.
template <typename Line>
QHash<std::int64_t, QList<Line>> linesByTaxpayer(engine::Database& db, const QString& statement,
                                                 Line (*lineFrom)(const engine::RowSource&)) {
  QHash<std::int64_t, QList<Line>> byTaxpayer;
  const auto rows = sql::query(db, statement);
  // Rows of one IDGOS keep the order the engine returns them in.
  for (rows->first(); !rows->eof(); rows->next()) byTaxpayer[rows->asInt("IDGOS")].append(lineFrom(*rows));
  return byTaxpayer;
}

}  // namespace

OldYearLines readOldYearLines(engine::Database& db, const QString& dir) {
  OldYearLines lines;
  lines.taxes = linesByTaxpayer(
      db, "SELECT IDGOS, " + collect::taxLineFields() + " FROM " + sql::table(dir, tables::SoldCalc), collect::taxLineFrom);
  QString others = "SELECT IDGOS, " + collect::otherTaxLineFields() + " FROM " + sql::table(dir, tables::Datorii) +
                   " WHERE (SUMA<>0 OR REST<>0 OR REDUC>0)";
  // The main groups' debts come through SoldCalc, so they are left out here.
  for (const QString& group : mainTaxGroups()) others += " AND GRUPA<>" + sql::quote(group);
  lines.others = linesByTaxpayer(db, others, collect::otherTaxLineFrom);
  lines.debits = linesByTaxpayer(
      db, "SELECT IDGOS, " + collect::debitLineFields() + " FROM " + sql::table(dir, tables::Debit), collect::debitLineFrom);
  return lines;
}

collect::Balance YearEndBalance(const OldYearLines& lines, std::int64_t IDGOS, bool noPenalties, int year) {
  const QDate yearEnd(year, 12, 31);
  collect::Balance balance;
  // A taxpayer with no rows gets empty lists and a zero total. The lines are copied, so computing
  // them leaves the shared OldYearLines unchanged for the next taxpayer.
  balance.taxes = lines.taxes.value(IDGOS);
  balance.others = lines.others.value(IDGOS);
  balance.debits = lines.debits.value(IDGOS);
  for (collect::TaxLine& line : balance.taxes) {
    collect::computeTaxLineOffering(line, year, noPenalties, yearEnd, 0);
    balance.total += line.DEPLATA;
  }
  for (collect::OtherTaxLine& line : balance.others) {
    collect::computeOtherTaxLine(line);
    balance.total += line.DEPLATA;
  }
  for (collect::DebitLine& line : balance.debits) {
    collect::computeDebitLine(line, yearEnd);
    balance.total += line.DEPLATA;
  }
  return balance;
}

}  // namespace dajdor::newyear
