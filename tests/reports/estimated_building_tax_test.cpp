// The estimated building tax of the buildings table, case by case.
#include "reports/buildings_table.h"

#include "admin/rates.h"

#include <gtest/gtest.h>

namespace dajdor::reports {
namespace {

// One building with its expected tax in whole units; what names the case in the failure trace.
struct TaxCase {
  const char* what;
  EstimatedBuilding building;
  std::int64_t tax;
};

TEST(EstimatedBuildingTax, AreaStepsAgeAndRankOfTheBuilding) {
  admin::Rates rates;
  // Rate names join IC or IC2 by material, then Z and the zone letter, then R and the rank; the
  // last check shows "a" and "IV" becoming "IC2ZAR4".
  rates.setText("ICZAR1", "1000");   // brick or concrete, zone A, rank I
  rates.setText("IC2ZAR1", "400");   // any other material
  rates.setText("ICZBR0", "600");    // rank "0"
  rates.setText("ICZCR6", "200");    // rank VI
  // Against the construction years below, this gives ages of 30, 40, 50 and 60.
  const int year = 2026;
  // Orders 2, 3 and 4 turn a tax of 100 into 165, 250 and 400. A zone with no rate gives 0 even
  // then, and an exemption gives 0.
  const TaxCase cases[] = {
      // 100 × 1000 / 1000
      {"plain", {100, 2020, 0, "A", "I", 1, false}, 100},
      // 200 × 1000 + 50 × 5% × 1000 = 202 500 -> 202.5, halves away from zero
      {"200 m2: one 5% step", {200, 2020, 0, "A", "I", 1, false}, 203},
      // 260 × 1000 + (110 + 60 + 10) × 5% × 1000 = 269 000
      {"260 m2: three 5% steps", {260, 2020, 0, "A", "I", 1, false}, 269},
      {"150 m2: no step", {150, 2020, 0, "A", "I", 1, false}, 150},
      {"30 years: not reduced", {100, 1996, 0, "A", "I", 1, false}, 100},
      {"40 years: 10% less", {100, 1986, 0, "A", "I", 1, false}, 90},
      {"50 years: 10% less", {100, 1976, 0, "A", "I", 1, false}, 90},
      {"60 years: 20% less", {100, 1966, 0, "A", "I", 1, false}, 80},
      {"other material: IC2", {100, 2020, 3, "A", "I", 1, false}, 40},
      {"rank 0", {100, 2020, 0, "B", "0", 1, false}, 60},
      {"rank VI, zone in lower case", {100, 2020, 0, "c", "vi", 1, false}, 20},
      {"first building besides the domicile", {100, 2020, 0, "A", "I", 2, false}, 165},
      {"second", {100, 2020, 0, "A", "I", 3, false}, 250},
      {"third", {100, 2020, 0, "A", "I", 4, false}, 400},
      {"exempt", {100, 2020, 0, "A", "I", 1, true}, 0},
      {"no rate for the zone", {100, 2020, 0, "Q", "I", 2, false}, 0},
  };
  for (const TaxCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EstimatedBuildingTax(c.building, rates, year), c.tax);
  }
  // Material 1 selects IC2, the zone is upper-cased and the rank "IV" becomes 4.
  EXPECT_EQ(buildingRateName({100, 2020, 1, "a", "IV", 1, false}), "IC2ZAR4");
}

}  // namespace
}  // namespace dajdor::reports
