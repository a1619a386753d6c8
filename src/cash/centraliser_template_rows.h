// The rows of the three centralisers poured into templates, computed from the
// period's lines before any cell is written.
#pragma once

#include "cash/centraliser_lines.h"
#include "store/engine/database.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <vector>

namespace dajdor::cash {

// The budget accounts of a tax group (CODCL).
struct GroupAccounts {
  QString natural;  // CODCLF
  QString legal;    // CODCLJ
};
// By group name; empty when CODCL is missing.
QMap<QString, GroupAccounts> accountsByGroup(engine::Database& db, const QString& dataDir);

// "Incasari - Denumire Cont": one row per document, its lines spread over the
// columns C1...Cn. Main group i (0 to 3) holds arrears, their penalties, current,
// reduction and current penalties in C(10i+1)...C(10i+5) for natural persons and
// C(10i+6)...C(10i+10) for legal persons; the other group at position k (4 on)
// its arrears, current and total in C(3k+29)...C(3k+31).
struct NamedDocument {
  std::int64_t id = 0;  // IDCHIT
  QString rol;
  QString holder;
  QString type;  // TIP
  QString series;
  std::int64_t number = 0;
  QDate day;
  std::vector<std::int64_t> amounts;  // C1...Cn
  std::int64_t total = 0;
};
struct AccountNameCentraliser {
  QStringList groups;              // the four main groups, then the others met, by name
  QList<GroupAccounts> accounts;   // of each group, in the same order
  QList<NamedDocument> documents;  // by IDCHIT
  int columnCount() const { return 3 * static_cast<int>(groups.size()) + 28; }
};
// Documents of a negative number are left out.
AccountNameCentraliser documentsByAccountName(const QList<CentraliserLine>& lines,
                                              const QMap<QString, GroupAccounts>& accounts);

// "Conturi - Totaluri": the sums of each account, by account.
struct AccountTotals {
  QString account;
  std::int64_t current = 0;         // CURENT + DEPOZIT
  std::int64_t reduction = 0;       // REDUCERE
  std::int64_t currentPenalty = 0;  // MAJOR
  std::int64_t arrears = 0;         // RESTANTA
  std::int64_t arrearsPenalty = 0;  // MAJOREST
  std::int64_t total = 0;
  friend bool operator==(const AccountTotals&, const AccountTotals&) = default;
};
QList<AccountTotals> totalsByAccount(const QList<CentraliserLine>& lines);

// "Incasari Ramasite": the arrears and their penalties of each document, village,
// taxpayer, group and person type, by group, person type, village and ROL.
struct ArrearsReceipt {
  QString village;     // SATUL
  QString personType;  // TIPF
  QString rol;
  QString document;  // "Chitanta", "Nota contab.", "Virament"
  std::int64_t number = 0;
  QDate day;
  QString group;
  std::int64_t arrears = 0;
  std::int64_t arrearsPenalty = 0;
  friend bool operator==(const ArrearsReceipt&, const ArrearsReceipt&) = default;
};
QList<ArrearsReceipt> arrearsCollected(const QList<CentraliserLine>& lines);

}  // namespace dajdor::cash
