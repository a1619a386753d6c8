// "Lista cu Ramasite", "Lista cu Plusuri" and the arrears by address as the
// accountant opens them: LibreOffice recomputes the template filled cell by
// cell, and every row, inserted column and total is compared with what the
// opening balances of the small register below must give.
#include "reports/listing_fixture.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

namespace dajdor::testing {
namespace {

using sheet_test::csvCell;

// Columns of "ModelRam": the taxpayer, then each main tax's balance and penalties.
constexpr int kLandOutside = 6, kLandInside = 8, kBuildings = 10, kVehicles = 12, kHash = 14;
// First taxpayer row of the sheet; row 7 carries the tax headings and row 8 the "Sold" or "Plus"
// labels over each balance column.
constexpr int kFirstRow = 9;

// Each workbook is recomputed by an office program before its cells are read, so every test needs
// it installed; the town hall name set here becomes the "Primaria Valea Mare" header.
class ArrearsListsTest : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    rates_.setText("PrimariaLab", "Valea Mare");
  }
  // The taxpayer's SoldCalc row of a main tax as it stood on 1 January.
  void opening(std::int64_t idgos, const QString& group, std::int64_t arrears, std::int64_t credit,
               std::int64_t penalties) {
    // Both the I-suffixed columns and the plain ones get the same arrears, credit and penalties,
    // so the row reads the same whichever set a listing takes.
    add(tables::SoldCalc, idgos,
        {{"GRUPA", sql::quote(group)}, {"DATORI", sql::number(arrears)}, {"DEPOZI", sql::number(credit)},
         {"MAJORI", sql::number(penalties)}, {"DATOR", sql::number(arrears)}, {"DEPOZ", sql::number(credit)},
         {"MAJOR", sql::number(penalties)}, {"TIP", sql::quote("A")}});
  }
  void fee(std::int64_t idgos, const QString& group, std::int64_t arrears, const QDate& day) {
    // A fixed tax charged by decision on `day`; the tests pick the day to put it before or inside
    // the work year.
    debt(idgos, {group, group, "Decizie", 1, day, 0, arrears, 0, arrears});
  }
  // In these listings the check box leaves out taxpayers with nothing to show; in the first test,
  // DAN is listed only when it is false.
  reports::ListingSelection inDeal(bool exclude) {
    reports::ListingSelection s;
    s.village = "Deal";
    s.checked = exclude;
    return s;
  }
  sheet_test::CsvRows produced(const QString& name, const reports::ListingSelection& s, int rows) {
    // The counter gives each call its own file, so the workbooks produced inside a loop never
    // overwrite one another.
    const QString file = QStringLiteral("%1-%2.xlsx").arg(name).arg(++files_);
    // The count that produce returns must equal the number of taxpayer rows the caller expects.
    EXPECT_EQ(produce(name, s, file), rows);
    return sheet(file, "Ramasite_Plusuri");
  }

  const QDate yearStart_{kWorkYear, 1, 1};
  int files_ = 0;
};

