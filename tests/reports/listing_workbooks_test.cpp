// Each listing of the catalogue as the accountant opens it: LibreOffice
// recomputes the workbook, and every data row, formula and total is compared
// with what the small register below must give.
#include "reports/listing_fixture.h"

#include "reports/vehicle_listings.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::testing {
namespace {

using sheet_test::csvCell;

// Listing workbooks recomputed by LibreOffice; each test is skipped when it is not installed.
class ListingWorkbooksTest : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    // The town hall's name, which the headings show after "U.A.T." or next to "Primaria".
    rates_.setText("PrimariaLab", "Primaria Valea Mare");
  }
};

TEST_F(ListingWorkbooksTest, FinesByVillageAndNumericRoleWithThe48HourMarkAndTotals) {
  const auto alfa = owner({"Albesti", "20", "SC ALFA SRL", "JURIDICA", "RO123", "Str. Mare 1"});
  const auto ana = owner({"Deal", "9", "POPA ANA", "FIZICA", "2900101123456", "Str. Vii 2"});
  const auto ion = owner({"Deal", "10", "ION ION", "FIZICA", "1800101123456", "Str. Vii 3"});
  const auto dan = owner({"Deal", "X1", "DAN DAN"});
  const auto nobody = owner({"Deal", "11", "NOT LISTED"});
  const QDate day(2026, 2, 1);
  // The 48-hour mark follows "48h" in any case and with or without a space before the h, as in
  // "48h", "48H" and "48 h", but not "4 8 H".
  debt(alfa, {"Amenzi", "Amenda", "Proces-verbal 48h", 5, day, 500, 0, 0, 0});
  debt(ana, {"Amenzi", "Amenda", "pv 48H", 7, day.addDays(1), 100, 50, 100, 50});
  debt(ion, {"Amenzi", "Amenda", "PV achitat in 48 h", 12, day.addDays(2), 200, 0, 0, 0});
  debt(dan, {"Amenzi", "Amenda", "PV 4 8 H", 0, day.addDays(3), 300, 0, 300, 0});
  debt(nobody, {"Amenzi", "Amenda", "PV 48 h", 1, day, 0, 0, 0, 0});       // nothing set: left out
  debt(ion, {"Salubritate", "Salubritate", "Decizie", 2, day, 50, 0, 50, 0});  // another group

  struct Row {
    std::string name, code, village, address, role, document, number, day;
    double set, due;
    std::string mark;
  };
  // Rows run by village, then by role as a number, so 9 comes before 10 and the text role X1 comes
  // last. Set and due add the arrears to the year's amounts, for POPA ANA 100 + 50 = 150 each. A
  // number of 0 shows empty.
  const std::vector<Row> expected{
      {"SC ALFA SRL", "RO123", "Albesti", "Str. Mare 1", "20", "Proces-verbal 48h", "5", "01.02.2026", 500, 0, "X"},
      {"POPA ANA", "2900101123456", "Deal", "Str. Vii 2", "9", "pv 48H", "7", "02.02.2026", 150, 150, "X"},
      {"ION ION", "1800101123456", "Deal", "Str. Vii 3", "10", "PV achitat in 48 h", "12", "03.02.2026", 200, 0, "X"},
      {"DAN DAN", "", "Deal", "", "X1", "PV 4 8 H", "", "04.02.2026", 300, 300, ""},
  };
  reports::ListingSelection selection;
  selection.group = "Amenzi";
  // The count of listed rows: four, since the zero-set fine and the other group stay out.
  ASSERT_EQ(produce("fines-taxes", selection, "amenzi.xlsx"), 4);
  const auto rows = sheet("amenzi.xlsx", "Lista1");
  EXPECT_EQ(csvCell(rows, 2, 5), "Lista Amenzi");
  // Today's date comes from the fixture.
  EXPECT_EQ(csvCell(rows, 3, 5), "la data de 05.03.2026");
  double setTotal = 0, dueTotal = 0;
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = 7 + static_cast<int>(n);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(csvCell(rows, r, 1), std::to_string(n + 1));
    EXPECT_EQ(csvCell(rows, r, 2), e.name);
    EXPECT_EQ(csvCell(rows, r, 3), e.code);
    EXPECT_EQ(csvCell(rows, r, 4), e.village);
    EXPECT_EQ(csvCell(rows, r, 5), e.address);
    EXPECT_EQ(csvCell(rows, r, 6), e.role);
    EXPECT_EQ(csvCell(rows, r, 7), e.document);
    EXPECT_EQ(csvCell(rows, r, 8), e.number);
    EXPECT_EQ(csvCell(rows, r, 9), e.day);
    EXPECT_EQ(amount(rows, r, 10), e.set);
    // A zero leaves its cell empty.
    EXPECT_EQ(csvCell(rows, r, 11).empty(), e.due == 0);
    EXPECT_EQ(amount(rows, r, 11), e.due);
    EXPECT_EQ(csvCell(rows, r, 12), e.mark);
    setTotal += e.set;
    dueTotal += e.due;
  }
  // TOTAL comes right after the four data rows, 7 to 10: 500 + 150 + 200 + 300 = 1150.
  EXPECT_EQ(csvCell(rows, 11, 9), "TOTAL");
  EXPECT_EQ(amount(rows, 11, 10), setTotal);
  EXPECT_EQ(amount(rows, 11, 11), dueTotal);
  EXPECT_EQ(setTotal, 1150);
}

