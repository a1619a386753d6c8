// "Tabel Cladiri impozabile": the natural persons' buildings counted, measured
// and taxed at an estimate, in the table the tax agency asks for.
#pragma once

#include "reports/listing_context.h"
#include "reports/listing_selection.h"
#include "reports/listing_table.h"

namespace dajdor::admin {
class Rates;
}

namespace dajdor::reports {

struct EstimatedBuilding {
  double area = 0;       // CnS, m²
  int yearBuilt = 0;     // CnA
  int material = 0;      // CnC, 0 brick or concrete
  QString zone;          // CnZ
  QString rank;          // CnR, "0" or "I" ... "VI"
  int number = 1;        // n: 1 the domicile, 2 to 4 the other buildings
  bool exempt = false;   // SCCLAD
};

// The rate's input: "IC" (material 0) or "IC2", then "Z" + zone + "R" + the
// rank as a number ("ICZAR4").
QString buildingRateName(const EstimatedBuilding& building);

// The tax a building would pay, in whole lei: the area at the rate, 5% more
// for every started 50 m² above 150, less 10% past 30 years and 20% past 50,
// times 1.65, 2.5 or 4 for the first, second and third building besides the
// domicile; 0 when exempt.
std::int64_t EstimatedBuildingTax(const EstimatedBuilding& building, const admin::Rates& rates, int currentYear);

// The markers of the template "Cladiri" (it has no record row); the rows are
// the buildings themselves (TIP, ROL, SCCLAD, CS, CA, CC, CZ, CR, NRC, IMPOZIT).
ListingTable taxableBuildings(const ListingContext& context, const ListingSelection& selection);

}  // namespace dajdor::reports
