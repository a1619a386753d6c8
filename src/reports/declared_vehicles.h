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
  bool naturalPerson = true;    // TIP "FIZICA"
  bool exemptVehicles = false;  // SCAUTO "DA"
};

struct DeclaredVehicle {
  VehicleOwner owner;
  int type = 0;      // Tip_mijloc_auto
  int capacity = 0;  // Capacitate_cilindrica, cm3
};

// Every car of the vehicle pages, owners in the order of village and role, each
// owner's cars in the order of the page's columns AUTO1 ... AUTO16, one per unit
// of a column's count. AUTO10 is read apart: the vehicles page stores there the
// capacity of one car over 3000 cm3, the agricultural register import a count
// of such cars. A value of at least 3000 is one car of that capacity, a smaller
// one that many cars at the class's 3200. One progress step per taxpayer.
QList<DeclaredVehicle> declaredVehicles(engine::Database& db, const QString& dataDir, Interaction& interaction);

}  // namespace dajdor::reports
