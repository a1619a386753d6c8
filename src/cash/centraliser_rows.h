// The rows of the collection centralisers, computed from the period's lines
// before any cell is written; every line lands in exactly one amount column.
#pragma once

#include "cash/centraliser_lines.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace dajdor::cash {

// "Chitante - Incasator": one row per receipt or payment order whose total is
// not 0, by series and number.
struct IssuedDocument {
  QString series;  // upper case, " - " when empty
  std::int64_t number = 0;
  QDate day;
  QString cashier;
  std::int64_t total = 0;
  friend bool operator==(const IssuedDocument&, const IssuedDocument&) = default;
};
QList<IssuedDocument> issuedDocuments(const QList<CentraliserLine>& lines);

// "Conturi - Incasatori total": per tax group the sums of each account, person
// type and cashier, the group headed once by its first row.
struct CashierSum {
  QString account;
  QString personType;  // TIPF
  QString cashier;
  std::int64_t total = 0;
  friend bool operator==(const CashierSum&, const CashierSum&) = default;
};
struct GroupCashierSums {
  QString group;
  QList<CashierSum> sums;
  std::int64_t total = 0;
};
QList<GroupCashierSums> cashierSumsByGroup(const QList<CentraliserLine>& lines);

// "Chitante - Numar Cont": one block of columns per account met, in the order
// of the account list (accounts missing from it follow, by code).
struct AccountBlock {
  QString account;
  bool tax = false;  // six columns; otherwise the one "F.Debit"
  QStringList columnNames() const;
};
struct DocumentAmounts {
  QString rol;
  QString holder;
  QString reference;
  QList<std::int64_t> amounts;  // one per column of the blocks, in order
  std::int64_t total = 0;
};
// One row per document, its lines added into the columns of their blocks.
struct DocumentColumns {
  QList<DocumentAmounts> documents;
  QList<std::int64_t> columnTotals;
  std::int64_t total = 0;
};
struct AccountCentraliser {
  QList<AccountBlock> blocks;
  DocumentColumns rows;
};
// The budget accounts in their order: both accounts of each main tax group,
// then those of the other CODCL rows not of type "I", by natural-person code.
// The first ones are tax accounts. An absent CODCL gives none.
QList<AccountBlock> budgetAccounts(engine::Database& db, const QString& dataDir);
AccountCentraliser documentsByAccount(const QList<CentraliserLine>& lines, const QList<AccountBlock>& accountList);

// "Centralizator compensari": one block per group, account and person type met
// in the accounting notes, the main groups first (in their order), then by name
// and person type; each line goes to its own block.
struct CompensationBlock {
  QString group;
  QString account;
  QString personType;  // TIPF
  bool mainGroup = false;  // five columns; otherwise the one "F.Debit"
  QStringList columnNames() const;
};
struct CompensationCentraliser {
  QList<CompensationBlock> blocks;
  DocumentColumns rows;
};
CompensationCentraliser documentsByGroup(const QList<CentraliserLine>& lines);

}  // namespace dajdor::cash