TEST_F(ListingWorkbooksTest, ExemptionsMarkEachExemptTaxUnderItsHeading) {
  owner({"Deal", "9", "ANA"}, [](reg::Taxpayer& t) { t.exemptBuildings = t.exemptVehicles = true; });
  // exemptOutside is a number; 120 marks the other-land column just as the boolean exemptions mark
  // theirs.
  owner({"Vale", "10", "BOB"}, [](reg::Taxpayer& t) { t.exemptOutside = 120; });
  owner({"Deal", "2", "CICI"}, [](reg::Taxpayer& t) { t.exemptYard = t.exemptInside = true; });
  // DORU has no exemption and is not listed, so row 10, after the three rows, stays empty.
  owner({"Deal", "5", "DORU"});
  // Columns E to I: buildings, courtyards, vehicles, built-up land, other land.
  struct Row {
    std::string village, role, name;
    std::array<const char*, 5> marks;
  };
  // The text order of the role, as the list has always been.
  const std::vector<Row> expected{{"Vale", "10", "BOB", {"", "", "", "", "X"}},
                                  {"Deal", "2", "CICI", {"", "X", "", "X", ""}},
                                  {"Deal", "9", "ANA", {"X", "", "X", "", ""}}};
  ASSERT_EQ(produce("exemptions", {}, "scutiri.xlsx"), 3);
  const auto rows = sheet("scutiri.xlsx", "Scutiri");
  EXPECT_EQ(csvCell(rows, 2, 5), "LISTA PERSOANELOR SCUTITE");
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = 7 + static_cast<int>(n);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(csvCell(rows, r, 1), std::to_string(n + 1));
    EXPECT_EQ(csvCell(rows, r, 2), e.village);
    EXPECT_EQ(csvCell(rows, r, 3), e.role);
    EXPECT_EQ(csvCell(rows, r, 4), e.name);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(csvCell(rows, r, 5 + c), e.marks[static_cast<std::size_t>(c)]) << c;
  }
  EXPECT_EQ(csvCell(rows, 10, 4), "");
}

