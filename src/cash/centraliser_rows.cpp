/*
 * Turns the period's lines into the rows of four centralisers; no cell is written here.
 * issuedDocuments and cashierSumsByGroup add totals under ordered map keys. documentsByAccount and
 * documentsByGroup first lay out a block of columns for each account or group met. They then sort
 * the lines by document and let spreadByDocument add each line's amounts into its block, one row
 * per IDCHIT. budgetAccounts reads the account order from CODCL for documentsByAccount.
 */
#include "cash/centraliser_rows.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <QMap>

#include <algorithm>
#include <functional>
#include <tuple>

namespace dajdor::cash {
namespace {

QString text(const engine::Value& v) { return QString::fromStdString(v.toString()).trimmed(); }

// Both columns of each row are taken, CODCLF then CODCLJ. An account already listed keeps its
// first kind, so a tax account stays one when other CODCL rows repeat it.
void appendAccounts(QList<AccountBlock>& list, engine::ResultSet& rows, bool tax) {
  for (std::size_t r = 0; r < rows.rowCount(); ++r)
    for (std::size_t column : {0, 1}) {
      const QString account = text(rows.value(r, column));
      const bool known = std::any_of(list.begin(), list.end(), [&](const AccountBlock& b) { return b.account == account; });
      if (!known) list.append({account, tax});
    }
}

bool isMainGroup(const QString& group) { return GroupIndex(group) <= static_cast<int>(mainTaxGroups().size()); }

// The lines in document order, so each document's lines follow one another.
template <typename Before>
QList<const CentraliserLine*> byDocument(const QList<CentraliserLine>& lines, Before before) {
  // The pointers refer into `lines`, which must outlive the result. stable_sort keeps the read
  // order among equal keys.
  QList<const CentraliserLine*> ordered;
  for (const CentraliserLine& line : lines) ordered.append(&line);
  std::stable_sort(ordered.begin(), ordered.end(), before);
  return ordered;
}

// A new row whenever IDCHIT changes; `place` gives a line's first column and the
// amounts it adds from there.
DocumentColumns spreadByDocument(
    const QList<const CentraliserLine*>& ordered, int columns,
    const std::function<std::pair<int, QList<std::int64_t>>(const CentraliserLine&)>& place) {
  DocumentColumns result{{}, QList<std::int64_t>(columns, 0), 0};
  std::int64_t document = -1;
  for (const CentraliserLine* line : ordered) {
    // The isEmpty test opens the first row even when its IDCHIT equals the starting -1. A
    // document's lines must be adjacent, because one met again later opens a second row.
    if (result.documents.isEmpty() || line->IDCHIT != document) {
      document = line->IDCHIT;
      result.documents.append({line->ROL, line->NUMEP, documentReference(*line), QList<std::int64_t>(columns, 0), 0});
    }
    DocumentAmounts& row = result.documents.last();
    const auto [first, amounts] = place(*line);
    for (int i = 0; i < amounts.size(); ++i) {
      // Example: if place gives first 6 and amounts {5, 0, 2}, then 5, 0 and 2 go into columns 6,
      // 7 and 8 of the row and of columnTotals. TOTAL is added once per line, whatever the block.
      row.amounts[first + i] += amounts[i];
      result.columnTotals[first + i] += amounts[i];
    }
    row.total += line->TOTAL;
    result.total += line->TOTAL;
  }
  return result;
}

}  // namespace

QList<IssuedDocument> issuedDocuments(const QList<CentraliserLine>& lines) {
  using Key = std::tuple<QString, std::int64_t, QDate, QString>;
  QMap<Key, std::int64_t> totals;
  for (const CentraliserLine& line : lines) totals[{line.SERIA, line.NR, line.DATAI, line.INCANUME}] += line.TOTAL;
  QList<IssuedDocument> documents;
  for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
    // Documents whose lines add up to 0 are left out. The key holds the stored series, so series
    // that differ only in case stay separate rows, though they are shown the same.
    if (it.value() == 0) continue;
    const auto& [series, number, day, cashier] = it.key();
    const QString shown = series.trimmed().toUpper();
    documents.append({shown.isEmpty() ? QStringLiteral(" - ") : shown, number, day, cashier, it.value()});
  }
  return documents;
}

QList<GroupCashierSums> cashierSumsByGroup(const QList<CentraliserLine>& lines) {
  // Read as GRUPA, TIPF, CODCLAS, INCANUME.
  using Key = std::tuple<QString, QString, QString, QString>;
  QMap<Key, std::int64_t> sums;
  for (const CentraliserLine& line : lines) sums[{line.GRUPA, line.TIPF, line.CODCLAS, line.INCANUME}] += line.TOTAL;
  QList<GroupCashierSums> groups;
  for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
    const auto& [group, personType, account, cashier] = it.key();
    // The key starts with the group, so each group's sums come together and a group opens only
    // when the name changes. Zero sums are kept.
    if (groups.isEmpty() || groups.last().group != group) groups.append({group, {}, 0});
    groups.last().sums.append({account, personType, cashier, it.value()});
    groups.last().total += it.value();
  }
  return groups;
}

QStringList AccountBlock::columnNames() const {
  if (!tax) return {QStringLiteral("F.Debit")};
  return {"Curent", "Bonif.", "Major.", "Ram.", "Major.", "Total."};
}

