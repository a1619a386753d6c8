/*
 * Builds the land sales and purchases table. It reads the period's Debit rows of the two land-tax
 * groups whose category is a sale or a purchase. It keeps those whose DENUM maps to a column and
 * whose owner passes the selection, and turns each VAL1 into a signed amount, built-up land
 * divided by kSquareMetresPerHectare. The movements are sorted by item, category, village and
 * role, and each becomes one row with its amount in one of the ten I/E columns.
 */
#include "reports/land_movements.h"

#include "reports/listed_taxpayers.h"
#include "report/receipt.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace dajdor::reports {
namespace {

const QString kBuiltUpLand = QStringLiteral("Impozit pe teren intravilan");
const QString kOtherLand = QStringLiteral("Impozit pe teren extravilan");
const QString kSale = QStringLiteral("Vanzare");
const QString kPurchase = QStringLiteral("Cumparare");
constexpr double kSquareMetresPerHectare = 10000;

// VAL1 is text; the value as typed, a comma read as the point.
double typedValue(const QString& text) {
  QString t = text.trimmed();
  t.replace(',', '.');
  return t.toDouble();
}

struct Movement {
  QString item, category, village, role, document;
  std::int64_t number;
  QDate day;
  int column;       // 1 to 5
  bool builtUp;     // the "I" column, else "E"
  double hectares;  // signed
};

}  // namespace

int landCategoryColumn(const QString& item) {
  static const QHash<QString, int> columns{
      {"Teren arabil", 1},
      {"Vie", 2},
      {"Vie pe rod", 2},
      {"Vie pana la intrarea pe rod", 2},
      {"Pasune", 3},
      {"Faneata", 3},
      {"Pasuni - fanete", 3},
      {"Padure", 4},
      {"Fond forestier sau alt teren", 4},
      {"Livada", 5},
      {"Livada pe rod", 5},
      {"Livada pana la intrarea pe rod", 5},
  };
  // Matching is exact after trimming, so an item spelt with other case or wording gets column 0
  // and is skipped by landMovements.
  return columns.value(item.trimmed(), 0);
}

ListingTable landMovements(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  const auto rows = sql::query(
      context.db, "SELECT IDGOS, DOCJUS, NR, DINDATA, GRUPA, CATEG, DENUM, VAL1 FROM " +
                      sql::table(context.dataDir, tables::Debit) + " WHERE (GRUPA=" + sql::quote(kOtherLand) +
                      " OR GRUPA=" + sql::quote(kBuiltUpLand) + ") AND DINDATA BETWEEN " + sql::date(selection.from) +
                      " AND " + sql::date(selection.to) + " AND (CATEG=" + sql::quote(kSale) +
                      " OR CATEG=" + sql::quote(kPurchase) + ")");
  std::vector<Movement> found;
  // A debit whose IDGOS is not among the listed taxpayers is tested against this
  // default-constructed taxpayer, so whether it appears depends on how that record meets the
  // selection.
  const ListedTaxpayer nobody;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const QString item = rowText(*rows, r, "DENUM").trimmed();
    const int column = landCategoryColumn(item);
    if (column == 0) continue;
    const auto owner = taxpayers.constFind(rowWhole(*rows, r, "IDGOS"));
    const ListedTaxpayer& t = owner == taxpayers.cend() ? nobody : *owner;
    if (!t.passes(selection)) continue;
    const QString category = rowText(*rows, r, "CATEG").trimmed();
    const bool builtUp = rowText(*rows, r, "GRUPA").trimmed() == kBuiltUpLand;
    double value = typedValue(rowText(*rows, r, "VAL1"));
    // Example: a built-up sale with VAL1 "2500" becomes 2500 / 10000 = 0.25, then -0.25 below.
    if (builtUp) value /= kSquareMetresPerHectare;
    if (category == kSale) value = -value;
    found.push_back({item, category, t.village, t.role, rowText(*rows, r, "DOCJUS").trimmed(), rowWhole(*rows, r, "NR"),
                     rowDate(*rows, r, "DINDATA"), column, builtUp, value});
  }
  // stable_sort keeps the query's row order among movements with the same item, category, village
  // and role.
  std::stable_sort(found.begin(), found.end(), [](const Movement& a, const Movement& b) {
    return std::tie(a.item, a.category, a.village, a.role) < std::tie(b.item, b.category, b.village, b.role);
  });

  ListingTable table;
  table.fields = {"LOCALIT", "ROL", "DOCJUS", "NR", "DINDATA"};
  for (int n = 1; n <= 5; ++n) {
    table.fields.push_back("I" + std::to_string(n));
    table.fields.push_back("E" + std::to_string(n));
  }
  for (const Movement& m : found) {
    std::vector<sheet::FieldValue> row{textField(m.village), textField(m.role), textField(m.document),
                                       numberField(static_cast<double>(m.number)), dateField(m.day)};
    row.resize(table.fields.size(), numberField(0));
    row[5 + 2 * static_cast<std::size_t>(m.column - 1) + (m.builtUp ? 0 : 1)] = numberField(m.hectares);
    table.rows.push_back(std::move(row));
  }
  // The template's #UAT and #PERIOADA marks get the town hall's name and the period as dd.MM.yyyy
  // dates.
  table.mark("#UAT", "U.A.T. " + report::TownHall::fromRates(context.rates).name);
  table.mark("#PERIOADA", "perioada " + selection.from.toString("dd.MM.yyyy") + " - " + selection.to.toString("dd.MM.yyyy"));
  return table;
}

}  // namespace dajdor::reports
