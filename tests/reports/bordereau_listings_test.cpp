// The debit bordereaux as the accountant opens them: LibreOffice recomputes
// each workbook and every line, group column and total is compared with what
// the small register below must give, worked out by hand.
#include "reports/listing_fixture.h"

#include "sheet/workbook.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <array>
#include <map>

namespace dajdor::testing {
namespace {

using sheet_test::csvCell;

// The period of most selections is the whole of 2014, so the 2015 row of yearOfBordereaux always
// falls outside it and the December rows fall inside unless a test passes an earlier end date.
const QDate kFrom(2014, 1, 1), kTo(2014, 12, 31);

// Each test starts from three taxpayers with roles 1, 2 and 3. Ana and bob live in Deal and cici
// in Vale, and their role, name and address are what the listings print in their first columns.
class BordereauListingsTest : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    // The skip comes after the base SetUp, so the fixture's own setup has already run; every test
    // here reads its workbook back through sheet().
    if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    // The name set here is what the list and the centraliser print as "Primaria Valea Mare" in
    // cell (1,1), and what the cumulated listing prints as "Valea Mare" in (1,2).
    rates_.setText("PrimariaLab", "Valea Mare");
    ana_ = owner({"Deal", "1", "ANA POP", "FIZICA", {}, "Str. Vii 1"});
    bob_ = owner({"Deal", "2", "BOB ION", "FIZICA", {}, "Str. Vii 2"});
    cici_ = owner({"Vale", "3", "CICI DAN", "FIZICA", {}, "Str. Mare 3"});
  }

  // A row of kind "M" of Datorii; `number` nothing leaves NR blank.
  void manual(std::int64_t idgos, const QString& group, const QDate& day, std::optional<std::int64_t> number,
              std::int64_t arrears, std::int64_t set, std::int64_t deducted = 0) {
    // RESTINI takes the arrears, SUMA2 the amount set and REDUC the amount deducted. Both arrears
    // and amount set count as debited: bob's Taxa pasune, with 15 arrears and nothing set, still
    // shows 15 in the debit bordereau.
    QList<QPair<QString, QString>> values{{"GRUPA", sql::quote(group)},      {"DINDATA", sql::date(day)},
                                          {"RESTINI", sql::number(arrears)}, {"SUMA2", sql::number(set)},
                                          {"REDUC", sql::number(deducted)},  {"TIP", sql::quote("M")}};
    // Appending NR only when given keeps the column unset for the other rows. The empty-number
    // bordereau selects exactly those rows, and the centraliser prints them as " / 03.01.2014".
    if (number) values.append({"NR", sql::number(*number)});
    add(tables::Datorii, idgos, values);
  }
  // A debit document of Debit: positive debits, negative deducts.
  void document(std::int64_t idgos, const QString& group, const QDate& day, std::optional<std::int64_t> number,
                std::int64_t amount) {
    // The sign of SUMAINI decides the side. The debit bordereau lists positive amounts, the
    // deduction bordereau shows a negative one as positive (bob's -25 becomes 25), and the
    // centraliser keeps the sign.
    QList<QPair<QString, QString>> values{
        {"GRUPA", sql::quote(group)}, {"DINDATA", sql::date(day)}, {"SUMAINI", sql::number(amount)}};
    if (number) values.append({"NR", sql::number(*number)});
    add(tables::Debit, idgos, values);
  }

