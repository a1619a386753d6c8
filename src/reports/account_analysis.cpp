#include "reports/account_analysis.h"

#include "reports/listed_taxpayers.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <map>
#include <tuple>

namespace dajdor::reports {
namespace {

struct Sums {
  std::int64_t arrears = 0, penalties = 0, current = 0, collected = 0, balance = 0;
};

// The order of the listing: village, name, role, group; then the code and
// address that complete the taxpayer's line.
using Key = std::tuple<QString, QString, QString, QString, QString, QString>;

class Accounts {
 public:
  Accounts(const ListedTaxpayers& taxpayers, const ListingSelection& selection)
      : taxpayers_(taxpayers), selection_(selection) {}

  // The sums of the row's taxpayer and group; nullptr when the selection leaves him out.
  Sums* at(const engine::RowSource& rows, std::size_t r) {
    const auto owner = taxpayers_.constFind(rowWhole(rows, r, "IDGOS"));
    const ListedTaxpayer& t = owner == taxpayers_.cend() ? nobody_ : *owner;
    if (!t.passes(selection_)) return nullptr;
    return &sums_[{t.village, t.name, t.role, rowText(rows, r, "GRUPA").trimmed(), t.code, t.address}];
  }
  const std::map<Key, Sums>& sums() const { return sums_; }

 private:
  const ListedTaxpayers& taxpayers_;
  const ListingSelection& selection_;
  const ListedTaxpayer nobody_;
  std::map<Key, Sums> sums_;
};

}  // namespace

ListingTable accountAnalysis(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  Accounts accounts(taxpayers, selection);
  const auto balances = sql::query(context.db, "SELECT IDGOS, GRUPA, DATORI, DEPOZI, MAJORI, DATOR, DEPOZ, MAJOR FROM " +
                                                   sql::table(context.dataDir, tables::SoldCalc));
  for (std::size_t r = 0; r < balances->rowCount(); ++r) {
    if (Sums* s = accounts.at(*balances, r)) {
      s->arrears += rowWhole(*balances, r, "DATORI") - rowWhole(*balances, r, "DEPOZI");
      s->penalties += rowWhole(*balances, r, "MAJORI");
      s->balance += rowWhole(*balances, r, "DATOR") - rowWhole(*balances, r, "DEPOZ") + rowWhole(*balances, r, "MAJOR");
    }
  }
  const auto debts = sql::query(context.db, "SELECT IDGOS, GRUPA, RESTINI, SUMA2, SUMA, REST FROM " +
                                                sql::table(context.dataDir, tables::Datorii));
  for (std::size_t r = 0; r < debts->rowCount(); ++r) {
    if (Sums* s = accounts.at(*debts, r)) {
      s->arrears += rowWhole(*debts, r, "RESTINI");
      s->current += rowWhole(*debts, r, "SUMA2");
      // The main taxes' balance is SoldCalc's; the other taxes carry theirs here.
      if (!rowText(*debts, r, "GRUPA").startsWith(QLatin1String("Impozit ")))
        s->balance += rowWhole(*debts, r, "REST") + rowWhole(*debts, r, "SUMA");
    }
  }
  const auto receipts =
      sql::query(context.db, "SELECT IDGOS, GRUPA, TOTAL FROM " + sql::table(context.dataDir, tables::Chitante));
  for (std::size_t r = 0; r < receipts->rowCount(); ++r)
    if (Sums* s = accounts.at(*receipts, r)) s->collected += rowWhole(*receipts, r, "TOTAL");

  ListingTable table;
  table.fields = {"ROL", "NUMEP", "CNP", "SAT", "ADRESA", "GRUPA", "RESTS", "RESTPENS", "CURENTS", "INCASS", "SOLDS"};
  for (const auto& [key, s] : accounts.sums()) {
    const auto& [village, name, role, group, code, address] = key;
    table.rows.push_back({textField(role), textField(name), textField(code), textField(village), textField(address),
                          textField(group), numberField(static_cast<double>(s.arrears)),
                          numberField(static_cast<double>(s.penalties)), numberField(static_cast<double>(s.current)),
                          numberField(static_cast<double>(s.collected)), numberField(static_cast<double>(s.balance))});
  }
  return table;
}

}  // namespace dajdor::reports
