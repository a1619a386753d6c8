/*
 * Turns one taxpayer's balance at 31 December into the amounts carried into the new year.
 * carriedAmounts nets the tax lines and debits of each of the four main groups into arrears or
 * credit and sums their penalties. When fees are wanted, it also adds fee arrears to their LIN
 * fields or lists them as separate debts. carriedTaxNumber and carriedFeeNumber map a group name
 * to its field number, 0 meaning no field.
 */
#include "newyear/carried_amounts.h"

#include "store/text_rules.h"

#include <QStringList>

#include <algorithm>

namespace dajdor::newyear {
namespace {

// Returns the position of the trimmed group in names, ignoring case, offset by first;
// "salubritate" in the fee list with first 5 gives 9. A result of 0 means absent, so first must be
// at least 1.
int numberIn(const QStringList& names, const QString& group, int first) {
  const QString name = group.trimmed();
  for (int i = 0; i < names.size(); ++i)
    if (names[i].compare(name, Qt::CaseInsensitive) == 0) return first + i;
  return 0;
}

}  // namespace

bool CarriedAmounts::pageIsZero() const {
  // The page counts as zero only when every LIN, PEN and SOLD value is 0; the debts are not looked
  // at.
  const auto zero = [](const auto& values) { return std::all_of(values.begin(), values.end(), [](auto v) { return v == 0; }); };
  return zero(LIN) && zero(PEN) && zero(SOLD);
}

int carriedTaxNumber(const QString& group) {
  static const QStringList order{kGroupLandOutside, kGroupBuildings, kGroupLandInside, kGroupVehicles};
  return numberIn(order, group, 1);
}

int carriedFeeNumber(const QString& group) {
  static const QStringList fees{"Vehicule lente", "Taxa pe pasune", "Concesionari", "Iluminat",
                                "Salubritate",    "PSI",            "Paza"};
  return numberIn(fees, group, 5);
}

CarriedAmounts carriedAmounts(const collect::Balance& balance, bool withFees) {
  CarriedAmounts carried;
  std::array<std::int64_t, 4> net{}, penalties{};
  for (const collect::TaxLine& line : balance.taxes) {
    const int k = carriedTaxNumber(line.GRUPA);
    if (k == 0) continue;
    // At 31 December nothing is reduced any more; an exempt line has no current amount.
    const std::int64_t owed = line.RAM1 + line.CUR1 - line.RED1;
    net[k - 1] += owed;
    if (owed >= 0) penalties[k - 1] += line.MAJOR1;
  }
  for (const collect::DebitLine& line : balance.debits) {
    const int k = carriedTaxNumber(line.GRUPA);
    if (k == 0) continue;
    net[k - 1] += line.SUMAC;
    penalties[k - 1] += line.MAJOR;
  }
  for (int k = 0; k < 4; ++k) {
    // A positive net goes to LIN and a negative one to SOLD, so at most one of the two is nonzero:
    // a net of -70 gives LIN 0 and SOLD 70. Negative penalty sums are clamped to 0.
    carried.LIN[k] = std::max<std::int64_t>(net[k], 0);
    carried.SOLD[k] = std::max<std::int64_t>(-net[k], 0);
    carried.PEN[k] = std::max<std::int64_t>(penalties[k], 0);
  }
  if (!withFees) return carried;
  for (const collect::OtherTaxLine& line : balance.others) {
    // Zero amounts are skipped, so no empty debts are created.
    if (line.DEPLATA == 0) continue;
    // Fee numbers 5 to 11 land in LIN[4] to LIN[10]; a fee group with no number becomes a separate
    // debt with its own document and date.
    if (const int x = carriedFeeNumber(line.GRUPA)) carried.LIN[x - 1] += line.DEPLATA;
    else carried.debts.append({line.GRUPA, line.DENUM, line.DOCJUS, line.DINDATA, line.DEPLATA});
  }
  return carried;
}

}  // namespace dajdor::newyear