  // The movements of the year the listings below read.
  void yearOfBordereaux() {
    // Worked for bordereau BD 5 up to 30 November: ana gets Paza 60 + 40 = 100 and Salubritate 30,
    // dated 05.02.2014, and bob gets Impozit 200 and Taxa pasune 15, dated 01.03.2014. Each of
    // cici's rows is a deduction, has another number or comes after the end date.
    manual(ana_, "Paza", {2014, 1, 3}, std::nullopt, 0, 9);  // without a number
    manual(ana_, "Paza", {2014, 2, 10}, 5, 0, 40);
    manual(ana_, "Paza", {2014, 2, 5}, 5, 0, 60);  // the same group: one cell, the first date
    document(ana_, "Salubritate", {2014, 2, 20}, 5, 30);
    document(bob_, "Impozit pe cladiri", {2014, 3, 1}, 5, 200);
    // Only arrears and nothing set, on the same number and day as bob's two documents, so the
    // centraliser merges all three into one line.
    manual(bob_, "Taxa pasune", {2014, 3, 1}, 5, 15, 0);
    document(bob_, "Salubritate", {2014, 3, 1}, 5, -25);  // a deduction
    manual(cici_, "Paza", {2014, 5, 5}, 5, 0, 0, 12);     // a deduction of kind "M"
    // Number 6 makes its own centraliser line and stays out of bordereau 5.
    manual(cici_, "Paza", {2014, 6, 15}, 6, 0, 20);
    // Bordereau 5 again, but in December: the test ending on 30 November drops it, while the
    // centraliser lists it last.
    manual(cici_, "Paza", {2014, 12, 1}, 5, 0, 70);
    document(999, "Paza", {2014, 4, 2}, 7, 50);        // its taxpayer is gone
    manual(ana_, "Paza", {2015, 1, 2}, 5, 0, 1000);    // another year
  }

  // The type is "BD" for debits or "BS" for deductions, as the titles the tests check show. The
  // number is text, and an empty one selects the rows without a number.
  reports::ListingSelection bordereau(const QString& type, const QString& number, const QDate& to = kTo) {
    reports::ListingSelection s;
    s.bordereauType = type;
    s.bordereauNumber = number;
    s.from = kFrom;
    s.to = to;
    return s;
  }
  // No type or number: the centraliser and the cumulated listing take every bordereau of the year.
  reports::ListingSelection period() {
    reports::ListingSelection s;
    s.from = kFrom;
    s.to = kTo;
    return s;
  }

  // Every file of the data directory by name with its contents' digest.
  std::map<QString, QByteArray> dataFiles() const {
    // Only files directly in the data directory are hashed, not subfolders. Comparing SHA-1
    // digests catches a change of content even where the size stays the same.
    std::map<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(dataDir()).entryInfoList(QDir::Files)) {
      QFile file(info.filePath());
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      files[info.fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return files;
  }
  // Produces the listing and checks it changed no table and left no scratch file.
  std::optional<int> produceCleanly(const QString& name, const reports::ListingSelection& selection,
                                    const QString& file) {
    // The snapshots are taken around the one call, so any table file the listing writes, renames
    // or deletes makes the two maps differ.
    auto before = dataFiles();
    const auto rows = produce(name, selection, file);
    auto after = dataFiles();
    // Both maps drop the template because the first run creates it; what later happens to the kept
    // template is checked separately by the cumulated test.
    if (name == "bordereaux-cumulated") {  // its template is kept there on purpose
      before.erase("BDBS.xlsx");
      after.erase("BDBS.xlsx");
    }
    EXPECT_EQ(before, after) << name.toStdString();
    // Both the scratch folder and the *.dbf files of the test folder must be empty afterwards; a
    // failing list is reported with the listing's name.
    EXPECT_EQ(QDir(dir_.filePath("scratch")).entryList(QDir::Files), QStringList()) << name.toStdString();
    EXPECT_EQ(QDir(dir_.path()).entryList({"*.dbf"}, QDir::Files), QStringList()) << name.toStdString();
    // The row count is returned unchecked, so each caller asserts the count it expects.
    return rows;
  }

  // One expected data row of a grouped sheet.
  struct Line {
    std::vector<std::string> cells;        // the line's own columns
    std::vector<double> amounts;           // one per group column; 0 for an empty cell
  };
  // The heading rows, the lines from row 8 with each line's total, and the
  // row of totals summed here from the expected lines.
  void expectGroupedSheet(const sheet_test::CsvRows& rows, const std::vector<std::string>& groups,
                          const std::vector<Line>& lines, int fixedColumns) {
    // Worked: three fixed columns and four groups put the groups in columns 4 to 7 and the total
    // in 8. With no groups, as for an empty period, the total is column 4 and the totals row holds
    // only "0".
    const int totalColumn = fixedColumns + static_cast<int>(groups.size()) + 1;
    for (std::size_t g = 0; g < groups.size(); ++g) EXPECT_EQ(csvCell(rows, 7, fixedColumns + 1 + int(g)), groups[g]);
    EXPECT_EQ(csvCell(rows, 6, totalColumn), "TOTAL");
    std::vector<double> sums(groups.size(), 0);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const int r = 8 + static_cast<int>(n);
      SCOPED_TRACE(r);
      // Only as many fixed cells as the expected Line names are compared.
      for (std::size_t c = 0; c < lines[n].cells.size(); ++c) EXPECT_EQ(csvCell(rows, r, int(c) + 1), lines[n].cells[c]);
      double total = 0;
      for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(amount(rows, r, fixedColumns + 1 + int(g)), lines[n].amounts[g]) << groups[g];
        total += lines[n].amounts[g];
        sums[g] += lines[n].amounts[g];
      }
      // The line total is the plain sum of its group amounts, so a deduction lowers it: bob's
      // centraliser line gives 200 - 25 + 15 = 190.
      EXPECT_EQ(amount(rows, r, totalColumn), total);
    }
    // The totals row follows the last line directly; with no lines it is row 8.
    const int totalsRow = 8 + static_cast<int>(lines.size());
    EXPECT_EQ(csvCell(rows, totalsRow, 2), "TOTAL");
    double all = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      // Totals are compared as whole-number text, so the sheet must print them without decimals.
      // In the debit bordereau test they read 200, 100, 30, 15 and 345.
      EXPECT_EQ(csvCell(rows, totalsRow, fixedColumns + 1 + int(g)), std::to_string(int(sums[g]))) << groups[g];
      all += sums[g];
    }
    EXPECT_EQ(csvCell(rows, totalsRow, totalColumn), std::to_string(int(all)));
    // An empty cell below the totals shows that nothing is written past them.
    EXPECT_EQ(csvCell(rows, totalsRow + 1, 2), "");
  }

  std::int64_t ana_ = 0, bob_ = 0, cici_ = 0;
};

