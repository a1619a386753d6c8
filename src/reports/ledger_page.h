// The taxpayer's ledger page of the ROL register: what he owed on 1 January,
// what the year added, every debit document and payment, group by group with a
// running balance. Computed in memory from the rows read once per taxpayer (or
// once per selection, grouped by IDGOS).
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace engine {
class Database;
}

namespace dajdor::reports {

inline const QString kFinesGroup = QStringLiteral("AMENZI");

// What the ledger of one taxpayer is computed from.
struct LedgerSources {
  struct Arrears {  // SoldCalc: the balance brought into the year
    QString group;
    std::int64_t balance = 0, penalties = 0;
  };
  struct YearDebit {  // Datorii summed per group, date, number and document
    QDate day;
    QString group, document;
    std::int64_t number = 0, set = 0, reduction = 0, arrears = 0;  // SUMA2, REDUC, RESTINI
  };
  struct DebitDocument {  // Debit
    QString group;
    QDate day;
    std::int64_t number = 0, amount = 0;
  };
  struct Payment {  // Chitante, in date order
    std::int64_t id = 0;  // IDCHIT
    QString type, group;
    std::int64_t number = 0;
    QDate day;
    std::int64_t paid = 0, reduction = 0, penalties = 0;  // arrears+credit+current, REDUCERE, penalties
  };
  struct Item {  // an assessed item: DENUM, CANT, UM
    QString name;
    double quantity = 0;
    QString unit;
  };

  bool registered = false;  // found in Gospodar
  QString village, role, name, address, code;
  bool noPenalties = false;  // NOTAX "DA"
  QList<Item> items;
  QList<Arrears> arrears;
  QList<YearDebit> yearDebits;
  QList<DebitDocument> documents;
  QList<Payment> payments;
};

// A line of the work table: the group's order, the line kind (1 arrears, 2 the
// year's debits, 3 debit documents, 4 on payments numbered across the ledger).
struct LedgerEntry {
  QDate day;
  int order = 5;
  int kind = 1;
  QString group;
  QString text;
  std::int64_t debit = 0, credit = 0, balance = 0, penalties = 0;
};

// A printed line: its place in its group from 1, the amounts after the running
// balance. A blank separator line has the text " ".
struct LedgerLine {
  QString group;
  int place = 0;
  QDate day;
  QString text;
  std::int64_t debit = 0, credit = 0, balance = 0, penalties = 0;

  bool blank() const { return text.trimmed().isEmpty(); }
};

struct LedgerHeading {
  QString locality;  // "Localitatea : <village>"
  QString role, name, address;
  QString code;      // "CNP/CUI: <code>"
  QString property;  // the summary of the assessed items
};

struct LedgerPage {
  LedgerHeading heading;
  QList<LedgerLine> lines;
};

// The work lines of the sources, unsorted; the fines' empty arrears line is dated `today`.
QList<LedgerEntry> ledgerEntries(const LedgerSources& sources, int workYear, const QDate& today);
// The lines in group order with the running balance, the "L.R. / L.P." and
// "Debit <year>" lines a group lacks, and the blank lines between groups.
QList<LedgerLine> ledgerLines(QList<LedgerEntry> entries, int workYear);
LedgerPage ledgerPage(const LedgerSources& sources, int workYear, const QDate& today);

// The sources of one taxpayer (not registered when Gospodar lacks him).
// Throws the engine's errors.
LedgerSources readLedgerSources(engine::Database& db, const QString& dataDir, std::int64_t IDGOS);
// Those of every taxpayer of `ids`, each table read once (only the village's
// rows when all of them live in `village`; "" for any). Throws the engine's errors.
QHash<std::int64_t, LedgerSources> readLedgerSources(engine::Database& db, const QString& dataDir,
                                                     const QList<std::int64_t>& ids, const QString& village = {});

}  // namespace dajdor::reports
