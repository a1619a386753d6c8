/*
 * Builds the land register, with columns C1 to C13 per taxpayer. It reads the Datorii land-tax
 * rows that have no DOCJUS. Built-up items go into C1 to C6 and other items into C8 to C12. C7 and
 * C13 are then overwritten with the year's built-up and other land tax. Without a checked
 * selection, only rows with positive quantity are read; with one, every passing taxpayer is added.
 * registerLocality, defined here, supplies the #LOC mark for several registers.
 */
#include "reports/assessment_registers.h"

#include "admin/rates.h"
#include "reports/listed_taxpayers.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QHash>

#include <array>

namespace dajdor::reports {
namespace {

const QString kBuiltUpLand = QStringLiteral("Impozit pe teren intravilan");
const QString kOtherLand = QStringLiteral("Impozit pe teren extravilan");
// Indexes count from 0, so 6 is C7 and 12 is C13. No item maps to these two columns.
constexpr std::size_t kBuiltUpTax = 6, kOtherTax = 12;  // C7, C13

// C1 ... C13 of the template, from 0.
std::optional<std::size_t> landColumn(bool builtUp, const QString& item) {
  static const QHash<QString, std::size_t> builtUpColumns{{"Curti-constructii", 0}, {"Teren arabil", 1}, {"Vie", 2},
                                                          {"Livada", 3},           {"Padure", 4},       {"Pasune", 5},
                                                          {"Faneata", 5}};
  static const QHash<QString, std::size_t> otherColumns{{"Teren arabil", 7},
                                                        {"Vie pe rod", 8},
                                                        {"Livada pe rod", 9},
                                                        {"Fond forestier sau alt teren", 10},
                                                        {"Pasuni - fanete", 11}};
  const auto& columns = builtUp ? builtUpColumns : otherColumns;
  const auto found = columns.constFind(item.trimmed());
  if (found == columns.cend()) return std::nullopt;
  return *found;
}

}  // namespace

QString registerLocality(const ListingContext& context, const ListingSelection& selection) {
  // When any village is allowed, the locality comes from the rates; otherwise it is the selected
  // village.
  return selection.anyVillage() ? context.rates.text("LocalitateaLab").trimmed() : selection.village.trimmed();
}

ListingTable landRegister(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  // A row counts only when DOCJUS is NULL or the empty quoted string.
  QString statement = "SELECT IDGOS, GRUPA, DENUM, CANT FROM " + sql::table(context.dataDir, tables::Datorii) +
                      " WHERE GRUPA LIKE " + sql::quote("Impozit pe teren%") + " AND (DOCJUS IS NULL OR DOCJUS=" +
                      sql::quote("") + ")";
  if (!selection.checked) statement += " AND CANT>0";
  const auto rows = sql::query(context.db, statement);
  QHash<std::int64_t, std::array<double, 13>> land;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const std::int64_t idgos = rowWhole(*rows, r, "IDGOS");
    const auto owner = taxpayers.constFind(idgos);
    if (owner == taxpayers.cend() || !owner->passes(selection)) continue;
    // The entry is created before the column and quantity checks. A taxpayer whose rows all map
    // nowhere therefore still gets a row of zeros.
    auto& columns = land[idgos];  // a new taxpayer starts at zeros
    // Any group other than the built-up one, extravilan included, uses the other column table.
    const auto column = landColumn(rowText(*rows, r, "GRUPA").trimmed() == kBuiltUpLand, rowText(*rows, r, "DENUM"));
    const double quantity = rowNumber(*rows, r, "CANT");
    // For example, Pasune 2 and Faneata 1.5 give C6 = 3.5. Two Teren arabil rows of 1 and then 2
    // leave C2 = 2.
    if (!column || quantity == 0) continue;
    // Pasture and hay share a column; any other item's later row replaces the earlier.
    columns[*column] = *column == 5 ? columns[*column] + quantity : quantity;
  }
  if (selection.checked) {
    for (auto t = taxpayers.cbegin(); t != taxpayers.cend(); ++t)
      if (t->passes(selection)) land.insert(t.key(), land.value(t.key()));
  }
  const auto builtUpTaxes = yearTaxes(context.db, context.dataDir, kBuiltUpLand);
  const auto otherTaxes = yearTaxes(context.db, context.dataDir, kOtherLand);

  ListingTable table;
  table.fields = {"ROL", "NUMEP", "CNP"};
  for (int n = 1; n <= 13; ++n) table.fields.push_back("C" + std::to_string(n));
  for (const std::int64_t idgos : inRegisterOrder(land.keys(), taxpayers)) {
    std::array<double, 13> columns = land.value(idgos);
    // value() yields 0 for a taxpayer without a tax, so the tax columns are always set.
    columns[kBuiltUpTax] = static_cast<double>(builtUpTaxes.value(idgos));
    columns[kOtherTax] = static_cast<double>(otherTaxes.value(idgos));
    const ListedTaxpayer& t = taxpayers[idgos];
    std::vector<sheet::FieldValue> row{textField(t.role), textField(t.name), textField(t.code)};
    for (const double value : columns) row.push_back(numberField(value));
    table.rows.push_back(std::move(row));
  }
  table.mark("#LOC", registerLocality(context, selection));
  return table;
}

}  // namespace dajdor::reports