// Ana's two Paza rows of number 5 share one cell, dated with the earlier 05.02 even though the
// 10.02 row was added first. Her unnumbered 03.01 row is not part of bordereau 5.
TEST_F(BordereauListingsTest, DebitBordereauOneLinePerTaxpayerWithTheFirstDateAndSumaOverTheThirdOfFourGroups) {
  yearOfBordereaux();
  // Up to November: cici's Paza of December stays out though the bordereau has it.
  ASSERT_EQ(produceCleanly("bordereau-list", bordereau("BD", "5", {2014, 11, 30}), "bd.xlsx"), 2);
  const auto rows = sheet("bd.xlsx", "Sheet1");
  EXPECT_EQ(csvCell(rows, 1, 1), "Primaria Valea Mare");
  EXPECT_EQ(csvCell(rows, 3, 2), "BORDEROU DE DEBITE");
  EXPECT_EQ(csvCell(rows, 4, 2), "Nr.5");
  const std::vector<std::string> heading{"NR", " ", "DATA"};
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(csvCell(rows, 6, c), heading[std::size_t(c - 1)]);
  EXPECT_EQ(csvCell(rows, 7, 1), "ROL");
  EXPECT_EQ(csvCell(rows, 7, 2), "NUMELE SI PRENUMELE");
  // "S U M A" stands over the middle group column, at fixed + groups / 2 + 1. That is 3 + 2 + 1 =
  // 6 here, 5 for two groups, 4 for one and 34 for 61.
  for (int c = 4; c <= 7; ++c) EXPECT_EQ(csvCell(rows, 6, c), c == 6 ? "S U M A" : "") << c;
  expectGroupedSheet(rows, {"Impozit pe cladiri", "Paza", "Salubritate", "Taxa pasune"},
                     {{{"1", "ANA POP", "05.02.2014"}, {0, 100, 30, 0}},
                      {{"2", "BOB ION", "01.03.2014"}, {200, 0, 0, 15}}},
                     3);
}

