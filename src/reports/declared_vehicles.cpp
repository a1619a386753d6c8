/*
 * Turns the counts on each taxpayer's vehicle page into one DeclaredVehicle per car. The query
 * joins the register with the vehicle page, ordered by village and role. For each row, columns
 * AUTO1 to AUTO16 are read in order, and each count expands into that many cars of its class's
 * type and top capacity. AUTO10 is read as a capacity when it is large. The progress bar takes one
 * step per joined row.
 */
#include "reports/declared_vehicles.h"

#include "register/taxpayer.h"
#include "store/interaction.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <array>
#include <string>

namespace dajdor::reports {
namespace {

struct CarClass {
  int type;
  int capacity;  // the top of the class
};

// Column AUTO<n> is entry n - 1.
constexpr std::array<CarClass, 16> kCarClasses{{{1, 1400},
                                                {1, 1600},
                                                {2, 1800},
                                                {2, 2000},
                                                {3, 2200},
                                                {3, 2400},
                                                {3, 2600},
                                                {4, 2800},
                                                {4, 3000},
                                                {5, 3200},
                                                {1, 1200},
                                                {1, 1000},
                                                {1, 800},
                                                {1, 600},
                                                {1, 400},
                                                {1, 200}}};
constexpr int kLargeCarColumn = 10;
constexpr int kLargeCarCapacity = 3000;  // the least capacity the vehicles page stores in it

VehicleOwner owner(const engine::RowSource& rows, std::size_t r) {
  // Role is kept untrimmed. Exemption is only the exact text "DA" after trimming.
  return {rowText(rows, r, "ROL"),
          rowText(rows, r, "NUMEP").trimmed(),
          rowText(rows, r, "CNP").trimmed(),
          rowText(rows, r, "ADRESA").trimmed(),
          rowText(rows, r, "TIP").trimmed() == reg::kNaturalPerson,
          rowText(rows, r, "SCAUTO").trimmed() == QStringLiteral("DA")};
}

void appendCars(QList<DeclaredVehicle>& vehicles, const VehicleOwner& who, int column, std::int64_t value) {
  // Column n maps to entry n - 1. Columns 11 to 16 are the smaller type-1 classes, from 1200 down
  // to 200.
  const CarClass& carClass = kCarClasses[static_cast<std::size_t>(column - 1)];
  // For example, AUTO10 = 3500 gives one car of type 5 with capacity 3500, exactly 3000 gives one
  // car of 3000, and AUTO10 = 2 gives two cars of 3200.
  if (column == kLargeCarColumn && value >= kLargeCarCapacity) {
    vehicles.append({who, carClass.type, static_cast<int>(value)});
    return;
  }
  // A count of zero or less adds no car.
  for (std::int64_t i = 0; i < value; ++i) vehicles.append({who, carClass.type, carClass.capacity});
}

}  // namespace

QList<DeclaredVehicle> declaredVehicles(engine::Database& db, const QString& dataDir, Interaction& interaction) {
  const auto rows = sql::query(db, "SELECT A.SATUL, A.ROL, A.NUMEP, A.CNP, A.ADRESA, A.TIP, A.SCAUTO, B.*\nFROM " +
                                       sql::table(dataDir, tables::Gospodar) + " A\nJOIN " +
                                       sql::table(dataDir, tables::Pag5) +
                                       " B ON A.IDGOS=B.IDGOS\nORDER BY A.SATUL, A.ROL");
  QList<DeclaredVehicle> vehicles;
  ProgressScope progress(interaction, QStringLiteral("Export Auto..."), static_cast<int>(rows->rowCount()));
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const VehicleOwner who = owner(*rows, r);
    for (int column = 1; column <= static_cast<int>(kCarClasses.size()); ++column)
      appendCars(vehicles, who, column, rowWhole(*rows, r, "AUTO" + std::to_string(column)));
    progress.step();
  }
  return vehicles;
}

}  // namespace dajdor::reports
