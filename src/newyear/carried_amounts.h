// What one taxpayer's balance at 31 December carries into the new year: the
// arrears, penalties and credits of the four main taxes and the arrears of
// the seven fees (fields of Pag8), and the arrears of any other tax, which
// become debts of kind "M".
//
// The main taxes are netted per group: a credit on a line and debts on the
// others of the same group leave the difference, as arrears when positive,
// as credit (SOLD) when negative. Penalties are never negative and not
// carried on a line that is in credit.
#pragma once

#include "collect/balance.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace dajdor::newyear {

// An arrear of a group that Pag8 has no field for.
struct CarriedDebt {
  QString GRUPA, DENUM, DOCJUS;
  QDate DINDATA;  // of the old debt
  std::int64_t amount = 0;
};

struct CarriedAmounts {
  std::array<std::int64_t, 11> LIN{};  // LIN1 ... LIN11
  std::array<std::int64_t, 4> PEN{};   // PEN1 ... PEN4
  std::array<std::int64_t, 4> SOLD{};  // SOLD1 ... SOLD4
  QList<CarriedDebt> debts;
  bool pageIsZero() const;
};

// 1 "Impozit pe teren extravilan", 2 buildings, 3 "intravilan", 4 vehicles
// (Pag8's order, not GroupIndex's); 0 for any other group.
int carriedTaxNumber(const QString& group);
// 5 "Vehicule lente" ... 11 "Paza" (the fee's LIN); 0 for any other group.
int carriedFeeNumber(const QString& group);

// `withFees` off: only the main taxes and the debits are carried.
CarriedAmounts carriedAmounts(const collect::Balance& balance, bool withFees);

}  // namespace dajdor::newyear