TEST_F(ArrearsListsTest, ArrearsAndACreditOfOneGroupShowTheirDifferenceAndTheCreditsListTheRest) {
  const auto ana = owner({"Deal", "2", "ANA", "FIZICA", "2900101123456", "Str. Vii 2"});
  const auto sc = owner({"Deal", "10", "SC BETA SRL", "JURIDICA", "RO9", "Str. Garii 4"});
  owner({"Deal", "3", "DAN"});  // nothing carried into the year
  owner({"Vale", "1", "NOT IN THE VILLAGE"});
  // Ana owes 100 and has 30 credit in buildings: the arrears list shows 100 − 30 = 70 with her 12
  // penalties, and the credits list shows nothing for her in that group.
  opening(ana, kGroupBuildings, 100, 30, 12);
  opening(sc, kGroupLandInside, 0, 40, 0);

  struct Expected {
    const char* role;
    const char* name;
    const char* letter;
    std::vector<std::pair<int, double>> amounts;  // column, value; every other amount cell is empty
  };
  struct Case {
    const char* listing;
    bool exclude;
    std::vector<Expected> rows;
    const char* title;
    const char* balanceHeading;
  };
  const std::vector<Case> cases{
      {"arrears",
       false,
       {{"2", "ANA", "F", {{kBuildings, 70}, {kBuildings + 1, 12}}},
        {"3", "DAN", "F", {}},
        {"10", "SC BETA SRL", "J", {}}},
       "LISTA RAMASITE 2014",
       "Sold"},
      {"arrears", true, {{"2", "ANA", "F", {{kBuildings, 70}, {kBuildings + 1, 12}}}}, "LISTA RAMASITE 2014", "Sold"},
      // Ana's credit went against her arrears: she is listed, with nothing in that group.
      {"credits", true, {{"2", "ANA", "F", {}}, {"10", "SC BETA SRL", "J", {{kLandInside, 40}}}}, "LISTA PLUSURI 2014",
       "Plus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.listing) + (c.exclude ? " excluding" : ""));
    const auto rows = produced(c.listing, inDeal(c.exclude), static_cast<int>(c.rows.size()));
    EXPECT_EQ(csvCell(rows, 1, 1), "Primaria Valea Mare");
    EXPECT_EQ(csvCell(rows, 2, 1), "Localitatea Deal");
    EXPECT_EQ(csvCell(rows, 4, 5), c.title);
    EXPECT_EQ(csvCell(rows, 5, 5), "la data de 01.01.2014");
    for (const int column : {kLandOutside, kLandInside, kBuildings, kVehicles, kHash})
      EXPECT_EQ(csvCell(rows, 8, column), c.balanceHeading) << column;
    // Indexed by sheet column, so size 16 reaches the row-total column 15.
    std::vector<double> totals(16, 0);
    int r = kFirstRow;
    for (const Expected& e : c.rows) {
      SCOPED_TRACE(e.name);
      EXPECT_EQ(csvCell(rows, r, 1), e.role);
      EXPECT_EQ(csvCell(rows, r, 2), e.name);
      EXPECT_EQ(csvCell(rows, r, 3), e.letter);
      // Columns not named in `amounts` stay 0, which is what amount must give for an empty cell.
      std::vector<double> row(16, 0);
      for (const auto& [column, value] : e.amounts) row[static_cast<std::size_t>(column)] = value;
      double sum = 0;
      // Columns 6 to 14 alternate balance and penalties, and the row total in column 15 adds all
      // of them; Ana's row gives 70 + 12 = 82.
      for (int column = kLandOutside; column <= kHash; ++column) {
        EXPECT_EQ(amount(rows, r, column), row[static_cast<std::size_t>(column)]) << column;
        sum += row[static_cast<std::size_t>(column)];
        totals[static_cast<std::size_t>(column)] += row[static_cast<std::size_t>(column)];
      }
      EXPECT_EQ(amount(rows, r, 15), sum);
      totals[15] += sum;
      ++r;
    }
    // The template's taxpayer row stays empty under the data, inside the sums.
    EXPECT_EQ(csvCell(rows, r, 1), "");
    // TOTAL lies one row below that blank row; with three taxpayers in rows 9 to 11, row 12 is
    // blank and row 13 holds TOTAL.
    EXPECT_EQ(csvCell(rows, r + 1, 2), "TOTAL");
    for (int column = kLandOutside; column <= 15; ++column)
      EXPECT_EQ(amount(rows, r + 1, column), totals[static_cast<std::size_t>(column)]) << column;
  }
}

TEST_F(ArrearsListsTest, AFixedTaxWithoutAColumnGetsOneBeforeTheHashColumn) {
  const auto ana = owner({"Deal", "1", "ANA"});
  const auto bob = owner({"Deal", "2", "BOB"});
  fee(ana, "Salubritate", 45, yearStart_);
  fee(ana, "Paza", 20, QDate(kWorkYear - 1, 6, 1));
  fee(ana, "Iluminat", 99, QDate(kWorkYear, 2, 1));  // set during the year: no arrears of 1 January
  fee(bob, "Paza", 30, yearStart_);
  opening(bob, kGroupVehicles, 10, 0, 0);

  // Both taxpayers have arrears of the year's opening, so excluding the empty ones still leaves
  // two rows.
  const auto rows = produced("arrears", inDeal(true), 2);
  // The sheet is filled from the last taxpayer up: Bob's "Paza" got its column first,
  // Ana's "Salubritate" was inserted before it.
  const std::vector<std::string> headings{"Salubritate", "Paza", "#", "TOTAL"};
  // The two inserted columns push "#" from kHash to column 16 and TOTAL to column 17.
  for (std::size_t n = 0; n < headings.size(); ++n)
    EXPECT_EQ(csvCell(rows, 7, kHash + static_cast<int>(n)), headings[n]);
  EXPECT_EQ(csvCell(rows, 8, kHash), "Sold");
  // Only two columns were inserted; Iluminat, charged during the year, gets none.
  EXPECT_EQ(csvCell(rows, 7, kHash + 4), "");
  struct Row {
    const char* name;
    double salubritate, paza, vehicles;
  };
  const std::vector<Row> expected{{"ANA", 45, 20, 0}, {"BOB", 0, 30, 10}};
  double totals[4] = {};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = kFirstRow + static_cast<int>(n);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(csvCell(rows, r, 2), e.name);
    EXPECT_EQ(amount(rows, r, kHash), e.salubritate);
    EXPECT_EQ(amount(rows, r, kHash + 1), e.paza);
    EXPECT_EQ(amount(rows, r, kVehicles), e.vehicles);
    // The row total now sits in column kHash + 3, shifted right by the inserted columns.
    EXPECT_EQ(amount(rows, r, kHash + 3), e.salubritate + e.paza + e.vehicles);
    totals[0] += e.salubritate, totals[1] += e.paza, totals[2] += e.vehicles;
    totals[3] += e.salubritate + e.paza + e.vehicles;
  }
  // Data fills rows 9 and 10, row 11 is the blank template row, and TOTAL is row 12.
  const int totalRow = kFirstRow + 3;
  EXPECT_EQ(csvCell(rows, totalRow, 2), "TOTAL");
  EXPECT_EQ(amount(rows, totalRow, kHash), totals[0]);
  EXPECT_EQ(amount(rows, totalRow, kHash + 1), totals[1]);
  EXPECT_EQ(amount(rows, totalRow, kVehicles), totals[2]);
  EXPECT_EQ(amount(rows, totalRow, kHash + 3), totals[3]);
  // 45 + 20 + 30 + 10 = 105; Ana's 99 for Iluminat is not part of it.
  EXPECT_EQ(totals[3], 105);
}

