/*
 * Computes a legal person's building or annex tax as a percent of the value, taking the rate named
 * by a prefix and an age slot. The two public functions differ only in that prefix.
 */
#include "register/legal_building_tax.h"

#include "store/currency.h"

namespace dajdor::reg {
namespace {

std::int64_t legalTax(const admin::Rates& rates, const QString& ratePrefix, int workYear, bool amortised,
                      const QDate& valuationDate, double value) {
  const int age = workYear - valuationDate.year();
  // Ages 0 to 3 take slot "1", ages 4 and 5 take "2", and any other age, including a negative one,
  // takes "3". Example: a valuation 5 years before the work year gives "2".
  const char* slot = age >= 0 && age < 4 ? "1" : age >= 4 && age < 6 ? "2" : "3";
  // In four decimals before returning to whole lei, so 100000 x 0.85 x 1 % is
  // 850 and not 849.99999...
  const Currency base = amortised ? Currency::fromDouble(value) * Currency::fromUnits(8500) : Currency::fromDouble(value);
  // An amortised building always uses the first rate, whatever its age.
  const Currency rate = Currency::fromDouble(rates.value(ratePrefix + (amortised ? "1" : slot)));
  return base.percent(rate).rounded();
}

}  // namespace

std::int64_t LegalBuildingTax(const admin::Rates& rates, int workYear, bool amortised,
                              const QDate& valuationDate, double value) {
  return legalTax(rates, "CotaPJC", workYear, amortised, valuationDate, value);
}

std::int64_t LegalAnnexTax(const admin::Rates& rates, int workYear, bool amortised,
                           const QDate& valuationDate, double value) {
  return legalTax(rates, "CotaPJCA", workYear, amortised, valuationDate, value);
}

}  // namespace dajdor::reg
