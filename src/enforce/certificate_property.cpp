/*
 * Reads a taxpayer's assessment pages and vehicles once and turns them into certificate text.
 * propertyChoices builds the choice list with taxable values, buildingAndVehicleLines builds the
 * printed building and vehicle lines, and registerParcelLines reads parcels from the agricultural
 * register's own tables. Field names are built from fixed patterns: CC plus a zone; AL or L plus a
 * use number and a zone; C1 to C4 plus a suffix; and the two annex groups. A page with no row, or
 * a field the page lacks, reads as zero or empty text, so missing data drops a line instead of
 * failing.
 */
#include "enforce/certificate_property.h"

#include "register/building_tax.h"
#include "store/currency.h"
#include "store/files.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QFile>

namespace dajdor::enforce {
namespace {

// The position, counted from 1, is the use number in AL<k><zone>. For example, "vie" is read from
// AL4A to AL4E, so the order must stay as it is.
const QStringList kInsideLandUses{"teren arabil", "pasune", "faneata", "vie",
                                  "livada",       "neproductiv", "padure", "teren cu ape"};
// The position is the use number in L<k><zone> for land outside the built-up area, which is read
// for zones A to D only.
const QStringList kOutsideLandUses{"teren arabil",
                                   "pasuni-fanete",
                                   "vie pe rod",
                                   "vie pana la intrare pe rod",
                                   "livada pe rod",
                                   "livada pana la intrare pe rod",
                                   "padure",
                                   "teren de constructii",
                                   "teren neproductiv",
                                   "teren cu apa fara amenajari",
                                   "teren cu amenajari piscicole"};
constexpr int kBuildings = 4;

// The two annex groups of Pag2: area, year, material, zone and rank fields.
struct AnnexFields {
  const char *area, *year, *material, *zone, *rank;
};
// The first group's fields have no suffix; the second group's fields end in "2".
constexpr AnnexFields kAnnexes[2] = {{"CAS", "CAA", "CAC", "CAZ", "CAR"}, {"CAS2", "CAA2", "CAC2", "CAZ2", "CAR2"}};

// Only row 0 of the result is read by amount and text.
std::unique_ptr<engine::ResultSet> pageRow(engine::Database& data, const QString& dataDir, const QString& table,
                                           std::int64_t IDGOS) {
  return sql::query(data, "SELECT * FROM " + sql::table(dataDir, table) + "\nWHERE IDGOS=" + sql::number(IDGOS));
}

Currency amount(const engine::ResultSet* rows, const QString& field) {
  // A missing page, an empty page or an unknown field gives a default Currency, which the callers
  // treat as "no area".
  if (!rows || rows->isEmpty()) return {};
  const int column = rows->columnIndex(field.toStdString());
  return column < 0 ? Currency() : Currency::fromValue(rows->value(0, static_cast<std::size_t>(column)));
}
QString text(const engine::ResultSet* rows, const QString& field) {
  return rows && !rows->isEmpty() ? rowText(*rows, 0, field.toStdString()) : QString();
}

// Numbers as the program prints amounts: "0.00".
QString amountFormat(Currency value) { return QString::number(value.toDouble(), 'f', 2); }

QString materialText(std::int64_t code) {
  // Material code 0 adds " cod material 1 sau 2" and code 1 adds " cod material 3, 4 sau 5"; any
  // other code adds nothing.
  if (code == 0) return QStringLiteral(" cod material 1 sau 2");
  if (code == 1) return QStringLiteral(" cod material 3, 4 sau 5");
  return {};
}

QString buildingFragment(const engine::ResultSet* page, const QString& area, const QString& year,
                         const QString& material) {
  // For example, area 85.5, year "1975" and material 0 give " cu suprafata de 85.50 mp, an
  // constructie 1975 cod material 1 sau 2".
  return " cu suprafata de " + amountFormat(amount(page, area)) + " mp, an constructie " + text(page, year) +
         materialText(amount(page, material).truncated());
}

QString vehicleLine(const reg::VehicleDetail& vehicle, const QString& type) {
  QString line = type;
  const auto part = [&line](const QString& before, const QString& value, const QString& after = {}) {
    // A part is added only when its trimmed value is not blank. A capacity of zero or less passes
    // as empty text and is left out.
    if (!value.trimmed().isEmpty()) line += before + value.trimmed() + after;
  };
  part(" marca ", vehicle.make);
  part(" capacitate ", vehicle.capacity > 0 ? QString::number(vehicle.capacity) : QString(), " cmc");
  part(" serie sasiu ", vehicle.chassis);
  part(" serie motor ", vehicle.engine);
  return line;
}

}  // namespace

TaxpayerProperty readTaxpayerProperty(engine::Database& data, const QString& dataDir, std::int64_t IDGOS) {
  // Runs four reads in order: Pag4, Pag1, Pag2, then the vehicle details.
  return {pageRow(data, dataDir, tables::Pag4, IDGOS), pageRow(data, dataDir, tables::Pag1, IDGOS),
          pageRow(data, dataDir, tables::Pag2, IDGOS), reg::vehicleDetails(data, dataDir, IDGOS)};
}

QStringList propertyChoices(const TaxpayerProperty& property, const admin::Rates& rates) {
  QStringList choices{kAllProperties};
  // Land inside the built-up area uses all five zones; land outside it uses the first four.
  const QString zones = QStringLiteral("ABCDE");
  const auto landChoices = [&](const engine::ResultSet* page, const QString& field, const QString& use,
                               const QString& where, const QString& unit) {
    const Currency area = amount(page, field);
    // Only a positive area becomes a choice.
    if (area > Currency()) choices.append(use + where + amountFormat(area) + unit);
  };
  for (const QChar zone : zones) landChoices(property.insideLand.get(), QString("CC") + zone, "teren curti-constructii", " cu suprafata de ", " mp");
  // For example, k=2 and zone C read AL2C; 1.5 there gives "pasune intravilan, cu suprafata de
  // 1.50 ha".
  for (int k = 1; k <= kInsideLandUses.size(); ++k)
    for (const QChar zone : zones)
      landChoices(property.insideLand.get(), QString("AL%1%2").arg(k).arg(zone), kInsideLandUses[k - 1],
                  " intravilan, cu suprafata de ", " ha");
  for (int k = 1; k <= kOutsideLandUses.size(); ++k)
    for (const QChar zone : zones.left(4))
      landChoices(property.outsideLand.get(), QString("L%1%2").arg(k).arg(zone), kOutsideLandUses[k - 1],
                  " extravilan, cu suprafata de ", " ha");

  const engine::ResultSet* page = property.buildings.get();
  const auto buildingChoice = [&](const QString& kind, const QString& area, const QString& rateName) {
    // The taxable value is the area times the rate that rates holds under the name gridRate
    // returns.
    const Currency value = amount(page, area) * Currency::fromDouble(rates.value(rateName));
    choices.append(kind + " cu suprafata de " + amountFormat(amount(page, area)) + " mp si valoare impozabila de " +
                   amountFormat(value) + " lei");
  };
  for (int n = 1; n <= kBuildings; ++n) {
    const QString c = QString("C%1").arg(n);
    // A building with no positive area is skipped.
    if (amount(page, c + "S") <= Currency()) continue;
    // When the material field C<n>C reads zero, the rate comes from grid IC, otherwise from IC2.
    // The zone comes from C<n>Z and the rank position from C<n>R.
    const QString grid = amount(page, c + "C") == Currency() ? "IC" : "IC2";
    buildingChoice("cladire", c + "S", reg::gridRate(grid, text(page, c + "Z"), reg::rankPosition(text(page, c + "R"))));
  }
  for (int group = 1; group <= 2; ++group) {
    const AnnexFields& annex = kAnnexes[group - 1];
    // The annex groups take their rates from grids IA1 and IA2.
    if (amount(page, annex.area) <= Currency()) continue;
    buildingChoice("cladire-anexa", annex.area,
                   reg::gridRate(QString("IA%1").arg(group), text(page, annex.zone), reg::rankPosition(text(page, annex.rank))));
  }
  for (const reg::VehicleDetail& vehicle : property.vehicles) {
    const QString type = vehicle.type.trimmed();
    // A blank type is skipped, and "Autoturisme" is shown in the singular.
    if (!type.isEmpty()) choices.append(vehicleLine(vehicle, type == "Autoturisme" ? "Autoturism" : type));
  }
  return choices;
}

// Unlike propertyChoices, this lists no land and no taxable value, and prints the vehicle type
// exactly as stored after trimming.
QStringList buildingAndVehicleLines(const TaxpayerProperty& property) {
  QStringList lines;
  const engine::ResultSet* page = property.buildings.get();
  for (int n = 1; n <= kBuildings; ++n) {
    const QString c = QString("C%1").arg(n);
    if (amount(page, c + "S") > Currency()) lines.append("Cladire" + buildingFragment(page, c + "S", c + "A", c + "C"));
  }
  for (const AnnexFields& annex : kAnnexes)
    if (amount(page, annex.area) > Currency())
      lines.append("Cladiri-anexe" + buildingFragment(page, annex.area, annex.year, annex.material));
  for (const reg::VehicleDetail& vehicle : property.vehicles)
    if (!vehicle.type.trimmed().isEmpty()) lines.append(vehicleLine(vehicle, vehicle.type.trimmed()));
  return lines;
}

bool isRegisterDirectory(const QString& dir) {
  // A blank path, or a directory without Cap2B.dbf, is not a register.
  return !dir.trimmed().isEmpty() && QFile::exists(fileInDir(dir, "Cap2B.dbf"));
}

QStringList registerParcelLines(engine::Database& data, const QString& registerDir, const QString& ROL, int year) {
  // First looks up the owner's IDID by ROL in Identificare.dbf; only the first matching row is
  // used.
  const auto owner = sql::query(data, "SELECT IDID FROM " + sql::table(fileInDir(registerDir, "Identificare.dbf")) +
                                          "\nWHERE ROL=" + sql::quote(ROL));
  // An unknown ROL gives no lines.
  if (owner->isEmpty()) return {};
  const auto parcels = sql::query(
      data, "SELECT TARLA, NRTARLA, NRPARC, SUPIN, SUPEX FROM " + sql::table(fileInDir(registerDir, "Cap2B.dbf")) +
                "\nWHERE IDID=" + sql::number(rowWhole(*owner, 0, "IDID")) + " AND ANUL=" + sql::number(year) +
                "\nORDER BY RAND");
  QStringList lines;
  for (std::size_t r = 0; r < parcels->rowCount(); ++r) {
    const std::int64_t inside = rowWhole(*parcels, r, "SUPIN");
    // The inside and outside areas are added in square metres and shown in hectares; for example,
    // 2500 shows "0.25 HA".
    const std::int64_t squareMetres = inside + rowWhole(*parcels, r, "SUPEX");
    lines.append("Tarla " + rowText(*parcels, r, "TARLA") + " nr." + rowText(*parcels, r, "NRTARLA") + ", Parcela " +
                 rowText(*parcels, r, "NRPARC") + ", Suprafata: " + Currency::ratio(squareMetres, 10000).text() +
                 " HA, " + (inside > 0 ? "intravilan;" : "extravilan;"));
  }
  return lines;
}

}  // namespace dajdor::enforce
