// The assessment registers as the accountant opens them: LibreOffice
// recomputes each workbook, compared row by row, with its row formulas and
// totals, against what the small register below must give.
#include "reports/listing_fixture.h"

#include "reports/vehicle_listings.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::testing {
namespace {

using sheet_test::csvCell;

// Registers that cover every village show this locality text in their header.
class AssessmentRegistersTest : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    rates_.setText("LocalitateaLab", "Valea Mare");
  }
  // A line of the year's assessment (TIP "A", no document).
  void assessed(std::int64_t idgos, const QString& group, const QString& item, double quantity, int set, int due = 0,
                const QString& unit = {}) {
    // TIP "A" marks an assessment line; SUMA2 holds the amount set and SUMA the amount due, and
    // CANT keeps four decimals so areas such as 0.15 survive.
    add(tables::Datorii, idgos,
        {{"TIP", sql::quote("A")}, {"GRUPA", sql::quote(group)}, {"DENUM", sql::quote(item)},
         {"CANT", sql::number(quantity, 4)}, {"SUMA2", sql::number(set)}, {"SUMA", sql::number(due)},
         {"UM", sql::quote(unit)}});
  }
  void yearTax(std::int64_t idgos, const QString& group, int tax) {
    // A SoldCalc row that carries only a group's tax of the year; the land register's tax columns
    // read it, for example Ana's 40 and 25.
    add(tables::SoldCalc, idgos, {{"GRUPA", sql::quote(group)}, {"SUMA", sql::number(tax)}});
  }
  void charge(std::int64_t idgos, const QString& group, const QDate& day, int set, int arrears) {
    // DINDATA decides whether the charge belongs to the year or comes from an earlier one, and
    // RESTINI holds its arrears.
    add(tables::Datorii, idgos,
        {{"TIP", sql::quote("A")}, {"GRUPA", sql::quote(group)}, {"DINDATA", sql::date(day)},
         {"SUMA2", sql::number(set)}, {"RESTINI", sql::number(arrears)}});
  }
  // Each expected row's cells from `firstColumn`, as amounts; then the totals
  // row below them adds every column in `summed`.
  void expectAmounts(const sheet_test::CsvRows& rows, int firstRow, int firstColumn,
                     const std::vector<std::vector<double>>& expected, const std::vector<int>& summed) {
    // The totals take the length of the first expected row, so every expected row must be that
    // long.
    std::vector<double> totals(expected.empty() ? 0 : expected[0].size());
    for (std::size_t n = 0; n < expected.size(); ++n)
      for (std::size_t c = 0; c < expected[n].size(); ++c) {
        // The comparison allows for rounding in the recomputed sheet, as when 0.2 + 0.3 are
        // summed.
        EXPECT_DOUBLE_EQ(amount(rows, firstRow + static_cast<int>(n), firstColumn + static_cast<int>(c)), expected[n][c])
            << "row " << firstRow + n << " column " << firstColumn + c;
        totals[c] += expected[n][c];
      }
    // Unlike the arrears lists, the totals row comes directly below the last data row.
    const int totalsRow = firstRow + static_cast<int>(expected.size());
    for (const int column : summed)
      EXPECT_DOUBLE_EQ(amount(rows, totalsRow, column), totals[static_cast<std::size_t>(column - firstColumn)])
          << "total of column " << column;
  }

  const QString builtUp = "Impozit pe teren intravilan", other = "Impozit pe teren extravilan";
};

// Both ends are included: range(4, 7) gives 4, 5, 6, 7.
std::vector<int> range(int first, int last) {
  std::vector<int> columns;
  for (int c = first; c <= last; ++c) columns.push_back(c);
  return columns;
}

