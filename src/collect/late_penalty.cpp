/*
 * Computes penalties in Currency's ten-thousandths and rounds only once, at the end. Before the
 * regime change each calendar month and each day add a rate; after it only months do. A debt whose
 * lateness spans the change is charged in two pieces split at the change day. InstallmentSplit
 * lets payments settle the first half of a year's amount before the second.
 */
#include "collect/late_penalty.h"

#include "store/currency.h"

#include <algorithm>

namespace dajdor::collect {
namespace {

// Rates in ten-thousandths (Currency's units): 2 % a month, 0.1 % a day.
constexpr std::int64_t kMonthRate = 200;
constexpr std::int64_t kDayRate = 10;
// Below this a year's amount is paid as one installment.
constexpr std::int64_t kSplitThreshold = 50;

}  // namespace

QDate penaltyRegimeChange() { return QDate(2010, 7, 1); }

int MonthSpan(const QDate& from, const QDate& to) {
  return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

std::int64_t LatePenalty(bool noPenalties, const QDate& dueDate, const QDate& calcDate, std::int64_t amount) {
  if (noPenalties || amount <= 0 || !dueDate.isValid() || !calcDate.isValid() || calcDate <= dueDate) return 0;
  QDate from = dueDate;
  std::int64_t scaled = 0;
  const QDate change = penaltyRegimeChange();
  if (from < change) {
    const QDate until = std::min(calcDate, change);
    // E.g. 1000 due and reckoned 4 months and 120 days later, both before the change: 1000 ×
    // (4×200 + 120×10) = 2,000,000 ten-thousandths, a penalty of 200.
    scaled = amount * (MonthSpan(from, until) * kMonthRate + from.daysTo(until) * kDayRate);
    from = until;
  }
  if (calcDate != from) scaled += amount * MonthSpan(from, calcDate) * kMonthRate;
  return Currency::fromUnits(scaled).rounded();
}

QDate firstInstallmentDue(int year) { return QDate(year, 3, 31); }
QDate secondInstallmentDue(int year) { return QDate(year, 9, 30); }

Installments InstallmentSplit(std::int64_t assessed, std::int64_t unpaid) {
  if (assessed < kSplitThreshold) return {unpaid, 0};
  const std::int64_t firstHalf = assessed / 2;
  const std::int64_t secondHalf = assessed - firstHalf;
  // E.g. assessed 101 splits into 50 and 51; an unpaid 60 leaves 9 of the first installment and
  // all 51 of the second.
  if (unpaid <= secondHalf) return {0, unpaid};
  return {std::max<std::int64_t>(unpaid - secondHalf, 0), secondHalf};
}

}  // namespace dajdor::collect
