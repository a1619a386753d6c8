/*
 * Builds the buildings register. Each Pag2 row whose taxpayer is listed and passes the selection
 * goes through dwellings(). That function sums the eight building slots by material, keeps the
 * latest year, and takes the single annex slot. A result is kept when the selection is checked or
 * some building area exists. Rows follow register order and end with the year's building tax.
 * Taxpayers other than natural persons get zero areas and years.
 */
#include "reports/assessment_registers.h"

#include "register/taxpayer.h"
#include "reports/listed_taxpayers.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace dajdor::reports {
namespace {

// C1 ... C8 of the template: dwellings of brick or concrete, of wood or
// clay, annexes the same, each area and latest year.
struct Dwellings {
  // Areas are summed per material. The matching year field holds the latest year seen, and stays 0
  // when there is none.
  double brickArea = 0, otherArea = 0, brickAnnexArea = 0, otherAnnexArea = 0;
  std::int64_t brickYear = 0, otherYear = 0, brickAnnexYear = 0, otherAnnexYear = 0;
  double builtArea = 0;  // the eight buildings together
};

Dwellings dwellings(const engine::RowSource& rows, std::size_t r) {
  Dwellings d;
  for (int n = 1; n <= 8; ++n) {
    const std::string c = "C" + std::to_string(n);
    const double area = rowNumber(rows, r, c + "S");
    // A slot with zero or negative area is skipped, so its year and material are ignored.
    if (area <= 0) continue;
    const std::int64_t year = rowWhole(rows, r, c + "A");
    // Material code 0 is brick or concrete; every other code counts as the other material.
    const bool brick = rowWhole(rows, r, c + "C") == 0;
    (brick ? d.brickArea : d.otherArea) += area;
    std::int64_t& latest = brick ? d.brickYear : d.otherYear;
    // Two brick slots built in 1990 and 2005 leave brickYear at 2005.
    latest = std::max(latest, year);
    d.builtArea += area;
  }
  const double annexArea = rowNumber(rows, r, "CAS");
  const std::int64_t annexYear = rowWhole(rows, r, "CAA");
  // The annex is taken whatever its area, but it is not added to builtArea. A taxpayer with only
  // an annex is therefore listed only when the selection is checked.
  if (rowWhole(rows, r, "CAC") == 0) {
    d.brickAnnexArea = annexArea;
    // A brick annex's year below 1 becomes 0, while the other annex's year is copied as read.
    d.brickAnnexYear = annexYear < 1 ? 0 : annexYear;
  } else {
    d.otherAnnexArea = annexArea;
    d.otherAnnexYear = annexYear;
  }
  return d;
}

}  // namespace

ListingTable buildingsRegister(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  QStringList columns{"IDGOS", "CAS", "CAA", "CAC"};
  for (int n = 1; n <= 8; ++n)
    for (const char* part : {"S", "A", "C"}) columns << QStringLiteral("C%1%2").arg(n).arg(part);
  const auto pages =
      sql::query(context.db, "SELECT " + columns.join(", ") + " FROM " + sql::table(context.dataDir, tables::Pag2));
  // If a taxpayer has several Pag2 rows, insert() keeps only the last one that qualifies.
  QHash<std::int64_t, Dwellings> found;
  for (std::size_t r = 0; r < pages->rowCount(); ++r) {
    const std::int64_t idgos = rowWhole(*pages, r, "IDGOS");
    const auto owner = taxpayers.constFind(idgos);
    if (owner == taxpayers.cend() || !owner->passes(selection)) continue;
    const Dwellings d = dwellings(*pages, r);
    if (selection.checked || d.builtArea > 0) found.insert(idgos, d);
  }
  const auto taxes = yearTaxes(context.db, context.dataDir, QStringLiteral("Impozit pe cladiri"));

  ListingTable table;
  table.fields = {"ROL", "NUMEP", "CNP", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"};
  for (const std::int64_t idgos : inRegisterOrder(found.keys(), taxpayers)) {
    const ListedTaxpayer& t = taxpayers[idgos];
    // A legal person's buildings are valued, not measured: only his tax is shown.
    const Dwellings d = t.type.toUpper() == reg::kNaturalPerson ? found.value(idgos) : Dwellings{};
    table.rows.push_back({textField(t.role), textField(t.name), textField(t.code), numberField(d.brickArea),
                          numberField(static_cast<double>(d.brickYear)), numberField(d.otherArea),
                          numberField(static_cast<double>(d.otherYear)), numberField(d.brickAnnexArea),
                          numberField(static_cast<double>(d.brickAnnexYear)), numberField(d.otherAnnexArea),
                          numberField(static_cast<double>(d.otherAnnexYear)),
                          numberField(static_cast<double>(taxes.value(idgos)))});
  }
  table.mark("#LOC", registerLocality(context, selection));
  return table;
}

}  // namespace dajdor::reports
