/*
 * Holds the cash register's rows in memory. load() rebuilds them from Chitante (one summary row
 * per day and cashier) and RegCasa (rows entered by hand), sorts them by day and then cashier, and
 * lists the cashier names. Filtru derives one day's rows, totals and opening balance from them.
 * insertRow, replaceRow and removeRow keep the list sorted after CashMovements writes to the
 * table. findRow and removeRow never match summary rows.
 */
#include "cash/cash_register.h"

#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::cash {
namespace {

// Trimmed, so names and documents compare and show without surrounding blanks.
QString text(const engine::Value& v) { return QString::fromStdString(v.toString()).trimmed(); }
// A null date gives an invalid QDate, and the readers skip such rows.
QDate day(const engine::Value& v) { return v.isNull() ? QDate() : dateOfDay(static_cast<int>(v.toDay())); }

bool before(const CashRow& a, const CashRow& b) {
  if (a.DATAI != b.DATAI) return a.DATAI < b.DATAI;
  return a.INCANUME < b.INCANUME;
}

// The sort is stable, so rows of the same day and cashier keep their read order: summaries first,
// then hand rows by IDRC.
void sortRows(QList<CashRow>& rows) { std::stable_sort(rows.begin(), rows.end(), before); }

}  // namespace

// The "any cashier" entry maps to an empty name, which the callers read as no filter.
QString chosenCashier(const QString& listEntry) {
  return listEntry == kAnyCashier ? QString() : listEntry.trimmed();
}

void CashRegister::load() {
  QList<CashRow> rows;
  QStringList cashiers;
  // A table never created holds no movement (a directory the program has not started on yet).
  if (db_.tableExists(sql::tablePath(dataDir_, tables::Chitante).toStdString())) readDocuments(rows, cashiers);
  if (db_.tableExists(sql::tablePath(dataDir_, tables::RegCasa).toStdString())) readMovements(rows);
  sortRows(rows);
  // DISTINCT names can still repeat once trimmed, so duplicates are removed here.
  cashiers.removeDuplicates();
  cashiers.sort();
  // Both lists are built in locals and moved in only at the end, so a query that throws leaves the
  // previous rows and cashiers in place.
  rows_ = std::move(rows);
  cashiers_ = std::move(cashiers);
}

void CashRegister::readDocuments(QList<CashRow>& rows, QStringList& cashiers) {
  const QString documents = sql::table(dataDir_, tables::Chitante);
  // Documents of types C and O are summed per day and cashier.
  const auto sums = sql::query(db_, "SELECT DATAI, INCANUME, SUM(TOTAL) AS TOTAL FROM " + documents + " WHERE TIP IN (" +
                                        sql::quote("C") + "," + sql::quote("O") + ") GROUP BY DATAI, INCANUME");
  for (std::size_t r = 0; r < sums->rowCount(); ++r) {
    CashRow row;
    row.DATAI = day(sums->value(r, 0));
    if (!row.DATAI.isValid()) continue;  // a line without a date belongs to no day
    row.INCANUME = text(sums->value(r, 1));
    row.DOCJUS = kSummaryText;
    // For example, receipts of 500 and an order of -700 give a total of -200, stored as PLATIT
    // 200.
    const std::int64_t total = sums->value(r, 2).toInt();
    // Payment orders are negative: a day that gave out more than it took in is a payment.
    if (total < 0)
      row.PLATIT = -total;
    else
      row.INCASAT = total;
    rows.append(row);
  }
  // Cashier names come from every document, whatever its type.
  const auto names = sql::query(db_, "SELECT DISTINCT INCANUME FROM " + documents);
  for (std::size_t r = 0; r < names->rowCount(); ++r) {
    const QString name = text(names->value(r, 0));
    if (!name.isEmpty()) cashiers.append(name);
  }
}

void CashRegister::readMovements(QList<CashRow>& rows) {
  const auto hand = sql::query(db_, "SELECT IDRC, DATAI, DOCJUS, PLATIT, INCASAT, INCANUME FROM " +
                                        sql::table(dataDir_, tables::RegCasa) + " ORDER BY IDRC");
  for (std::size_t r = 0; r < hand->rowCount(); ++r) {
    CashRow row;
    row.IDRC = hand->value(r, 0).toInt();
    row.DATAI = day(hand->value(r, 1));
    row.DOCJUS = text(hand->value(r, 2));
    row.PLATIT = hand->value(r, 3).toInt();
    row.INCASAT = hand->value(r, 4).toInt();
    row.INCANUME = text(hand->value(r, 5));
    // Kept whatever its id, so the balances count it; a row without a day belongs to none.
    if (!row.DATAI.isValid()) continue;
    rows.append(row);
  }
}

QStringList CashRegister::documentTexts() const {
  QStringList texts;
  for (const CashRow& row : rows_)
    if (!row.isSummary()) texts.append(row.DOCJUS);
  texts.removeDuplicates();
  texts.sort();
  return texts;
}

// Rows before the date add up to the opening balance (for example, earlier receipts of 1000 and
// payments of 300 give 700). Rows of the date itself are listed and totalled, and later rows are
// ignored.
CashDay CashRegister::Filtru(const QDate& date, const QString& cashier) const {
  const QString only = chosenCashier(cashier);
  CashDay view;
  for (const CashRow& row : rows_) {
    if (!only.isEmpty() && row.INCANUME != only) continue;
    if (row.DATAI < date) {
      view.previousBalance += row.INCASAT - row.PLATIT;
    } else if (row.DATAI == date) {
      view.rows.append(row);
      view.totalReceived += row.INCASAT;
      view.totalPaid += row.PLATIT;
    }
  }
  return view;
}

void CashRegister::insertRow(const CashRow& row) {
  rows_.append(row);
  sortRows(rows_);
}

void CashRegister::replaceRow(const CashRow& row) {
  removeRow(row.IDRC);
  insertRow(row);
}

void CashRegister::removeRow(std::int64_t idrc) {
  // Every hand row with that id is removed; summary rows stay.
  rows_.removeIf([idrc](const CashRow& r) { return !r.isSummary() && r.IDRC == idrc; });
}

const CashRow* CashRegister::findRow(std::int64_t idrc) const {
  for (const CashRow& r : rows_)
    if (!r.isSummary() && r.IDRC == idrc) return &r;
  return nullptr;
}

}  // namespace dajdor::cash