TEST_F(ListingWorkbooksTest, VehiclesWithTheirOwnersByPersonTypeAndRole) {
  const auto sc = owner({"Deal", "3", "SC BETA SRL", "JURIDICA", "RO9", "Str. Garii 4"});
  const auto ana = owner({"Deal", "12", "ANA", "FIZICA", "2900101123456", "Str. Vii 2"});
  const auto bob = owner({"Vale", "4", "BOB", "FIZICA", "", "Nr. 7"});
  vehicle(sc, "VS-01-AAA", "MAN", 12000);
  vehicle(bob, "VS-04-CCC", "FORD", 1600);
  vehicle(ana, "VS-12-BBB", "DACIA", 1400);
  vehicle(bob, "VS-04-DDD", "OPEL", 0);
  // Natural persons come before legal ones, and roles run in text order, so "12" comes before "4".
  // BOB's two vehicles keep the order they were added, capacities show thousands separators, and a
  // capacity of 0 is empty.
  const std::vector<std::vector<std::string>> expected{
      {"VS-12-BBB", "12", "FIZICA", "ANA", "2900101123456", "Deal", "Str. Vii 2", "DACIA", "1,400"},
      {"VS-04-CCC", "4", "FIZICA", "BOB", "", "Vale", "Nr. 7", "FORD", "1,600"},
      {"VS-04-DDD", "4", "FIZICA", "BOB", "", "Vale", "Nr. 7", "OPEL", ""},
      {"VS-01-AAA", "3", "JURIDICA", "SC BETA SRL", "RO9", "Deal", "Str. Garii 4", "MAN", "12,000"}};
  ASSERT_EQ(produce("vehicles", {}, "auto.xlsx"), 4);
  const auto rows = sheet("auto.xlsx", "Sheet1");
  EXPECT_EQ(csvCell(rows, 2, 6), "LISTA AUTO");
  for (std::size_t n = 0; n < expected.size(); ++n) {
    // Vehicle rows start at row 6, one row earlier than the other listings.
    const int r = 6 + static_cast<int>(n);
    SCOPED_TRACE(expected[n][0]);
    EXPECT_EQ(csvCell(rows, r, 1), std::to_string(n + 1));
    for (std::size_t c = 0; c < expected[n].size(); ++c)
      EXPECT_EQ(csvCell(rows, r, 2 + static_cast<int>(c)), expected[n][c]) << c;
  }
}

TEST_F(ListingWorkbooksTest, HeavyVehiclesSummedPerTaxpayerWithTotals) {
  const auto sc = owner({"Deal", "3", "SC BETA SRL", "JURIDICA"});
  const auto ana = owner({"Deal", "12", "ANA"});
  const QString heavy = reports::kVehicleTaxGroup;
  // Only items over 12 t in the vehicle tax group count. The quantity gives the count and the set
  // amount gives the tax, so SC BETA has 2 + 1 = 3 vehicles and 1000 + 400 = 1400, even where
  // nothing is due.
  debt(sc, {heavy, "Vehicule de transport marfa peste 12 t", "Decizie", 1, {}, 1000, 0, 1000, 0, 2});
  debt(sc, {heavy, "Vehicule combinatii peste 12 t", "Decizie", 2, {}, 400, 0, 0, 0, 1});
  debt(sc, {heavy, "Autoturisme pana la 1600 cmc", "Decizie", 3, {}, 90, 0, 0, 0, 1});  // not heavy
  debt(sc, {heavy, "Vehicule de transport marfa peste 12 t", "Decizie", 4, {}, 0, 800, 0, 800, 1});  // arrears only
  debt(ana, {heavy, "Vehicule de transport marfa peste 12 t", "Decizie", 5, {}, 700, 0, 700, 0, 1});
  debt(ana, {"Taxa pe pasune", "Vehicule de transport marfa peste 12 t", "Decizie", 6, {}, 55, 0, 0, 0, 1});
  struct Row {
    std::string role, name, type;
    double count, tax;
  };
  // The arrears-only row adds neither its quantity nor its 800, and ana's row of another group is
  // left out.
  const std::vector<Row> expected{{"12", "ANA", "FIZICA", 1, 700}, {"3", "SC BETA SRL", "JURIDICA", 3, 1400}};
  ASSERT_EQ(produce("heavy-vehicles", {}, "peste12.xlsx"), 2);
  const auto rows = sheet("peste12.xlsx", "Sheet1");
  EXPECT_EQ(csvCell(rows, 1, 1), "U.A.T. Primaria Valea Mare");
  EXPECT_EQ(csvCell(rows, 3, 4), "BORDEROU MIJLOACE DE TRANSPORT PESTE 12 T");
  double count = 0, tax = 0;
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = 7 + static_cast<int>(n);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(csvCell(rows, r, 1), std::to_string(n + 1));
    EXPECT_EQ(csvCell(rows, r, 2), e.role);
    EXPECT_EQ(csvCell(rows, r, 3), e.name);
    EXPECT_EQ(csvCell(rows, r, 4), e.type);
    EXPECT_EQ(amount(rows, r, 5), e.count);
    EXPECT_EQ(amount(rows, r, 6), e.tax);
    count += e.count;
    tax += e.tax;
  }
  // TOTAL sits in column 4 of row 9, right after the two taxpayers.
  EXPECT_EQ(csvCell(rows, 9, 4), "TOTAL");
  EXPECT_EQ(amount(rows, 9, 5), count);
  EXPECT_EQ(amount(rows, 9, 6), tax);
}

