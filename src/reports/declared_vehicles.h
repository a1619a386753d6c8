// The vehicles the tax agency's declaration lists: one per car counted on the
// taxpayers' vehicle pages, with its owner as the register holds him.
#pragma once

#include <QList>
#include <QString>

namespace engine {
class Database;
}
namespace dajdor {
class Interaction;
}

namespace dajdor::reports {

struct VehicleOwner {
  QString role;          // ROL
  QString name;          // NUMEP
  QString code;          // CNP, may be empty
  QString address;       // ADRESA, trimmed
  bool naturalPerson;    // TIP "FIZICA"
  bool exemptVehicles;   // SCAUTO "DA"
};

struct DeclaredVehicle {
  VehicleOwner owner;
  int type;      // Tip_mijloc_auto
  int capacity;  // Capacitate_cilindrica, cm3
};

// Column AUTO10 holds the capacity of one car over 3000 cm3 as the vehicles
// page stores it, or a count of such cars as the agricultural register import
// writes it: at least 3000 is one car of that capacity, less is that many cars
// of the class's 3200.
inline constexpr int kLargeCarCapacity = 3000;

// Every car of the vehicle pages, owners in the order of village and role, each
// owner's cars in the order of the page's columns AUTO1 ... AUTO16. One progress
// step per taxpayer.
QList<DeclaredVehicle> declaredVehicles(engine::Database& db, const QString& dataDir, Interaction& interaction);

}  // namespace dajdor::reports