QList<AccountBlock> budgetAccounts(engine::Database& db, const QString& dataDir) {
  QList<AccountBlock> list;
  // With no CODCL table the list is empty. documentsByAccount then gives every account met a
  // one-column non-tax block, sorted by code.
  if (!db.tableExists(sql::tablePath(dataDir, tables::CODCL).toStdString())) return list;
  const QString codes = sql::table(dataDir, tables::CODCL);
  for (const QString& group : mainTaxGroups()) {
    const auto rows = sql::query(db, "SELECT CODCLF, CODCLJ FROM " + codes + " WHERE GRUPA=" + sql::quote(group));
    appendAccounts(list, *rows, true);
  }
  const auto others =
      sql::query(db, "SELECT CODCLF, CODCLJ FROM " + codes + " WHERE TIP<>" + sql::quote("I") + " ORDER BY CODCLF");
  appendAccounts(list, *others, false);
  return list;
}

AccountCentraliser documentsByAccount(const QList<CentraliserLine>& lines, const QList<AccountBlock>& accountList) {
  auto position = [&](const QString& account) {
    const auto found = std::find_if(accountList.begin(), accountList.end(),
                                    [&](const AccountBlock& b) { return b.account == account; });
    return found == accountList.end() ? -1 : static_cast<int>(found - accountList.begin());
  };
  // The blocks of the accounts met: listed ones in list order, the others after, by code.
  QList<AccountBlock> blocks;
  QStringList unlisted;
  for (const AccountBlock& known : accountList)
    if (std::any_of(lines.begin(), lines.end(), [&](const CentraliserLine& l) { return l.CODCLAS == known.account; }))
      blocks.append(known);
  for (const CentraliserLine& line : lines)
    if (position(line.CODCLAS) < 0 && !unlisted.contains(line.CODCLAS)) unlisted.append(line.CODCLAS);
  unlisted.sort();
  for (const QString& account : unlisted) blocks.append({account, false});

  QMap<QString, std::pair<int, bool>> placeOf;  // first column and kind of each account's block
  int columns = 0;
  for (const AccountBlock& block : blocks) {
    placeOf[block.account] = {columns, block.tax};
    // Example: blocks A (tax), B and C (tax) start at columns 0, 6 and 7, for 13 columns in all.
    columns += static_cast<int>(block.columnNames().size());
  }
  // Sorting by SERIA and NR before IDCHIT keeps each document's lines together for
  // spreadByDocument.
  QList<const CentraliserLine*> ordered = byDocument(lines, [](const CentraliserLine* a, const CentraliserLine* b) {
    return std::tie(a->SERIA, a->NR, a->IDCHIT, a->CODCLAS) < std::tie(b->SERIA, b->NR, b->IDCHIT, b->CODCLAS);
  });
  return {blocks, spreadByDocument(ordered, columns, [&](const CentraliserLine& line) {
            const auto [first, tax] = placeOf.value(line.CODCLAS);
            // A tax line fills six columns: current (CURENT plus DEPOZIT), REDUCERE, MAJOR,
            // RESTANTA, MAJOREST and TOTAL. Any other line puts debit() in its one column.
            return std::pair{first, tax ? QList<std::int64_t>{line.current(), line.REDUCERE, line.MAJOR, line.RESTANTA,
                                                              line.MAJOREST, line.TOTAL}
                                        : QList<std::int64_t>{line.debit()}};
          })};
}

QStringList CompensationBlock::columnNames() const {
  if (!mainGroup) return {QStringLiteral("F.Debit")};
  return {"Curent", "Bonif.", "Ram.", "Major.", "Total"};
}

CompensationCentraliser documentsByGroup(const QList<CentraliserLine>& lines) {
  using Key = std::tuple<int, QString, QString, QString>;  // group index, group, person type, account
  auto keyOf = [](const CentraliserLine& l) { return Key{GroupIndex(l.GRUPA), l.GRUPA, l.TIPF, l.CODCLAS}; };
  QMap<Key, int> placeOf;  // first column of each block
  // insert on an existing key keeps one entry, so each block appears once. The map orders blocks
  // by GroupIndex, then group, TIPF and account, and the loop below gives them columns in that
  // order.
  for (const CentraliserLine& line : lines) placeOf.insert(keyOf(line), 0);
  CompensationCentraliser result;
  int columns = 0;
  for (auto it = placeOf.begin(); it != placeOf.end(); ++it) {
    [[maybe_unused]] const auto& [index, group, personType, account] = it.key();
    result.blocks.append({group, account, personType, isMainGroup(group)});
    it.value() = columns;
    columns += static_cast<int>(result.blocks.last().columnNames().size());
  }
  QList<const CentraliserLine*> ordered = byDocument(lines, [](const CentraliserLine* a, const CentraliserLine* b) {
    return std::tie(a->SERIA, a->NR, a->IDCHIT, a->GRUPA) < std::tie(b->SERIA, b->NR, b->IDCHIT, b->GRUPA);
  });
  result.rows = spreadByDocument(ordered, columns, [&](const CentraliserLine& line) {
    const QList<std::int64_t> amounts =
        isMainGroup(line.GRUPA)
            ? QList<std::int64_t>{line.current(), line.REDUCERE, line.RESTANTA, line.MAJOREST + line.MAJOR, line.TOTAL}
            : QList<std::int64_t>{line.debit()};
    return std::pair{placeOf.value(keyOf(line)), amounts};
  });
  return result;
}

}  // namespace dajdor::cash