// Over the full year only bob's -25 document and cici's REDUC of 12 are deductions numbered 5, so
// only Paza and Salubritate get columns and ana has no line.
TEST_F(BordereauListingsTest, DeductionBordereauShowsDebitDeductionsPositive) {
  yearOfBordereaux();
  ASSERT_EQ(produceCleanly("bordereau-list", bordereau("BS", "5"), "bs.xlsx"), 2);
  const auto rows = sheet("bs.xlsx", "Sheet1");
  EXPECT_EQ(csvCell(rows, 3, 2), "BORDEROU DE SCADERI");
  EXPECT_EQ(csvCell(rows, 6, 5), "S U M A");  // over the second of two groups
  expectGroupedSheet(rows, {"Paza", "Salubritate"},
                     {{{"2", "BOB ION", "01.03.2014"}, {0, 25}}, {{"3", "CICI DAN", "05.05.2014"}, {12, 0}}}, 3);
}

// Only ana's 9 of Paza on 03.01 lacks a number, so the sheet holds one line and "Nr." is followed
// by nothing.
TEST_F(BordereauListingsTest, EmptyNumberListsTheRowsWithoutOneAndSumaStandsOverTheOnlyGroup) {
  yearOfBordereaux();
  ASSERT_EQ(produceCleanly("bordereau-list", bordereau("BD", ""), "fara.xlsx"), 1);
  const auto rows = sheet("fara.xlsx", "Sheet1");
  EXPECT_EQ(csvCell(rows, 4, 2), "Nr.");
  EXPECT_EQ(csvCell(rows, 6, 4), "S U M A");
  expectGroupedSheet(rows, {"Paza"}, {{{"1", "ANA POP", "03.01.2014"}, {9}}}, 3);
}

TEST_F(BordereauListingsTest, CentraliserLinePerNumberAndDayWithDeductionsLoweringTheirGroup) {
  yearOfBordereaux();
  manual(bob_, "", {2014, 1, 2}, 5, 0, 11);  // without a group: left out, the rows after it kept
  ASSERT_EQ(produceCleanly("bordereau-centraliser", period(), "cen.xlsx"), 8);
  const auto rows = sheet("cen.xlsx", "Sheet1");
  EXPECT_EQ(csvCell(rows, 1, 1), "Primaria Valea Mare");
  EXPECT_EQ(csvCell(rows, 3, 2), "BORDEROU CENTRALIZATOR 01.01.2014 - 31.12.2014");
  EXPECT_EQ(csvCell(rows, 6, 1), "Nr.");
  EXPECT_EQ(csvCell(rows, 7, 1), "crt.");
  EXPECT_EQ(csvCell(rows, 7, 2), "Borderou");
  EXPECT_EQ(csvCell(rows, 6, 5), "S U M A");
  // cici's deduction of kind "M" is not part of it; the debit of a taxpayer gone is.
  expectGroupedSheet(rows, {"Impozit pe cladiri", "Paza", "Salubritate", "Taxa pasune"},
                     {{{"1", " / 03.01.2014"}, {0, 9, 0, 0}},
                      {{"2", "5 / 05.02.2014"}, {0, 60, 0, 0}},
                      {{"3", "5 / 10.02.2014"}, {0, 40, 0, 0}},
                      {{"4", "5 / 20.02.2014"}, {0, 0, 30, 0}},
                      {{"5", "5 / 01.03.2014"}, {200, 0, -25, 15}},
                      {{"6", "7 / 02.04.2014"}, {0, 50, 0, 0}},
                      {{"7", "6 / 15.06.2014"}, {0, 20, 0, 0}},
                      {{"8", "5 / 01.12.2014"}, {0, 70, 0, 0}}},
                     2);
}

