/*
 * Builds the cumulated register, with 27 numeric columns (A1 to A27) per taxpayer. The Pag2 pass
 * adds the building areas and latest years of natural persons into columns 0 to 7. The Datorii
 * pass reads the assessment rows (TIP 'A', group starting "Impozit ") and adds the building, land
 * and vehicle taxes plus the land areas. When the selection is checked, every passing taxpayer
 * gets a line, filled with zeros if they have no data. Rows follow register order.
 */
#include "reports/assessment_registers.h"

#include "admin/rates.h"
#include "register/taxpayer.h"
#include "reports/listed_taxpayers.h"
#include "reports/vehicle_listings.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>

namespace dajdor::reports {
namespace {

using Line = std::array<double, 27>;  // A1 ... A27, from 0
// Indexes count from 0: 8 is A9, 16 is A17, 25 is A26 and 26 is A27.
constexpr std::size_t kBuildingTax = 8, kBuiltUpTax = 16, kOtherTax = 25, kVehicleTax = 26;

// The area column accumulates the area, and the column after it keeps the latest year. Line
// columns start at 0, so a year of 0 leaves the year column at 0.
void addBuilding(Line& line, std::size_t areaColumn, double area, double year) {
  line[areaColumn] += area;
  line[areaColumn + 1] = std::max(line[areaColumn + 1], year);
}

// A1 to A8: dwellings and annexes by material (0 brick or concrete, 1 wood or clay).
void addBuildings(Line& line, const engine::RowSource& rows, std::size_t r) {
  // Only material codes 0 and 1 are counted; a slot with any other code adds neither area nor
  // year. For example, brick slots of 50 built in 1980 and 30 built in 2000 give A1 = 80 and A2 =
  // 2000.
  for (int n = 1; n <= 8; ++n) {
    const std::string c = "C" + std::to_string(n);
    const double area = rowNumber(rows, r, c + "S");
    const std::int64_t material = rowWhole(rows, r, c + "C");
    if (area > 0 && (material == 0 || material == 1))
      addBuilding(line, material == 0 ? 0 : 2, area, rowNumber(rows, r, c + "A"));
  }
  // Two annex slots are read: the unsuffixed CAS/CAA/CAC and the second one with suffix "2".
  for (const char* annex : {"", "2"}) {
    const std::string s = annex;
    const double area = rowNumber(rows, r, "CAS" + s);
    const std::int64_t material = rowWhole(rows, r, "CAC" + s);
    if (area > 0 && (material == 0 || material == 1))
      addBuilding(line, material == 0 ? 4 : 6, area, rowNumber(rows, r, "CAA" + s));
  }
}

// Maps a land item to its area column. The built-up group uses 9 to 15 (A10 to A16), and any other
// group uses 17 to 24 (A18 to A25). Pasune and Faneata share column 11.
std::optional<std::size_t> landColumn(const QString& group, const QString& item) {
  static const QHash<QString, std::size_t> builtUp{{"Curti-constructii", 9}, {"Teren arabil", 10}, {"Pasune", 11},
                                                   {"Faneata", 11},          {"Vie", 12},          {"Livada", 13},
                                                   {"Padure", 14},           {"Teren cu ape", 15}};
  static const QHash<QString, std::size_t> other{{"Teren arabil", 17},
                                                 {"Pasuni - fanete", 18},
                                                 {"Vie pe rod", 19},
                                                 {"Livada pe rod", 20},
                                                 {"Fond forestier sau alt teren", 21},
                                                 {"Teren de constructii", 22},
                                                 {"Teren cu apa, fara amenajari piscicole", 23},
                                                 {"Teren cu amenajari piscicole", 24}};
  // Every group other than "Impozit pe teren intravilan" looks items up in the other table.
  const auto& columns = group == QLatin1String("Impozit pe teren intravilan") ? builtUp : other;
  const auto found = columns.constFind(item.trimmed());
  if (found == columns.cend()) return std::nullopt;
  return *found;
}

// A9 to A27 from the year's assessment lines.
void addAssessment(Line& line, const QString& group, const QString& item, double quantity, double tax) {
  if (group == QLatin1String("Impozit pe cladiri")) {
    line[kBuildingTax] += tax;
  } else if (group == kVehicleTaxGroup) {
    line[kVehicleTax] += tax;
  } else if (group.startsWith(QLatin1String("Impozit pe teren "))) {
    const bool builtUp = group == QLatin1String("Impozit pe teren intravilan");
    line[builtUp ? kBuiltUpTax : kOtherTax] += tax;
    // An item without a column still adds its tax above, but its quantity is dropped.
    if (const auto column = landColumn(group, item)) line[*column] += quantity;
  }
}

}  // namespace

ListingTable cumulatedRegister(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  QHash<std::int64_t, Line> lines;
  QStringList columns{"IDGOS", "CAS", "CAA", "CAC", "CAS2", "CAA2", "CAC2"};
  for (int n = 1; n <= 8; ++n)
    for (const char* part : {"S", "A", "C"}) columns << QStringLiteral("C%1%2").arg(n).arg(part);
  const auto pages =
      sql::query(context.db, "SELECT " + columns.join(", ") + " FROM " + sql::table(context.dataDir, tables::Pag2));
  for (std::size_t r = 0; r < pages->rowCount(); ++r) {
    const std::int64_t idgos = rowWhole(*pages, r, "IDGOS");
    const auto owner = taxpayers.constFind(idgos);
    // A legal person's buildings are valued, not measured: no areas.
    if (owner == taxpayers.cend() || owner->type.toUpper() != reg::kNaturalPerson || !owner->passes(selection))
      continue;
    Line buildings{};
    addBuildings(buildings, *pages, r);
    // The scratch line is filled first, so taxpayers without any counted building get no entry
    // from operator[]. Filling lines[idgos] directly adds to what is already there, so several
    // Pag2 rows of one taxpayer add up.
    if (buildings != Line{}) addBuildings(lines[idgos], *pages, r);  // a line only for one who has some
  }
  const auto debts = sql::query(context.db, "SELECT IDGOS, GRUPA, DENUM, CANT, SUMA2 FROM " +
                                                sql::table(context.dataDir, tables::Datorii) + " WHERE TIP=" +
                                                sql::quote("A") + " AND GRUPA LIKE " + sql::quote("Impozit %"));
  for (std::size_t r = 0; r < debts->rowCount(); ++r) {
    const std::int64_t idgos = rowWhole(*debts, r, "IDGOS");
    const auto owner = taxpayers.constFind(idgos);
    if (owner == taxpayers.cend() || !owner->passes(selection)) continue;
    const double quantity = rowNumber(*debts, r, "CANT"), tax = static_cast<double>(rowWhole(*debts, r, "SUMA2"));
    // Rows with both quantity and tax at zero are skipped, so they create no line through
    // operator[].
    if (quantity == 0 && tax == 0) continue;
    // The group is trimmed here, and the item is trimmed inside landColumn.
    addAssessment(lines[idgos], rowText(*debts, r, "GRUPA").trimmed(), rowText(*debts, r, "DENUM"), quantity, tax);
  }
  if (selection.checked) {
    for (auto t = taxpayers.cbegin(); t != taxpayers.cend(); ++t)
      if (t->passes(selection)) lines.insert(t.key(), lines.value(t.key()));
  }

  ListingTable table;
  table.fields = {"ROL", "NUMEP"};
  for (int n = 1; n <= 27; ++n) table.fields.push_back("A" + std::to_string(n));
  for (const std::int64_t idgos : inRegisterOrder(lines.keys(), taxpayers)) {
    const ListedTaxpayer& t = taxpayers[idgos];
    std::vector<sheet::FieldValue> row{textField(t.role), textField(t.name)};
    // The 27 values are pushed in A1 to A27 order, matching the fields set above.
    for (const double value : lines.value(idgos)) row.push_back(numberField(value));
    table.rows.push_back(std::move(row));
  }
  // The locality always comes from the rates, whatever village the selection names.
  table.mark("#Localitatea", context.rates.text("LocalitateaLab").trimmed());
  table.markNumber("#ANUL", context.workYear);
  return table;
}

}  // namespace dajdor::reports
