// Every taxpayer's balance at 31 December of the previous year, by the
// collections window's rules (collect/balance.h), computed in memory from one
// read of each of the previous year's tables: SoldCalc, Datorii, Debit. The
// three work tables per taxpayer of the old program are the lines held here.
#pragma once

#include "collect/balance.h"
#include "store/engine/database.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

namespace dajdor::newyear {

// The previous year's lines by IDGOS.
struct OldYearLines {
  QHash<std::int64_t, QList<collect::TaxLine>> taxes;
  QHash<std::int64_t, QList<collect::OtherTaxLine>> others;
  QHash<std::int64_t, QList<collect::DebitLine>> debits;
};

// Reads the tables in `dir` once each: the balance rows, the debts of the
// other groups with something on them, every debit. Throws engine::Error.
OldYearLines readOldYearLines(engine::Database& db, const QString& dir);

// The lines of taxpayer IDGOS computed at 31 December of `year`: no
// early-payment reduction is left then, and both installments are late.
collect::Balance YearEndBalance(const OldYearLines& lines, std::int64_t IDGOS, bool noPenalties, int year);

}  // namespace dajdor::newyear