// A single day in 2013 holds no movement, so each listing gives zero rows yet keeps its title, its
// headings and a zero totals row.
TEST_F(BordereauListingsTest, EmptyPeriodGivesTitleHeadingsAndATotalOfZero) {
  yearOfBordereaux();
  const QDate none(2013, 6, 1);
  reports::ListingSelection empty = bordereau("BD", "5");
  empty.from = empty.to = none;
  ASSERT_EQ(produceCleanly("bordereau-list", empty, "gol.xlsx"), 0);
  auto rows = sheet("gol.xlsx", "Sheet1");
  EXPECT_EQ(csvCell(rows, 3, 2), "BORDEROU DE DEBITE");
  EXPECT_EQ(csvCell(rows, 7, 2), "NUMELE SI PRENUMELE");
  expectGroupedSheet(rows, {}, {}, 3);

  ASSERT_EQ(produceCleanly("bordereau-centraliser", empty, "cgol.xlsx"), 0);
  rows = sheet("cgol.xlsx", "Sheet1");
  EXPECT_EQ(csvCell(rows, 3, 2), "BORDEROU CENTRALIZATOR 01.06.2013 - 01.06.2013");
  expectGroupedSheet(rows, {}, {}, 2);

  // The cumulated listing writes to sheet "Borderou0", and with no rows its totals sit right under
  // the headings, on row 8.
  ASSERT_EQ(produceCleanly("bordereaux-cumulated", empty, "bgol.xlsx"), 0);
  rows = sheet("bgol.xlsx", "Borderou0");
  EXPECT_EQ(csvCell(rows, 3, 2), "BORDEROU CUMULAT DE DEBITE / SCADERI");
  EXPECT_EQ(csvCell(rows, 4, 2), "perioada 01.06.2013 - 01.06.2013");
  EXPECT_EQ(csvCell(rows, 7, 6), "Debitat");
  EXPECT_EQ(csvCell(rows, 8, 5), "TOTAL");
  for (int c = 6; c <= 8; ++c) EXPECT_EQ(amount(rows, 8, c), 0) << c;
}

// The groups are zero-padded, "Taxa 01" to "Taxa 61", so their alphabetical order, which the
// expected columns follow, matches their numbers. Group g carries an amount of g, so the line
// total is 61 × 62 / 2 = 1891.
TEST_F(BordereauListingsTest, MoreThanFiftyNineGroupsEachGetTheirColumn) {
  constexpr int kGroups = 61;
  std::vector<std::string> groups;
  Line line{{"1", "ANA POP", "01.02.2014"}, {}};
  for (int g = 1; g <= kGroups; ++g) {
    const QString group = QString("Taxa %1").arg(g, 2, 10, QChar('0'));
    manual(ana_, group, {2014, 2, 1}, 3, 0, g);
    groups.push_back(group.toStdString());
    line.amounts.push_back(g);
  }
  ASSERT_EQ(produceCleanly("bordereau-list", bordereau("BD", "3"), "multe.xlsx"), 1);
  const auto rows = sheet("multe.xlsx", "Sheet1");
  // 61 / 2 + 4 = 34, the column over the 31st group, the middle one.
  EXPECT_EQ(csvCell(rows, 6, kGroups / 2 + 4), "S U M A");
  expectGroupedSheet(rows, groups, {line}, 3);

  // The centraliser of the same data gives the same amounts on one line, for number 3 on
  // 01.02.2014, with two fixed columns.
  ASSERT_EQ(produceCleanly("bordereau-centraliser", period(), "cmulte.xlsx"), 1);
  line.cells = {"1", "3 / 01.02.2014"};
  expectGroupedSheet(sheet("cmulte.xlsx", "Sheet1"), groups, {line}, 2);
}