TEST_F(AssessmentRegistersTest, LandByCategoryWithTheTaxesAndTheRowTotal) {
  const auto ana = owner({"Deal", "3", "ANA", "FIZICA", "2900101123456"});
  const auto bob = owner({"Deal", "12", "BOB"});
  owner({"Deal", "5", "CICI"});  // no land
  assessed(ana, builtUp, "Pasune", 0.2, 2);
  assessed(ana, builtUp, "Faneata", 0.3, 3);
  assessed(ana, builtUp, "Curti-constructii", 450, 9);
  assessed(ana, builtUp, "Teren arabil", 0.15, 1);
  assessed(ana, other, "Teren arabil", 1.5, 15);
  assessed(ana, other, "Pasuni - fanete", 2.25, 10);
  add(tables::Datorii, ana, {{"GRUPA", sql::quote(other)}, {"DENUM", sql::quote("Vie pe rod")}, {"CANT", "9"},
                             {"DOCJUS", sql::quote("BD 5")}});  // a debit of the year, not the assessment
  assessed(bob, other, "Vie pe rod", 0.5, 10);
  yearTax(ana, builtUp, 40);
  yearTax(ana, other, 25);
  yearTax(bob, other, 10);

  reports::ListingSelection deal;
  deal.village = "Deal";
  // Without the check box CICI, who has no land, is left out.
  ASSERT_EQ(produce("register-land", deal, "teren.xlsx"), 2);
  const auto rows = sheet("teren.xlsx", "RMTeren");
  EXPECT_EQ(csvCell(rows, 1, 3), "Deal");
  EXPECT_EQ(csvCell(rows, 3, 7), "REGISTRUL MATRICOL TEREN");
  EXPECT_EQ(csvCell(rows, 8, 1), "3");
  EXPECT_EQ(csvCell(rows, 8, 2), "ANA");
  EXPECT_EQ(csvCell(rows, 8, 3), "2900101123456");
  EXPECT_EQ(csvCell(rows, 9, 2), "BOB");
  // C1 to C13, then the row total J + P. Pasture and hay: 0.2 + 0.3.
  expectAmounts(rows, 8, 4,
                {{450, 0.15, 0, 0, 0, 0.5, 40, 1.5, 0, 0, 0, 2.25, 25, 65}, {0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 10, 10}},
                range(4, 17));
  // TOTAL sits right under the two taxpayer rows.
  EXPECT_EQ(csvCell(rows, 10, 3), "TOTAL");

  deal.checked = true;  // "Inclusiv gospodariile fara patrimoniu"
  ASSERT_EQ(produce("register-land", deal, "toti.xlsx"), 3);
  // By role number CICI's row falls between 3 and 12, so it becomes row 9.
  EXPECT_EQ(csvCell(sheet("toti.xlsx", "RMTeren"), 9, 2), "CICI");
}

TEST_F(AssessmentRegistersTest, DwellingsAndAnnexesByMaterialWithTheLatestYear) {
  const auto ana = owner({"Deal", "2", "ANA"});
  const auto sc = owner({"Deal", "10", "SC BETA SRL", "JURIDICA"});
  owner({"Deal", "4", "DAN"});  // no building
  building(ana, {1, 100, 1970, 0, "A", "I"});
  building(ana, {2, 60, 1985, 0, "A", "I"});
  building(ana, {3, 40, 1950, 1, "A", "I"});
  // These Pag2 values reach the sheet as the 20 and 1990 that follow the two brick groups.
  exec("UPDATE %1 SET CAS=20, CAA=1990, CAC=0 WHERE IDGOS=" + sql::number(ana), tables::Pag2);
  building(sc, {1, 500, 2000, 0, "A", "I"});
  yearTax(ana, "Impozit pe cladiri", 150);
  yearTax(sc, "Impozit pe cladiri", 900);

  // An empty selection covers every village.
  ASSERT_EQ(produce("register-buildings", {}, "cladiri.xlsx"), 2);
  const auto rows = sheet("cladiri.xlsx", "RMCladiri");
  EXPECT_EQ(csvCell(rows, 1, 3), "Valea Mare");  // every village: the town hall's locality
  EXPECT_EQ(csvCell(rows, 8, 2), "ANA");
  EXPECT_EQ(csvCell(rows, 9, 2), "SC BETA SRL");
  // Brick 1970 and 1985: their areas summed and 1985; a legal person: the tax only.
  expectAmounts(rows, 8, 4, {{160, 1985, 40, 1950, 20, 1990, 0, 0, 150}, {0, 0, 0, 0, 0, 0, 0, 0, 900}},
                {4, 6, 8, 10, 12});
}

