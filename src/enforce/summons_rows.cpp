/*
 * Turns a taxpayer's balance into the lines of a summons. For each tax group there is a line for
 * the arrears and the penalties not owed on this year's instalments, and one for each unpaid
 * instalment whose due date has passed. Each other tax adds one line as it stands. readOverdue
 * reads the taxpayer, computes the balance and refuses when the lines total nothing.
 * SummonsLinesAccepted asks the operator only when the lines exceed what the form holds.
 */
#include "enforce/summons_rows.h"

#include "collect/late_penalty.h"
#include "store/currency.h"

namespace dajdor::enforce {
namespace {

// A year's tax above this is paid in two instalments.
constexpr std::int64_t kSplitAbove = 50;

struct Instalments {
  std::int64_t first = 0, second = 0;
};

// What is still owed of each instalment, payments settling the first one first.
Instalments unpaidInstalments(std::int64_t assessed, std::int64_t stillOwed) {
  // Up to 50, everything is due in the first instalment. Otherwise the first instalment is half,
  // rounded, and the second the rest.
  Instalments due{assessed, 0};
  if (assessed > kSplitAbove) {
    due.first = Currency::ratio(assessed, 2).rounded();
    due.second = assessed - due.first;
  }
  // Payments clear the first instalment, and only the excess reaches the second. Assessed 120 and
  // still owed 80 leaves 20 and 60; still owed 30 leaves 0 and 30.
  const std::int64_t paid = assessed - stillOwed;
  std::int64_t carried = 0;
  if (paid < due.first) {
    due.first -= paid;
  } else {
    carried = paid - due.first;
    due.first = 0;
  }
  // The second instalment is floored at 0 when the excess covers it.
  due.second = carried >= due.second ? 0 : due.second - carried;
  return due;
}

}  // namespace

SummonsRows BuildSummonsRows(const collect::Balance& balance, bool noPenalties, const QDate& today, int workYear) {
  SummonsRows rows;
  const auto add = [&rows](SummonsLine line) {
    rows.total += line.total();
    rows.lines.append(std::move(line));
  };
  const QDate firstDue = collect::firstInstallmentDue(workYear);
  const QDate secondDue = collect::secondInstallmentDue(workYear);
  for (const collect::TaxLine& group : balance.taxes) {
    const Instalments due = unpaidInstalments(group.SUMA, group.CUR1);
    // Nothing before its due date: LatePenalty gives 0 then.
    const std::int64_t pen1 = collect::LatePenalty(noPenalties, firstDue, today, due.first);
    const std::int64_t pen2 = collect::LatePenalty(noPenalties, secondDue, today, due.second);
    // Whatever part of MAJOR1 is not a penalty on this year's instalments goes with the earlier
    // arrears.
    const std::int64_t oldPenalties = group.MAJOR1 - pen1 - pen2;
    // Dated the last day of the year before the work year. The line appears even with no arrears,
    // when old penalties remain.
    if (group.RAM1 + oldPenalties > 0) add({group.GRUPA, QDate(workYear - 1, 12, 31), group.RAM1, 0, oldPenalties, {}});
    // An instalment is listed only strictly after its due date and only while something of it is
    // unpaid.
    if (today > firstDue && due.first > 0) add({group.GRUPA, firstDue, 0, due.first, pen1, {}});
    if (today > secondDue && due.second > 0) add({group.GRUPA, secondDue, 0, due.second, pen2, {}});
  }
  // Other taxes bring REST as arrears and SUMA as current, with no accessories.
  for (const collect::OtherTaxLine& tax : balance.others) add({tax.GRUPA, tax.DINDATA, tax.REST, tax.SUMA, 0, tax.DOCJUS});
  return rows;
}

std::optional<Overdue> readOverdue(EnforcementContext& c, std::int64_t IDGOS, const QDate& today,
                                   const QString& title, Interaction& interaction) {
  const auto taxpayer = collect::readTaxpayerHeader(c.data, c.dataDir, IDGOS);
  if (!taxpayer) {
    interaction.error(title, QStringLiteral("Nu exista contribuabilul cu IDGOS %1.").arg(IDGOS));
    return std::nullopt;
  }
  const bool noPenalties = collect::penaltiesWaived(c.rates, taxpayer->NOTAX);
  const collect::Balance balance = collect::computeBalance({c.data, c.dataDir, c.rates, c.workYear}, noPenalties,
                                                           today, taxpayer->naturalPerson(), IDGOS);
  Overdue overdue{*taxpayer, BuildSummonsRows(balance, noPenalties, today, c.workYear)};
  // A total of zero or less means nothing is overdue, and the summons is refused.
  if (overdue.rows.total <= 0) {
    interaction.error(title, "Nu exista restante la acest ROL!");
    return std::nullopt;
  }
  return overdue;
}

bool SummonsLinesAccepted(const SummonsRows& rows, Interaction& interaction) {
  // Up to kSummonsFormLines lines pass without asking. Beyond that, the operator's answer decides.
  if (rows.lines.size() <= kSummonsFormLines) return true;
  return interaction.confirm(QStringLiteral("Somayie - Titlu"),
                             QStringLiteral("Pe formular incap maxim %1 linii!\rDvs. aveti %2 linii!\rContinuati?")
                                 .arg(kSummonsFormLines)
                                 .arg(rows.lines.size()));
}

}  // namespace dajdor::enforce
