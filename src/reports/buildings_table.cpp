/*
 * Estimates the building tax of natural persons and fills the markers of the "Cladiri" template.
 * taxableBuildings reads the four building slots of every Pag2 row. It keeps a building when its
 * owner is a listed natural person who passes the selection and its area is positive, and emits
 * one row for it with the tax from EstimatedBuildingTax. The same pass adds to Sums for all
 * buildings, for each slot number and for two area bands, and these become the #N markers.
 */
#include "reports/buildings_table.h"

#include "admin/rates.h"
#include "register/taxpayer.h"
#include "reports/listed_taxpayers.h"
#include "report/receipt.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <QStringList>

namespace dajdor::reports {
namespace {

// Example: " ii " becomes "II" and ranks as 2.
int rankNumber(const QString& rank) {
  static const QStringList ranks = {"I", "II", "III", "IV", "V", "VI"};
  return static_cast<int>(ranks.indexOf(rank.trimmed().toUpper())) + 1;  // "0" and the unknown: 0
}

// Slot 1 (the domicile), and any number outside 2 to 10, keep a factor of 1.
double buildingMultiplier(int number) {
  if (number == 2) return 1.65;
  if (number == 3) return 2.5;
  if (number >= 4 && number <= 10) return 4;
  return 1;
}

// Up to two decimals, none when whole: the area as the table's text shows it.
QString areaText(double area) {
  // Trailing zeros are removed, then the dot: 12.50 gives "12.5" and 100.00 gives "100". The dot
  // check stops the loop before it reaches the zeros of the whole part.
  QString text = QString::number(area, 'f', 2);
  while (text.contains('.') && (text.endsWith('0') || text.endsWith('.'))) text.chop(1);
  return text;
}

struct Sums {
  int count = 0;
  double area = 0;
  std::int64_t tax = 0;

  void add(double a, std::int64_t t) {
    ++count;
    area += a;
    tax += t;
  }
};

}  // namespace

// Example: material 1, zone "b" and rank "II" give "IC2ZBR2".
QString buildingRateName(const EstimatedBuilding& building) {
  return QStringLiteral("%1Z%2R%3")
      .arg(building.material == 0 ? "IC" : "IC2", building.zone.trimmed().toUpper())
      .arg(rankNumber(building.rank));
}

std::int64_t EstimatedBuildingTax(const EstimatedBuilding& building, const admin::Rates& rates, int currentYear) {
  if (building.exempt) return 0;
  const double rate = rates.value(buildingRateName(building));
  double value = building.area * rate;
  // Each step adds 5% of the area still above the threshold. At rate r, 260 m² adds (110 + 60 +
  // 10) × 0.05 r = 9r, for 269r in all.
  for (double excess = building.area - 150; excess > 0; excess -= 50) value += excess * 0.05 * rate;
  const int age = currentYear - building.yearBuilt;
  // An age of 31 to 50 years gives 0.9; an age above 50 gives 0.8.
  if (age > 50) value *= 0.8;
  else if (age > 30) value *= 0.9;
  // The slot factor applies only to a positive value; the result is divided by 1000 and passed to
  // RoundToInt.
  if (value > 0) value *= buildingMultiplier(building.number);
  return RoundToInt(value / 1000);
}

ListingTable taxableBuildings(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  QStringList columns{"IDGOS"};
  // The columns C1S to C4R hold the area, year, material, zone and rank of each of the four slots.
  for (int n = 1; n <= 4; ++n)
    for (const char* part : {"S", "A", "C", "Z", "R"}) columns << QStringLiteral("C%1%2").arg(n).arg(part);
  const auto pages =
      sql::query(context.db, "SELECT " + columns.join(", ") + " FROM " + sql::table(context.dataDir, tables::Pag2));

  ListingTable table;
  table.fields = {"TIP", "ROL", "SCCLAD", "CS", "CA", "CC", "CZ", "CR", "NRC", "IMPOZIT"};
  Sums all, byNumber[5], over100, over150;
  // Slots form the outer loop, so the rows are grouped by slot number first and by Pag2 row within
  // each slot.
  for (int n = 1; n <= 4; ++n) {
    const std::string c = "C" + std::to_string(n);
    for (std::size_t r = 0; r < pages->rowCount(); ++r) {
      const auto owner = taxpayers.constFind(rowWhole(*pages, r, "IDGOS"));
      // Owners missing from the register, owners of another type and owners outside the selection
      // are skipped.
      if (owner == taxpayers.cend() || owner->type.toUpper() != reg::kNaturalPerson || !owner->passes(selection))
        continue;
      const EstimatedBuilding b{rowNumber(*pages, r, c + "S"), static_cast<int>(rowWhole(*pages, r, c + "A")),
                                static_cast<int>(rowWhole(*pages, r, c + "C")), rowText(*pages, r, c + "Z").trimmed(),
                                rowText(*pages, r, c + "R").trimmed(), n, owner->exemptBuildings};
      // A slot without a positive area holds no building, so it is neither listed nor counted.
      if (b.area <= 0) continue;
      const std::int64_t tax = EstimatedBuildingTax(b, context.rates, context.today.year());
      table.rows.push_back({textField(owner->type), textField(owner->role),
                            textField(b.exempt ? QStringLiteral("DA") : QString()), numberField(b.area),
                            numberField(b.yearBuilt), numberField(b.material), textField(b.zone), textField(b.rank),
                            numberField(n), numberField(static_cast<double>(tax))});
      all.add(b.area, tax);
      byNumber[n].add(b.area, tax);
      // The bands do not overlap: an area above 150 counts only in over150, and one above 100 up
      // to 150 only in over100.
      if (b.area > 150) over150.add(b.area, tax);
      else if (b.area > 100) over100.add(b.area, tax);
    }
  }
  table.mark("#PRIMARIA", report::TownHall::fromRates(context.rates).name);
  table.mark("#N11", QString::number(all.count));
  // The total area keeps up to two decimals, while the per-slot areas below are rounded to whole
  // numbers.
  table.mark("#N12", areaText(all.area));
  table.mark("#N13", QString::number(all.tax));
  // Only slots 2 to 4 get markers, #N21 to #N43.
  for (int n = 2; n <= 4; ++n) {
    const QString marker = "#N" + QString::number(n);
    table.markNumber(marker + "1", byNumber[n].count);
    table.markNumber(marker + "2", RoundToInt(byNumber[n].area));
    table.markNumber(marker + "3", byNumber[n].tax);
  }
  table.markNumber("#N51", over100.count);
  table.markNumber("#N53", over100.tax);
  table.markNumber("#N61", over150.count);
  table.markNumber("#N63", over150.tax);
  table.counted = all.count;
  return table;
}

}  // namespace dajdor::reports