TEST_F(ArrearsListsTest, ByAddressTheTaxpayersOfOneAddressShowItOnceAndTheirSumOnTheLast) {
  const QString mare = "Str. Mare 1", alta = "Str. Alta 2";
  const auto a1 = owner({"Deal", "1", "UNU", "FIZICA", "", mare});
  const auto a2 = owner({"Deal", "2", "DOI", "FIZICA", "", alta});
  const auto a3 = owner({"Deal", "3", "TREI", "FIZICA", "", mare});
  const auto a4 = owner({"Deal", "4", "PATRU", "FIZICA", "", mare});
  owner({"Deal", "5", "CINCI", "FIZICA", "", mare});  // nothing owed: always left out
  opening(a1, kGroupBuildings, 10, 0, 0);
  opening(a2, kGroupBuildings, 20, 0, 0);
  opening(a3, kGroupBuildings, 30, 0, 0);
  opening(a4, kGroupBuildings, 40, 0, 5);

  reports::ListingSelection s = inDeal(false);  // the check box does not apply here
  const auto rows = produced("arrears-by-address", s, 4);
  // This listing adds an address-total column after the row TOTAL in column 15.
  const int sumColumn = 16;
  EXPECT_EQ(csvCell(rows, 7, 15), "TOTAL");
  EXPECT_EQ(csvCell(rows, 7, sumColumn), "Total pe adresa");
  struct Row {
    const char* name;
    const char* address;
    double buildings, penalties;
    const char* addressSum;
  };
  // Alta's address comes before Mare's, and within Mare the taxpayers follow by their role numbers
  // 1, 3 and 4. The address shows only on a group's first row, and its sum only on the last: 10 +
  // 30 + (40 + 5) = 85.
  const std::vector<Row> expected{{"DOI", "Str. Alta 2", 20, 0, "20"},
                                  {"UNU", "Str. Mare 1", 10, 0, ""},
                                  {"TREI", "", 30, 0, ""},
                                  {"PATRU", "", 40, 5, "85"}};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = kFirstRow + static_cast<int>(n);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(csvCell(rows, r, 2), e.name);
    EXPECT_EQ(csvCell(rows, r, 4), e.address);
    EXPECT_EQ(amount(rows, r, kBuildings), e.buildings);
    EXPECT_EQ(amount(rows, r, kBuildings + 1), e.penalties);
    EXPECT_EQ(amount(rows, r, 15), e.buildings + e.penalties);
    EXPECT_EQ(csvCell(rows, r, sumColumn), e.addressSum);
  }
  // No template row left between the data and the totals.
  EXPECT_EQ(csvCell(rows, kFirstRow + 4, 2), "TOTAL");
  // 10 + 20 + 30 + 40 = 100; with the 5 in penalties, the total is 105.
  EXPECT_EQ(amount(rows, kFirstRow + 4, kBuildings), 100);
  EXPECT_EQ(amount(rows, kFirstRow + 4, kBuildings + 1), 5);
  EXPECT_EQ(amount(rows, kFirstRow + 4, 15), 105);
}

// No taxpayer lives in Vale, so produce writes nothing and returns nullopt, and the single message
// is titled with the listing's own name.
TEST_F(ArrearsListsTest, AnEmptySelectionIsToldUnderTheListsTitle) {
  owner({"Deal", "1", "UNU"});
  reports::ListingSelection s;
  s.village = "Vale";
  // The listing named "credits" has the title "Lista cu Plusuri" in the message.
  EXPECT_EQ(produce("credits", s, "gol.xlsx"), std::nullopt);
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Lista cu Plusuri");
  EXPECT_EQ(ui_.messages[0].text, reports::kEmptySelection);
}

}  // namespace
}  // namespace dajdor::testing