TEST_F(ListingWorkbooksTest, BuildingsTableCountsMeasuresAndTaxesTheNaturalPersonsBuildings) {
  // The two rates the traces below apply, 1000 and 400 per m².
  rates_.setText("ICZAR1", "1000");
  rates_.setText("IC2ZAR1", "400");
  const auto p1 = owner({"Deal", "1", "UNU"});
  const auto p2 = owner({"Deal", "2", "DOI"}, [](reg::Taxpayer& t) { t.exemptBuildings = true; });
  const auto p3 = owner({"Deal", "3", "SC TREI SRL", "JURIDICA"});
  const auto p4 = owner({"Deal", "4", "PATRU"});
  const auto p5 = owner({"Deal", "5", "CINCI"});
  building(p1, {1, 200, 2020, 0, "A", "I"});  // 200 000 + 50 × 5% × 1000 = 202 500: 203
  building(p1, {2, 100, 1986, 0, "A", "I"});  // 100 000 × 0.9 × 1.65 = 148 500: 149
  building(p2, {1, 120, 2020, 0, "A", "I"});  // exempt: 0
  building(p2, {3, 260, 2020, 0, "A", "I"});  // exempt: 0
  building(p3, {1, 500, 2020, 0, "A", "I"});  // a legal person: not in the table
  building(p4, {4, 80, 1966, 3, "A", "I"});   // 80 × 400 × 0.8 × 4 = 102 400: 102
  building(p5, {1, 130, 2020, 0, "A", "I"});  // 130 000: 130
  // Number, area, tax: all; the 2nd, 3rd, 4th building; 100 to 150 m²; over 150 m².
  const std::array<std::array<std::string, 6>, 3> expected{{
      {"6", "1", "1", "1", "2", "2"},
      {"890", "100", "260", "80", "X", "X"},
      {"584", "149", "0", "102", "130", "203"},
  }};
  // The row count is the number of buildings listed, six.
  ASSERT_EQ(produce("buildings-table", {}, "cladiri.xlsx"), 6);
  const auto rows = sheet("cladiri.xlsx", "Cladiri");
  EXPECT_EQ(csvCell(rows, 1, 1), "Primaria");
  EXPECT_EQ(csvCell(rows, 1, 2), "Primaria Valea Mare");
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(csvCell(rows, 8 + r, 2 + c), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
          << "row " << 8 + r << " column " << 2 + c;
}

TEST_F(ListingWorkbooksTest, LandMovementsInHectaresUnderTheirCategoryWithTotals) {
  const auto ana = owner({"Deal", "5", "ANA"});
  const auto bob = owner({"Vale", "2", "BOB"});
  // Built-up land is entered in m² and turned into hectares, and land outside is entered in
  // hectares, with either a point or a comma as the decimal sign.
  const QString in = "Impozit pe teren intravilan", out = "Impozit pe teren extravilan";
  const auto land = [&](std::int64_t idgos, const QString& group, const QString& category, const QString& item,
                        const QString& value, const QDate& day, int number) {
    add(tables::Debit, idgos,
        {{"GRUPA", sql::quote(group)}, {"CATEG", sql::quote(category)}, {"DENUM", sql::quote(item)},
         {"VAL1", sql::quote(value)}, {"DINDATA", sql::date(day)}, {"DOCJUS", sql::quote("Contract " + item)},
         {"NR", sql::number(number)}});
  };
  const QDate day(2014, 4, 10);
  land(ana, in, "Vanzare", "Teren arabil", "5000", day, 1);  // 5 000 m² sold: -0.5 ha
  land(ana, out, "Cumparare", "Pasune", "0.2", day.addDays(1), 2);
  land(ana, out, "Cumparare", "Faneata", "0,3", day.addDays(2), 3);
  // A sale counts negative: -1.25 ha.
  land(bob, out, "Vanzare", "Vie pe rod", "1.25", day, 4);
  land(99999, out, "Cumparare", "Padure", "2", day, 5);  // a debit whose taxpayer is gone
  land(ana, in, "Cumparare", "Curti-constructii", "300", day, 6);  // not a category of the table
  land(ana, out, "Reducere", "Pasune", "1", day, 7);               // neither a sale nor a purchase
  land(ana, out, "Cumparare", "Pasune", "1", QDate(2014, 7, 1), 8);  // after the period
  land(ana, "Impozit pe cladiri", "Cumparare", "Pasune", "1", day, 9);

  // Columns G to P: arable, vineyards, pasture-hay, forest, orchards; built-up first.
  struct Row {
    std::string village, role, document, number, day;
    int column;  // 0 to 9 from G
    double hectares;
  };
  // Each category takes two adjacent columns, built-up land first: arable inside is 0, vineyard
  // outside 3, pasture-hay outside 5, forest outside 7. Rows run in the text order of the
  // document, and the debit of the missing taxpayer keeps its row with village and role empty.
  const std::vector<Row> expected{
      {"Deal", "5", "Contract Faneata", "3", "12.04.2014", 5, 0.3},
      {"", "", "Contract Padure", "5", "10.04.2014", 7, 2},
      {"Deal", "5", "Contract Pasune", "2", "11.04.2014", 5, 0.2},
      {"Deal", "5", "Contract Teren arabil", "1", "10.04.2014", 0, -0.5},
      {"Vale", "2", "Contract Vie pe rod", "4", "10.04.2014", 3, -1.25},
  };
  reports::ListingSelection period;
  period.from = QDate(2014, 1, 1);
  period.to = QDate(2014, 6, 30);
  // Four debits stay out: one with a category the table lacks, one that is neither a sale nor a
  // purchase, one after the period, and one of another group.
  ASSERT_EQ(produce("land-movements", period, "te.xlsx"), 5);
  const auto rows = sheet("te.xlsx", "Detalii");
  EXPECT_EQ(csvCell(rows, 1, 1), "U.A.T. Primaria Valea Mare");
  EXPECT_EQ(csvCell(rows, 4, 7), "perioada 01.01.2014 - 30.06.2014");
  std::array<double, 10> totals{};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = 8 + static_cast<int>(n);
    SCOPED_TRACE(e.document);
    EXPECT_EQ(csvCell(rows, r, 1), std::to_string(n + 1));
    EXPECT_EQ(csvCell(rows, r, 2), e.village);
    EXPECT_EQ(csvCell(rows, r, 3), e.role);
    EXPECT_EQ(csvCell(rows, r, 4), e.document);
    EXPECT_EQ(csvCell(rows, r, 5), e.number);
    EXPECT_EQ(csvCell(rows, r, 6), e.day);
    for (int c = 0; c < 10; ++c) {
      const double value = c == e.column ? e.hectares : 0;
      EXPECT_DOUBLE_EQ(amount(rows, r, 7 + c), value) << "column " << 7 + c;
      totals[static_cast<std::size_t>(c)] += value;
    }
  }
  // TOTAL follows the five rows, 8 to 12.
  EXPECT_EQ(csvCell(rows, 13, 6), "TOTAL");
  for (int c = 0; c < 10; ++c) EXPECT_DOUBLE_EQ(amount(rows, 13, 7 + c), totals[static_cast<std::size_t>(c)]) << c;
  EXPECT_DOUBLE_EQ(totals[5], 0.5);  // 0.2 ha pasture + 0.3 ha hay
}