TEST_F(AssessmentRegistersTest, VehicleLinesOfTheAssessment) {
  const auto ana = owner({"Deal", "2", "ANA", "FIZICA", "2900101123456"});
  assessed(ana, reports::kVehicleTaxGroup, "Autoturisme pana la 1600 cmc", 1, 80, 80, "buc");
  assessed(ana, "Taxa pe pasune", "Alte autovehicule", 2, 40, 40, "buc");
  // A line with nothing declared gives no row, and the TIP "M" fine on the next line is not part
  // of the assessment either.
  assessed(ana, reports::kVehicleTaxGroup, "Motociclete", 0, 0, 0, "buc");  // nothing declared
  add(tables::Datorii, ana, {{"TIP", sql::quote("M")}, {"GRUPA", sql::quote(reports::kVehicleTaxGroup)},
                             {"DENUM", sql::quote("Amenda")}, {"CANT", "1"}, {"SUMA", "500"}});
  // The line in group "Taxa pe pasune" is still listed, so lines are not picked by the vehicle
  // group alone.
  ASSERT_EQ(produce("register-vehicles", {}, "auto.xlsx"), 2);
  const auto rows = sheet("auto.xlsx", "RMCladiri");
  for (int r : {6, 7}) {
    EXPECT_EQ(csvCell(rows, r, 2), "ANA");
    EXPECT_EQ(csvCell(rows, r, 3), "2900101123456");
    EXPECT_EQ(csvCell(rows, r, 5), "buc");
  }
  EXPECT_EQ(csvCell(rows, 6, 4), "Autoturisme pana la 1600 cmc");
  EXPECT_EQ(csvCell(rows, 7, 4), "Alte autovehicule");
  // Quantity and due per line; only the due column is summed, giving 80 + 40 = 120.
  expectAmounts(rows, 6, 6, {{1, 80}, {2, 40}}, {7});
}

