#include "reports/account_analysis.h"

#include "reports/listed_taxpayers.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <tuple>

namespace dajdor::reports {
namespace {

struct Sums {
  std::int64_t arrears = 0, penalties = 0, current = 0, collected = 0, balance = 0;
};

// One line per taxpayer and group, summed in a hash and sorted once at the end.
class Accounts {
 public:
  Accounts(const ListedTaxpayers& taxpayers, const ListingSelection& selection)
      : taxpayers_(taxpayers), selection_(selection) {}

  // The sums of the row's taxpayer and group; nullptr when the selection leaves him out.
  Sums* at(const engine::RowSource& rows, std::size_t r) {
    const std::int64_t idgos = rowWhole(rows, r, "IDGOS");
    const ListedTaxpayer& t = taxpayer(idgos);
    if (!t.passes(selection_)) return nullptr;
    return &sums_[{idgos, rowText(rows, r, "GRUPA").trimmed()}];
  }

  // The lines by village, name, role and group, as the listing shows them.
  QList<std::pair<std::int64_t, QString>> inOrder() const {
    QList<std::pair<std::int64_t, QString>> keys = sums_.keys();
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
      const ListedTaxpayer &ta = taxpayer(a.first), &tb = taxpayer(b.first);
      return std::tie(ta.village, ta.name, ta.role, a.second, a.first) <
             std::tie(tb.village, tb.name, tb.role, b.second, b.first);
    });
    return keys;
  }
  const ListedTaxpayer& taxpayer(std::int64_t idgos) const {
    const auto found = taxpayers_.constFind(idgos);
    return found == taxpayers_.cend() ? nobody_ : *found;  // a debt whose taxpayer is gone
  }
  const Sums& sums(const std::pair<std::int64_t, QString>& key) const { return sums_.find(key).value(); }

 private:
  const ListedTaxpayers& taxpayers_;
  const ListingSelection& selection_;
  const ListedTaxpayer nobody_;
  QHash<std::pair<std::int64_t, QString>, Sums> sums_;
};

// Each table's rows are summed and let go before the next is read: three result
// sets of the year held at once made the listing's largest memory need.
void sumEach(engine::Database& db, const QString& statement,
             const std::function<void(const engine::RowSource& rows, std::size_t r)>& add) {
  const auto rows = sql::query(db, statement);
  for (std::size_t r = 0; r < rows->rowCount(); ++r) add(*rows, r);
}

}  // namespace

ListingTable accountAnalysis(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  Accounts accounts(taxpayers, selection);
  sumEach(context.db,
          "SELECT IDGOS, GRUPA, DATORI, DEPOZI, MAJORI, DATOR, DEPOZ, MAJOR FROM " +
              sql::table(context.dataDir, tables::SoldCalc),
          [&](const engine::RowSource& balances, std::size_t r) {
            if (Sums* s = accounts.at(balances, r)) {
              s->arrears += rowWhole(balances, r, "DATORI") - rowWhole(balances, r, "DEPOZI");
              s->penalties += rowWhole(balances, r, "MAJORI");
              s->balance +=
                  rowWhole(balances, r, "DATOR") - rowWhole(balances, r, "DEPOZ") + rowWhole(balances, r, "MAJOR");
            }
          });
  sumEach(context.db,
          "SELECT IDGOS, GRUPA, RESTINI, SUMA2, SUMA, REST FROM " + sql::table(context.dataDir, tables::Datorii),
          [&](const engine::RowSource& debts, std::size_t r) {
            if (Sums* s = accounts.at(debts, r)) {
              s->arrears += rowWhole(debts, r, "RESTINI");
              s->current += rowWhole(debts, r, "SUMA2");
              // The main taxes' balance is SoldCalc's; the other taxes carry theirs here.
              if (!rowText(debts, r, "GRUPA").startsWith(QLatin1String("Impozit ")))
                s->balance += rowWhole(debts, r, "REST") + rowWhole(debts, r, "SUMA");
            }
          });
  sumEach(context.db, "SELECT IDGOS, GRUPA, TOTAL FROM " + sql::table(context.dataDir, tables::Chitante),
          [&](const engine::RowSource& receipts, std::size_t r) {
            if (Sums* s = accounts.at(receipts, r)) s->collected += rowWhole(receipts, r, "TOTAL");
          });

  ListingTable table;
  table.fields = {"ROL", "NUMEP", "CNP", "SAT", "ADRESA", "GRUPA", "RESTS", "RESTPENS", "CURENTS", "INCASS", "SOLDS"};
  for (const auto& key : accounts.inOrder()) {
    const ListedTaxpayer& t = accounts.taxpayer(key.first);
    const Sums& s = accounts.sums(key);
    table.rows.push_back({textField(t.role), textField(t.name), textField(t.code), textField(t.village),
                          textField(t.address), textField(key.second), numberField(static_cast<double>(s.arrears)),
                          numberField(static_cast<double>(s.penalties)), numberField(static_cast<double>(s.current)),
                          numberField(static_cast<double>(s.collected)), numberField(static_cast<double>(s.balance))});
  }
  return table;
}

}  // namespace dajdor::reports