// Ana's manual row of 10 arrears and 50 set debits 60 of Paza and shares a row with her
// Salubritate document of the same number and day. Cici's single row shows both 40 debited and 10
// deducted. The document of the taxpayer who is gone gets no row here, unlike in the centraliser.
// Salubritate comes before Paza, in descending order of names.
TEST_F(BordereauListingsTest, CumulatedPairsInDescendingOrderWithDebitedMinusDeducted) {
  manual(ana_, "Paza", {2014, 1, 3}, std::nullopt, 0, 9);
  manual(ana_, "Paza", {2014, 2, 5}, 5, 10, 50);
  document(ana_, "Salubritate", {2014, 2, 5}, 5, 30);
  document(bob_, "Salubritate", {2014, 3, 1}, 5, -25);
  manual(cici_, "Paza", {2014, 5, 5}, 8, 0, 40, 10);  // debited and deducted on one row
  document(999, "Paza", {2014, 5, 5}, 8, 70);         // its taxpayer is gone
  manual(cici_, "Paza", {2015, 5, 5}, 8, 0, 500);     // another year
  ASSERT_EQ(produceCleanly("bordereaux-cumulated", period(), "cumul.xlsx"), 4);
  EXPECT_TRUE(QFile::exists(QDir(dataDir()).filePath("BDBS.xlsx")));  // kept for the town hall to edit
  const auto rows = sheet("cumul.xlsx", "Borderou0");
  EXPECT_EQ(csvCell(rows, 1, 2), "Valea Mare");
  EXPECT_EQ(csvCell(rows, 4, 2), "perioada 01.01.2014 - 31.12.2014");
  EXPECT_EQ(csvCell(rows, 6, 6), "Salubritate");
  EXPECT_EQ(csvCell(rows, 6, 8), "Paza");
  for (int c : {6, 8}) {
    EXPECT_EQ(csvCell(rows, 7, c), "Debitat");
    EXPECT_EQ(csvCell(rows, 7, c + 1), "Scazut");
  }
  EXPECT_EQ(csvCell(rows, 6, 10), "TOTAL");
  struct Row {
    std::string role, name, address, number, day;
    std::array<double, 4> pairs;  // Salubritate debited, deducted; Paza debited, deducted
  };
  const std::vector<Row> expected{{"1", "ANA POP", "Str. Vii 1", "", "03.01.2014", {0, 0, 9, 0}},
                                  {"1", "ANA POP", "Str. Vii 1", "5", "05.02.2014", {30, 0, 60, 0}},
                                  {"2", "BOB ION", "Str. Vii 2", "5", "01.03.2014", {0, 25, 0, 0}},
                                  {"3", "CICI DAN", "Str. Mare 3", "8", "05.05.2014", {0, 0, 40, 10}}};
  // The four pair sums plus the grand total, in the order of columns 6 to 10.
  std::array<double, 5> sums{};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = 8 + static_cast<int>(n);
    SCOPED_TRACE(r);
    EXPECT_EQ(csvCell(rows, r, 1), e.role);
    EXPECT_EQ(csvCell(rows, r, 2), e.name);
    EXPECT_EQ(csvCell(rows, r, 3), e.address);
    EXPECT_EQ(csvCell(rows, r, 4), e.number);
    EXPECT_EQ(csvCell(rows, r, 5), e.day);
    for (std::size_t p = 0; p < 4; ++p) {
      EXPECT_EQ(amount(rows, r, 6 + int(p)), e.pairs[p]) << p;
      sums[p] += e.pairs[p];
    }
    // The row total is debited minus deducted over both groups: row 2 gives 30 - 0 + 60 - 0 = 90,
    // and bob's row gives -25.
    const double total = e.pairs[0] - e.pairs[1] + e.pairs[2] - e.pairs[3];
    EXPECT_EQ(amount(rows, r, 10), total);
    sums[4] += total;
  }
  // The totals row is 12, directly after the four rows; its total is 9 + 90 - 25 + 30 = 104.
  EXPECT_EQ(csvCell(rows, 12, 5), "TOTAL");
  for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(amount(rows, 12, 6 + int(c)), sums[c]) << c;
  EXPECT_EQ(sums[4], 104);

  // The town hall's own edit of the kept template is what the next run fills, and stays as it was.
  const std::string kept = QDir(dataDir()).filePath("BDBS.xlsx").toStdString();
  {
    // The block ends the workbook object before the next run opens the file.
    sheet::Workbook edited(kept);
    edited.sheet(0).setText(1, 1, "Comuna");
    edited.save(kept);
  }
  // The snapshot is taken after the edit, so equality after the run shows the run left the edited
  // template as it was; produceCleanly's own comparison leaves the template out.
  const auto before = dataFiles();
  ASSERT_EQ(produceCleanly("bordereaux-cumulated", period(), "cumul2.xlsx"), 4);
  EXPECT_EQ(dataFiles(), before);
  EXPECT_EQ(csvCell(sheet("cumul2.xlsx", "Borderou0"), 1, 1), "Comuna");
}

}  // namespace
}  // namespace dajdor::testing
