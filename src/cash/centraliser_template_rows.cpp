/*
 * Builds the rows of the account-name, account-totals and arrears-collected centralisers from the
 * period's lines. Each one adds lines under an ordered key, so rows come out in key order. The
 * account-name rows spread amounts over a fixed column layout per group. accountsByGroup reads the
 * two account codes of each group from CODCL for them.
 */
#include "cash/centraliser_template_rows.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace dajdor::cash {
namespace {

QString text(const engine::Value& v) { return QString::fromStdString(v.toString()).trimmed(); }

constexpr int kMainGroups = 4;

// What a document shows for its kind of line.
QString documentName(const QString& type) {
  if (type == QLatin1String("C")) return QStringLiteral("Chitanta");
  if (type == QLatin1String("N")) return QStringLiteral("Nota contab.");
  return QStringLiteral("Virament");  // payment orders and bank transfers
}

}  // namespace

QMap<QString, GroupAccounts> accountsByGroup(engine::Database& db, const QString& dataDir) {
  QMap<QString, GroupAccounts> accounts;
  if (!db.tableExists(sql::tablePath(dataDir, tables::CODCL).toStdString())) return accounts;
  const auto rows = sql::query(db, "SELECT GRUPA, CODCLF, CODCLJ FROM " + sql::table(dataDir, tables::CODCL));
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const QString group = text(rows->value(r, 0));
    // Only the first CODCL row of a group counts. A missing table gives an empty map, so every
    // group gets default accounts.
    if (!accounts.contains(group)) accounts.insert(group, {text(rows->value(r, 1)), text(rows->value(r, 2))});
  }
  return accounts;
}

AccountNameCentraliser documentsByAccountName(const QList<CentraliserLine>& lines,
                                              const QMap<QString, GroupAccounts>& accounts) {
  AccountNameCentraliser result;
  result.groups = mainTaxGroups();
  QStringList others;
  for (const CentraliserLine& line : lines)
    if (GroupIndex(line.GRUPA) > kMainGroups && !others.contains(line.GRUPA)) others.append(line.GRUPA);
  others.sort();
  result.groups += others;
  for (const QString& group : result.groups) result.accounts.append(accounts.value(group));
  const auto columns = static_cast<std::size_t>(result.columnCount());

  using Key = std::tuple<std::int64_t, QString, QString, QString, QString, std::int64_t, QDate>;
  std::map<Key, NamedDocument> documents;
  for (const CentraliserLine& line : lines) {
    if (line.NR < 0) continue;
    NamedDocument& document = documents[{line.IDCHIT, line.ROL, line.NUMEP, line.TIP, line.SERIA, line.NR, line.DATAI}];
    // A newly made map entry has no amounts, which marks a new document to fill in from this line.
    if (document.amounts.empty())
      document = {line.IDCHIT, line.ROL, line.NUMEP, line.TIP, line.SERIA, line.NR, line.DATAI,
                  std::vector<std::int64_t>(columns, 0), 0};
    const int main = GroupIndex(line.GRUPA) - 1;
    if (main < kMainGroups) {
      // Each main group has ten columns, five for other persons and five for TIPF "J". For
      // example, GroupIndex 2 with "J" starts at 10 × 1 + 5 = 15.
      const auto first = static_cast<std::size_t>(10 * main + (line.legalPerson() ? 5 : 0));
      const std::int64_t spread[] = {line.RESTANTA, line.MAJOREST, line.current(), line.REDUCERE, line.MAJOR};
      for (std::size_t i = 0; i < 5; ++i) document.amounts[first + i] += spread[i];
    } else {
      const auto position = static_cast<std::size_t>(kMainGroups + others.indexOf(line.GRUPA));
      const std::int64_t spread[] = {line.RESTANTA, line.current(), line.TOTAL};
      // Other groups take three columns each after the 40 main ones. The first other group has
      // position 4 and starts at 3 × 4 + 28 = 40.
      for (std::size_t i = 0; i < 3; ++i) document.amounts[3 * position + 28 + i] += spread[i];
    }
    document.total += line.TOTAL;
  }
  result.documents.reserve(static_cast<qsizetype>(documents.size()));
  for (auto& entry : documents) result.documents.append(std::move(entry.second));
  return result;
}

QList<AccountTotals> totalsByAccount(const QList<CentraliserLine>& lines) {
  QMap<QString, AccountTotals> sums;
  for (const CentraliserLine& line : lines) {
    AccountTotals& sum = sums[line.CODCLAS];
    sum.account = line.CODCLAS;
    sum.current += line.current();
    sum.reduction += line.REDUCERE;
    sum.currentPenalty += line.MAJOR;
    sum.arrears += line.RESTANTA;
    sum.arrearsPenalty += line.MAJOREST;
    sum.total += line.TOTAL;
  }
  // One total per CODCLAS, in account order.
  return sums.values();
}

QList<ArrearsReceipt> arrearsCollected(const QList<CentraliserLine>& lines) {
  using Key = std::tuple<QString, QString, std::int64_t, QDate, QString, QString, QString, QString>;
  std::map<Key, ArrearsReceipt> receipts;
  for (const CentraliserLine& line : lines) {
    ArrearsReceipt& receipt =
        receipts[{line.TIP, line.SERIA, line.NR, line.DATAI, line.SATUL, line.ROL, line.GRUPA, line.TIPF}];
    receipt.village = line.SATUL;
    receipt.personType = line.TIPF;
    receipt.rol = line.ROL;
    // These fields repeat the key or follow from it, so rewriting them at each line leaves the
    // same value. Only the two arrears amounts add up.
    receipt.document = documentName(line.TIP);
    receipt.number = line.NR;
    receipt.day = line.DATAI;
    receipt.group = line.GRUPA;
    receipt.arrears += line.RESTANTA;
    receipt.arrearsPenalty += line.MAJOREST;
  }
  QList<ArrearsReceipt> list;
  list.reserve(static_cast<qsizetype>(receipts.size()));
  for (auto& entry : receipts) list.append(std::move(entry.second));
  // Receipts are sorted by group, person type, village and rol. Receipts equal on these keep the
  // map's order by TIP, SERIA, NR and day.
  std::stable_sort(list.begin(), list.end(), [](const ArrearsReceipt& a, const ArrearsReceipt& b) {
    return std::tie(a.group, a.personType, a.village, a.rol) < std::tie(b.group, b.personType, b.village, b.rol);
  });
  return list;
}

}  // namespace dajdor::cash
