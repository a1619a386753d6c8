// The building tax of a legal person: the rate by the valuation's age, the
// depreciated building, and the four-decimal rounding.
#include "register/legal_building_tax.h"

#include <gtest/gtest.h>

using dajdor::admin::Rates;
using namespace dajdor::reg;

namespace {

TEST(LegalBuildingTax, RateFollowsTheAgeOfTheValuation) {
  Rates rates;
  rates.setText("CotaPJC1", "1");
  rates.setText("CotaPJC2", "10");
  rates.setText("CotaPJC3", "30");
  struct Case {
    QDate valuation;
    bool amortised;
    double value;
    std::int64_t tax;
  };
  const Case cases[] = {
      {QDate(2011, 6, 15), false, 100000, 1000},    // 3 years: first rate
      {QDate(2014, 1, 1), false, 100000, 1000},     // this year
      {QDate(2010, 12, 31), false, 100000, 10000},  // 4 years: second rate
      {QDate(2009, 1, 1), false, 100000, 10000},    // 5 years
      {QDate(2008, 12, 31), false, 100000, 30000},  // 6 years: third rate
      {QDate(2015, 1, 1), false, 100000, 30000},    // valued after the work year
      {QDate(2009, 1, 1), true, 100000, 850},       // depreciated: 85 % at the first rate
      {QDate(2011, 6, 15), false, 150, 2},          // 1.5 rounds away from zero
      {QDate(2011, 6, 15), false, 149, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LegalBuildingTax(rates, 2014, c.amortised, c.valuation, c.value), c.tax)
        << c.valuation.toString("dd.MM.yyyy").toStdString() << " " << c.value;
}

TEST(LegalBuildingTax, AnnexesUseTheirOwnRates) {
  Rates rates;
  rates.setText("CotaPJCA1", "1");
  rates.setText("CotaPJCA2", "12");
  rates.setText("CotaPJC2", "99");
  EXPECT_EQ(LegalAnnexTax(rates, 2014, true, QDate(2001, 3, 1), 100000), 850);
  EXPECT_EQ(LegalAnnexTax(rates, 2014, false, QDate(2010, 3, 1), 100000), 12000);
  rates.setText("CotaPJCA1", "0.25");
  EXPECT_EQ(LegalAnnexTax(rates, 2014, false, QDate(2013, 3, 1), 1000), 3);  // 2.5
}

}  // namespace