TEST_F(AssessmentRegistersTest, CumulatedLineAndALegalPersonWithoutAreas) {
  const auto ana = owner({"Deal", "2", "ANA"});
  const auto sc = owner({"Deal", "7", "SC BETA SRL", "JURIDICA"});
  building(ana, {1, 100, 1970, 0, "A", "I"});
  building(ana, {2, 60, 1985, 0, "A", "I"});
  exec("UPDATE %1 SET CAS2=15, CAA2=2000, CAC2=1 WHERE IDGOS=" + sql::number(ana), tables::Pag2);
  building(sc, {1, 500, 2000, 0, "A", "I"});
  assessed(ana, "Impozit pe cladiri", "Cladiri", 0, 150);
  assessed(ana, builtUp, "Pasune", 0.2, 5);
  assessed(ana, builtUp, "Faneata", 0.3, 6);
  assessed(ana, other, "Teren arabil", 1.5, 20);
  assessed(ana, reports::kVehicleTaxGroup, "Autoturisme", 1, 300);
  assessed(sc, "Impozit pe cladiri", "Cladiri", 0, 900);
  assessed(sc, reports::kVehicleTaxGroup, "Autocamioane", 1, 1200);
  // A1 ... A27 and AE = building + built-up land + other land + vehicle taxes.
  std::vector<double> anaLine(28, 0), scLine(28, 0);
  for (const auto& [column, value] : std::vector<std::pair<int, double>>{
           {1, 160}, {2, 1985}, {7, 15}, {8, 2000}, {9, 150}, {12, 0.5}, {17, 11}, {18, 1.5}, {26, 20}, {27, 300}})
    anaLine[static_cast<std::size_t>(column - 1)] = value;
  // 150 for buildings, 5 + 6 = 11 for built-up land, 20 for other land and 300 for the car: 481.
  anaLine[27] = 150 + 11 + 20 + 300;
  scLine[8] = 900;
  scLine[26] = 1200;
  // 900 + 1200 = 2100.
  scLine[27] = 2100;
  std::vector<int> summed;
  // The year columns A2, A4, A6 and A8 are left out of the totals.
  for (int n = 1; n <= 28; ++n)
    if (n != 2 && n != 4 && n != 6 && n != 8) summed.push_back(3 + n);

  ASSERT_EQ(produce("register-cumulated", {}, "tot.xlsx"), 2);
  auto rows = sheet("tot.xlsx", "Matricola");
  EXPECT_EQ(csvCell(rows, 1, 2), "Valea Mare");
  EXPECT_EQ(csvCell(rows, 3, 5), "2014");
  EXPECT_EQ(csvCell(rows, 8, 3), "ANA");
  EXPECT_EQ(csvCell(rows, 9, 3), "SC BETA SRL");
  expectAmounts(rows, 8, 4, {anaLine, scLine}, summed);

  reports::ListingSelection legal;
  legal.personType = "JURIDICA";
  // Selecting legal persons keeps only the company, with the same line as before.
  ASSERT_EQ(produce("register-cumulated", legal, "juridic.xlsx"), 1);
  rows = sheet("juridic.xlsx", "Matricola");
  EXPECT_EQ(csvCell(rows, 8, 3), "SC BETA SRL");
  expectAmounts(rows, 8, 4, {scLine}, summed);
}

TEST_F(AssessmentRegistersTest, PsiAndGuardWithAnEarlierYearCountedAsArrears) {
  const auto ana = owner({"Deal", "2", "ANA"});
  const auto bob = owner({"Vale", "1", "BOB"});
  const auto dan = owner({"Deal", "5", "DAN"});
  const QDate firstDay(2014, 1, 1);
  charge(ana, "PSI", firstDay, 30, 10);
  // Ana's PSI arrears come to 10 from the year's charge plus 25 + 5 from last year's: 40.
  charge(ana, "PSI", QDate(2013, 1, 1), 25, 5);  // last year's charge: all of it arrears
  charge(ana, "Paza", firstDay, 20, 0);
  // Bob's earlier "PAZA" charge counts as guard arrears despite its upper-case group name.
  charge(bob, "PAZA", QDate(2012, 6, 1), 15, 0);
  charge(bob, "PSI", QDate(2014, 3, 1), 99, 0);  // not the year's charge
  charge(dan, "PSI", firstDay, 0, 0);            // nothing owed
  // Dan's charge of nothing and Bob's charge set during the year add no rows, so two taxpayers
  // remain.
  ASSERT_EQ(produce("register-psi-guard", {}, "psi.xlsx"), 2);
  const auto rows = sheet("psi.xlsx", "Paza-PSI");
  EXPECT_EQ(csvCell(rows, 2, 4), "MATRICOLA PSI / Paza");
  EXPECT_EQ(csvCell(rows, 7, 2), "Deal");
  EXPECT_EQ(csvCell(rows, 7, 3), "2");
  EXPECT_EQ(csvCell(rows, 8, 2), "Vale");
  // Guard current and arrears, then PSI current and arrears.
  expectAmounts(rows, 7, 4, {{20, 0, 30, 40}, {0, 15, 0, 0}}, range(4, 7));
  // TOTAL comes right below the two data rows.
  EXPECT_EQ(csvCell(rows, 9, 3), "TOTAL");
}

}  // namespace
}  // namespace dajdor::testing
