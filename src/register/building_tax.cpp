/*
 * Computes the buildings and annexes lines of the "Impozit pe cladiri" group from a page of
 * inputs. AssessBuildings and AssessAnnexes choose the natural or legal path from the taxpayer.
 * For natural persons, rates per square metre are named by gridRate and adjusted for size, age and
 * dwelling position. For legal persons, the whole-lei amounts from LegalBuildingTax and
 * LegalAnnexTax are summed. Every path gives zero tax to a taxpayer exempt from building tax and
 * sets a reduction from a bonus rate, which for legal persons applies only when the administration
 * grants it.
 */
#include "register/building_tax.h"

#include "register/legal_building_tax.h"
#include "register/page_catalogue.h"
#include "store/text_rules.h"

#include <QDate>

#include <array>

namespace dajdor::reg {
namespace {

const QString kBuildingsLine = QStringLiteral("Cladiri");
const QString kAnnexesLine = QStringLiteral("Cladiri-Anexe");
const QString kSquareMetres = QStringLiteral("mp");
const QString kInventoryValue = QStringLiteral("Lei-Val.");

// Older buildings are taxed less: over 30 years x 0.9, over 50 years x 0.8.
Currency ageReduced(Currency value, int workYear, std::int64_t year) {
  // A building put up 40 years before the work year has age 40 and takes the x 0.9 branch. Exactly
  // 30 keeps the full value, and exactly 50 still gets x 0.9.
  const std::int64_t age = workYear - year;
  if (age <= 30) return value;
  return value * Currency::fromUnits(age <= 50 ? 9000 : 8000);
}

// +5 % for each started 50 m2 above 150 m2.
Currency sizeIncreased(Currency value, Currency area) {
  // Adding 49.99 before dividing by 50 counts started blocks. 151 m2 gives 50.99, one block, x
  // 1.05; 150 m2 gives 49.99, no block; 200.01 m2 gives 100.00, two blocks, x 1.10. Areas below
  // 150 make the sum negative, and the next line clamps that to zero blocks.
  const Currency over = area - Currency::whole(150) + Currency::fromUnits(499900);
  const std::int64_t blocks = over < Currency() ? 0 : over.units() / Currency::whole(50).units();
  return value * (Currency::whole(1) + Currency::fromUnits(500) * blocks);
}

// A second, third, fourth and further dwelling of the same owner is taxed more.
Currency dwellingIncreased(Currency value, int dwelling) {
  // A zero or negative value passes through unchanged. Otherwise the second dwelling gets x 1.65,
  // the third x 2.5 and the fourth to tenth x 4. A position of 0, 1 or above 10 leaves the value
  // as it is.
  if (value <= Currency()) return value;
  if (dwelling == 2) return value * Currency::fromUnits(16500);
  if (dwelling == 3) return value * Currency::fromUnits(25000);
  if (dwelling >= 4 && dwelling <= 10) return value * Currency::whole(4);
  return value;
}

// Reads the input as a whole number and narrows it to int, for list positions and dwelling counts.
int position(const PageValues& page, const QString& name) { return static_cast<int>(pageWhole(page, name)); }

// Only the text DA counts as ticked, in any letter case and with surrounding spaces; anything
// else, empty included, is false.
bool ticked(const PageValues& page, const QString& name) { return page.value(name).trimmed().toUpper() == "DA"; }

QDate evaluationDate(const PageValues& page, const QString& name) {
  // Text not in day.month.year form gives an invalid QDate, which is passed on as it is.
  return QDate::fromString(page.value(name).trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// The bonus of a legal person's line: granted only when the administration gives it to them.
void legalBonus(DebtLine& line, const TaxContext& context, const QString& percentRate, bool exempt, bool rounded) {
  // With no administration bonus, or with an exempt taxpayer, the reduction fields keep the values
  // the line was built with.
  if (!context.rates.bonusLegalPersons() || exempt) return;
  line.reductionPercent = context.rate(percentRate);
  line.reduction = line.tax.percent(line.reductionPercent);
  // Annexes round the reduction to whole lei; buildings keep the exact percentage.
  if (rounded) line.reduction = Currency::whole(line.reduction.rounded());
}

// The inputs of one of a natural person's eight buildings.
struct BuildingInputs {
  // Names of the page inputs for the area, material, zone, rank, year built and dwelling position
  // of one building.
  QString area, material, zone, rank, year, dwelling;
};
const std::array<BuildingInputs, 8>& buildingInputs() {
  // Built once on first use: building i gets the input names ending in i, so index 0 holds SupC1
  // to NrC1.
  static const std::array<BuildingInputs, 8> inputs = [] {
    std::array<BuildingInputs, 8> all;
    for (int i = 1; i <= 8; ++i) {
      const QString n = QString::number(i);
      all[static_cast<std::size_t>(i - 1)] = {"SupC" + n, "CodMC" + n, "ZonaC" + n, "RangC" + n, "AnC" + n, "NrC" + n};
    }
    return all;
  }();
  return inputs;
}

const QString kBuildingsIncrease = QStringLiteral("CotaMajC");
const QString kBuildingsBonus = QStringLiteral("ICRED");
const QString kAnnexesIncrease = QStringLiteral("CotaMajA");
const QString kAnnexesBonus = QStringLiteral("IARED");

DebtLine naturalBuildings(const PageValues& page, const TaxContext& context, bool exempt) {
  Currency sum, area;
  for (const BuildingInputs& b : buildingInputs()) {
    const Currency s = pageQuantity(page, b.area);
    // Nothing built adds nothing, whatever its other inputs.
    if (s == Currency()) continue;
    // Material position 0 uses the IC grid and any other position the IC2 grid; zone and rank pick
    // the rate inside that grid.
    const QString rateName =
        gridRate(position(page, b.material) == 0 ? "IC" : "IC2", page.value(b.zone), rankPosition(page.value(b.rank)));
    Currency v = s * context.rate(rateName);
    // The size increase, then the age reduction, then the dwelling increase are applied to area
    // times rate.
    v = sizeIncreased(v, s);
    v = ageReduced(v, context.workYear, pageWhole(page, b.year));
    v = dwellingIncreased(v, position(page, b.dwelling));
    sum += v;
    area += s;
  }
  DebtLine line{kGroupBuildings, kBuildingsLine, kSquareMetres, area, {}, {}, {}, {}};
  // The CotaMajC percentage is applied once to the summed values and the result is rounded to
  // whole lei. An exempt taxpayer gets zero tax but the line still shows the area.
  line.tax = exempt ? Currency() : Currency::whole(sum.percent(context.rate(kBuildingsIncrease)).rounded());
  // The ICRED bonus percentage is always set; on an exempt line it reduces zero tax to zero.
  line.reductionPercent = context.rate(kBuildingsBonus);
  line.reduction = Currency::whole(line.tax.percent(line.reductionPercent).rounded());
  return line;
}

DebtLine legalBuildings(const PageValues& page, const TaxContext& context, bool exempt) {
  std::int64_t sum = 0;
  Currency values;
  // Twelve legal-person buildings with inputs numbered 1 to 12. Each adds the whole-lei amount
  // LegalBuildingTax gives for its depreciation tick, evaluation date and inventory value.
  for (int j = 1; j <= 12; ++j) {
    const QString n = QString::number(j);
    const Currency value = pageQuantity(page, "CladJur" + n);
    sum += LegalBuildingTax(context.rates, context.workYear, ticked(page, "Amor" + n),
                                   evaluationDate(page, "DataEval" + n), value.toDouble());
    values += value;
  }
  // The quantity of this line is the summed inventory value, not an area.
  DebtLine line{kGroupBuildings, kBuildingsLine, kInventoryValue, values, {}, {}, {}, {}};
  line.tax = exempt ? Currency() : Currency::whole(sum);
  legalBonus(line, context, kBuildingsBonus, exempt, false);
  return line;
}

struct AnnexInputs {
  QString area, year, material, zone, rank;
};
// The two annexes of a natural person, each naming its area, year, material, zone and rank inputs.
const AnnexInputs kAnnexes[2] = {{"NumericEdit11", "NumericEdit10", "ComboBox16", "ComboBox15", "ComboBox17"},
                                 {"NumericEdit1", "NumericEdit16", "ComboBox1", "ComboBox2", "ComboBox18"}};

DebtLine naturalAnnexes(const PageValues& page, const TaxContext& context, bool exempt) {
  Currency sum, area;
  // Unlike buildings, an annex of zero area is not skipped; it still goes through AnnexValue.
  for (const AnnexInputs& a : kAnnexes) {
    const Currency s = pageQuantity(page, a.area);
    sum += AnnexValue(context, s, pageWhole(page, a.year), position(page, a.material), page.value(a.zone),
                      rankPosition(page.value(a.rank)));
    area += s;
  }
  DebtLine line{kGroupBuildings, kAnnexesLine, kSquareMetres, area, {}, {}, {}, {}};
  // CotaMajA is applied per annex inside AnnexValue, so only the rounding to whole lei happens on
  // the sum.
  line.tax = exempt ? Currency() : Currency::whole(sum.rounded());
  line.reductionPercent = context.rate(kAnnexesBonus);
  line.reduction = line.tax.percent(line.reductionPercent);
  return line;
}

DebtLine legalAnnexes(const PageValues& page, const TaxContext& context, bool exempt) {
  std::int64_t sum = 0;
  Currency values;
  // Two legal-person annexes, numbered 1 and 2, summed as for buildings.
  for (int k = 1; k <= 2; ++k) {
    const QString n = QString::number(k);
    const Currency value = pageQuantity(page, "ValInvCAPJ" + n);
    sum += LegalAnnexTax(context.rates, context.workYear, ticked(page, "AmoCA" + n),
                                evaluationDate(page, "DataECA" + n), value.toDouble());
    values += value;
  }
  DebtLine line{kGroupBuildings, kAnnexesLine, kInventoryValue, values, {}, {}, {}, {}};
  line.tax = exempt ? Currency() : Currency::whole(sum);
  legalBonus(line, context, kAnnexesBonus, exempt, true);
  return line;
}

}  // namespace

QString gridRate(const QString& prefix, const QString& zone, int rank) {
  // The zone is trimmed and the rank appended as a number: prefix IC, zone A, rank 1 gives ICZAR1,
  // and an unknown rank gives R-1.
  return QStringLiteral("%1Z%2R%3").arg(prefix, zone.trimmed()).arg(rank);
}

// Looks up the trimmed text in buildingRanks() and returns -1 when it is not found.
int rankPosition(const QString& rank) { return static_cast<int>(buildingRanks().indexOf(rank.trimmed())); }

Currency AnnexValue(const TaxContext& context, Currency area, std::int64_t year, int material, const QString& zone,
                    int rank) {
  // Material position 0 or below uses the IA1 grid; any other position uses the IA2 grid.
  const Currency rate = context.rate(gridRate(material <= 0 ? "IA1" : "IA2", zone, rank));
  // Annexes get the percentage and the age reduction, but no size or dwelling increase.
  const Currency v = (area * rate).percent(context.rate(kAnnexesIncrease));
  return ageReduced(v, context.workYear, year);
}

DebtLine AssessBuildings(const PageValues& page, const TaxContext& context) {
  // Both the exemption and the choice of natural or legal path come from the context's taxpayer.
  const bool exempt = context.taxpayer.exemptBuildings;
  return context.legalPerson() ? legalBuildings(page, context, exempt) : naturalBuildings(page, context, exempt);
}

DebtLine AssessAnnexes(const PageValues& page, const TaxContext& context) {
  const bool exempt = context.taxpayer.exemptBuildings;
  return context.legalPerson() ? legalAnnexes(page, context, exempt) : naturalAnnexes(page, context, exempt);
}

}  // namespace dajdor::reg