TEST_F(ListingWorkbooksTest, AccountAnalysisPerTaxpayerAndGroupWithTotals) {
  const auto ana = owner({"Deal", "2", "ANA", "FIZICA", "2900101123456", "Str. Vii 2"});
  const auto bob = owner({"Albesti", "7", "BOB"});
  const QString buildings = "Impozit pe cladiri";
  add(tables::SoldCalc, ana,
      {{"GRUPA", sql::quote(buildings)}, {"DATORI", "100"}, {"DEPOZI", "10"}, {"MAJORI", "5"}, {"DATOR", "60"},
       {"DEPOZ", "0"}, {"MAJOR", "7"}});
  // SUMA2 is the current amount, 120, not SoldCalc's DATOR of 60, which enters only the balance.
  add(tables::Datorii, ana, {{"GRUPA", sql::quote(buildings)}, {"RESTINI", "0"}, {"SUMA2", "120"}, {"SUMA", "50"}});
  add(tables::Datorii, ana,
      {{"GRUPA", sql::quote("Salubritate")}, {"RESTINI", "20"}, {"SUMA2", "60"}, {"SUMA", "40"}, {"REST", "10"}});
  add(tables::Chitante, ana, {{"GRUPA", sql::quote(buildings)}, {"TOTAL", "70"}});
  add(tables::Chitante, ana, {{"GRUPA", sql::quote(buildings)}, {"TOTAL", "30"}});
  // A receipt with no debt still makes a row, with only its 15 collected.
  add(tables::Chitante, bob, {{"GRUPA", sql::quote("Iluminat")}, {"TOTAL", "15"}});
  struct Row {
    std::string role, name, code, village, address, group;
    std::array<double, 5> sums;  // arrears, penalties, current, collected, balance
  };
  // Albesti's taxpayer comes before Deal's, and ANA's two groups follow one another.
  const std::vector<Row> expected{
      {"7", "BOB", "", "Albesti", "", "Iluminat", {0, 0, 0, 15, 0}},
      // SoldCalc: 100 - 10, 5, 60 - 0 + 7; Datorii: 120 this year; two receipts.
      {"2", "ANA", "2900101123456", "Deal", "Str. Vii 2", "Impozit pe cladiri", {90, 5, 120, 100, 67}},
      // Another tax carries its own balance: 10 + 40.
      {"2", "ANA", "2900101123456", "Deal", "Str. Vii 2", "Salubritate", {20, 0, 60, 0, 50}},
  };
  ASSERT_EQ(produce("account-analysis", {}, "sa.xlsx"), 3);
  const auto rows = sheet("sa.xlsx", "Foaie1");
  EXPECT_EQ(csvCell(rows, 2, 5), "Situatia analitica ROL - Cont");
  std::array<double, 5> totals{};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = 6 + static_cast<int>(n);
    SCOPED_TRACE(e.name + " " + e.group);
    EXPECT_EQ(csvCell(rows, r, 1), e.role);
    EXPECT_EQ(csvCell(rows, r, 2), e.name);
    EXPECT_EQ(csvCell(rows, r, 3), e.code);
    EXPECT_EQ(csvCell(rows, r, 4), e.village);
    EXPECT_EQ(csvCell(rows, r, 5), e.address);
    EXPECT_EQ(csvCell(rows, r, 6), e.group);
    for (std::size_t c = 0; c < 5; ++c) {
      EXPECT_EQ(amount(rows, r, 7 + static_cast<int>(c)), e.sums[c]) << c;
      totals[c] += e.sums[c];
    }
  }
  // TOTAL sits on row 9, after the three rows from row 6, and sums each of the five columns.
  EXPECT_EQ(csvCell(rows, 9, 6), "TOTAL");
  for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(amount(rows, 9, 7 + static_cast<int>(c)), totals[c]) << c;
}

}  // namespace
}  // namespace dajdor::testing
