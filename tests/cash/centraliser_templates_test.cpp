// The three centralisers poured into templates: the rows computed from the
// lines and, through LibreOffice, the workbooks whose amount columns and totals
// add up to the period's document lines, column by column.
#include "cash/centraliser_fixture.h"
#include "cash/centraliser_templates.h"
#include "sheet/workbook.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"

#include <QDir>
#include <QTemporaryDir>

namespace dajdor::testing {
namespace {

using cash::Centraliser;
using sheet_test::csvCell;
using A = std::vector<std::int64_t>;

// Checks the by-account-name, account-totals and arrears-collected centralisers. The rows computed
// from the seeded lines are compared with hand-worked values. Then each filled template is
// converted through LibreOffice to CSV, and every amount column and totals row is matched against
// a SUM taken straight from the stored lines. addLines must run first in each test, since lines(),
// stored() and every expected number rest on the seeded period. The LibreOffice tests skip when
// soffice is missing. The last test opens the empty workbooks directly and checks that a failed
// save leaves no scratch copy behind.
TEST_F(CentraliserTest, AccountNameRowsPutEachLineInTheColumnsOfItsGroupAndPersonType) {
  addLines();
  // An administrator with no chosen cashier and transfers ticked, so no cashier restriction
  // applies; the accounts per group are read from the database.
  const auto data = cash::documentsByAccountName(lines(Centraliser::ByAccountName, user("ADMIN", 0), {}, true),
                                                 cash::accountsByGroup(db(), dataDir()));
  EXPECT_EQ(data.groups, mainTaxGroups() + QStringList({kWaste, kSpecial}));
  // 46 columns: four main groups of ten (five per person type) give C1-C40, and the two other
  // groups of three each give C41-C46.
  ASSERT_EQ(data.columnCount(), 46);
  EXPECT_EQ(data.accounts[0].natural, "070201");
  EXPECT_EQ(data.accounts[0].legal, "070202");
  // Index 4 is the first group after the four main ones, the waste group.
  EXPECT_EQ(data.accounts[4].natural, "360250");
  EXPECT_EQ(data.accounts[5].natural, "");  // absent from CODCL
  // Builds a 46-wide row from 1-based (column, amount) pairs, zero elsewhere; {{8, 1030}} sets
  // index 7.
  const auto columns = [](std::initializer_list<std::pair<int, std::int64_t>> cells) {
    A amounts(46, 0);
    for (const auto& [column, amount] : cells) amounts[static_cast<std::size_t>(column - 1)] = amount;
    return amounts;
  };
  struct Row {
    std::int64_t id;
    A amounts;
    std::int64_t total;
  };
  // Natural person's building tax in C1-C5, a legal person's in C6-C10; the
  // other groups by name from C41, three columns each.
  const QList<Row> expected = {
      {1, columns({{1, 100}, {2, 20}, {3, 200}, {4, 10}, {5, 5}, {42, 50}, {43, 50}}), 365},
      {2, columns({{8, 1030}}), 1030},
      {3, columns({{3, 70}}), 70},
      {4, columns({{13, 400}}), 400},
      {6, columns({}), 0},
      {7, columns({{44, 5}, {45, 25}, {46, 30}}), 30},
  };
  // Document 1's building tax is 100 + 20 + 200 − 10 + 5 = 315, with the reduction in C4
  // subtracted. Adding the waste total of 50 in C43 gives 365. Document 6 keeps its all-zero row.
  ASSERT_EQ(data.documents.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(data.documents[i].id, expected[i].id);
    EXPECT_EQ(data.documents[i].amounts, expected[i].amounts);
    EXPECT_EQ(data.documents[i].total, expected[i].total);
  }
}

// Each AccountTotals row holds account, current, reduction, current penalty, arrears, arrears
// penalty and total, so 070201 gives 270 − 10 + 5 + 100 + 20 = 385. The arrears rows are read for
// cashier ANA with ANA chosen.
TEST_F(CentraliserTest, AccountTotalsAndArrearsCollectedRows) {
  addLines();
  // With the transfer ticked the transfer's account is there.
  EXPECT_EQ(cash::totalsByAccount(lines(Centraliser::AccountsTotals, user("ADMIN", 0), {}, true)),
            QList<cash::AccountTotals>({{"070201", 270, 10, 5, 100, 20, 385},
                                        {"070202", 1030, 0, 0, 0, 0, 1030},
                                        {"070203", 400, 0, 0, 0, 0, 400},
                                        {"360250", 50, 0, 0, 0, 0, 50},
                                        {"999999", 25, 0, 0, 5, 0, 30}}));
  // Every type, only lines paying arrears, by group, person type, village and ROL.
  EXPECT_EQ(cash::arrearsCollected(lines(Centraliser::ArrearsCollected, user("ANA", UserLevel::Cashier), "ANA")),
            QList<cash::ArrearsReceipt>({{"Almas", "F", "12", "Nota contab.", 6, {2026, 5, 9}, kBuildings, 60, 0},
                                         {"Dealu", "F", "12", "Chitanta", 10, {2026, 5, 5}, kBuildings, 100, 20},
                                         {"Dealu", "J", "13", "Nota contab.", 7, {2026, 5, 12}, kBuildings, 50, 6},
                                         {"Dealu", "J", "13", "Nota contab.", 7, {2026, 5, 12}, kWaste, 10, 0},
                                         {"Dealu", "F", "16", "Chitanta", 13, {2026, 5, 11}, kSpecial, 5, 0}}));
}

TEST_F(CentraliserTest, LibreOfficeAddsTheAccountNameColumnsAndGroupTotalsUpToTheStoredLines) {
  if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  addLines();
  const auto data = cash::documentsByAccountName(lines(Centraliser::ByAccountName, user("ADMIN", 0), {}, true),
                                                 cash::accountsByGroup(db(), dataDir()));
  // Returns the number of document rows written, the six computed above.
  ASSERT_EQ(cash::writeAccountNameCentraliser(output("nume.xlsx"), heading("ANA"), data), 6);
  const auto rows = sheet_test::sheetAsCsv(output("nume.xlsx"), "Bord0", scratch());
  EXPECT_EQ(csvCell(rows, 1, 1), "UAT Dealu");
  EXPECT_EQ(csvCell(rows, 3, 3), "in perioada 01.05.2026 - 31.05.2026");
  EXPECT_EQ(csvCell(rows, 4, 3), "ANA");
  // Sheet column is data column + 7: C1 lands in column 8 and C6, the legal persons' first, in 13.
  // Row 9 holds the accounts.
  EXPECT_EQ(csvCell(rows, 9, 8), "070201");
  EXPECT_EQ(csvCell(rows, 9, 13), "070202");
  EXPECT_EQ(csvCell(rows, 9, 28), "");  // "Impozit pe teren extravilan" has no account in CODCL
  EXPECT_EQ(csvCell(rows, 12, 1), "1");
  EXPECT_EQ(csvCell(rows, 12, 7), "05.05.2026");
  // Six document rows 12-17, then the TOTAL row and the per-group totals row.
  const int first = 12, last = 17, totals = 18, groupTotals = 19;
  EXPECT_EQ(csvCell(rows, totals, 1), "TOTAL:");
  const QString types = "'C','O','V'";
  // Each checked column must add up, over the document rows and in the TOTAL row, to the stored
  // SUM of the expression over types C, O and V under the filter.
  const auto check = [&](int column, const QString& expression, const QString& where) {
    SCOPED_TRACE((QString::number(column) + " " + expression + where).toStdString());
    const std::int64_t expected = stored("SUM(" + expression + ")", types, where);
    EXPECT_EQ(columnSum(rows, first, last, column), expected);
    EXPECT_EQ(shownNumber(rows, totals, column), expected);
  };
  const QStringList mainFields = {"RESTANTA", "MAJOREST", "CURENT+DEPOZIT", "REDUCERE", "MAJOR"};
  for (int g = 0; g < 4; ++g)
    for (int legal = 0; legal < 2; ++legal) {
      // Blocks are ten wide per group and five per person type, so group 1's legal persons start
      // at 8 + 10 + 5 = 23; natural persons are every TIPF other than 'J'.
      const int column = 8 + 10 * g + 5 * legal;
      const QString where = " AND GRUPA=" + sql::quote(mainTaxGroups()[g]) + " AND TIPF" + (legal ? "=" : "<>") + "'J'";
      EXPECT_EQ(csvCell(rows, 8, column), legal ? "persoane juridice" : "persoane fizice");
      for (int f = 0; f < 5; ++f) check(column + f, mainFields[f], where);
      // The group total sits under the block's first column and may be blank, which is read as 0.
      EXPECT_EQ(csvCell(rows, groupTotals, column).empty() ? 0 : shownNumber(rows, groupTotals, column),
                stored("SUM(TOTAL)", types, where))
          << column;
    }
  // One block per other group, by name, headed by its account or "-".
  const QList<std::tuple<int, QString, std::string>> others = {{48, kWaste, "360250"}, {51, kSpecial, "-"}};
  // The main blocks fill columns 8-47, so the other groups start at 48 and 51, each with arrears,
  // current and total columns.
  for (const auto& [column, group, account] : others) {
    EXPECT_EQ(csvCell(rows, 7, column), group.toStdString());
    EXPECT_EQ(csvCell(rows, 9, column), account);
    EXPECT_EQ(csvCell(rows, 10, column), "L.R.");
    const QString where = " AND GRUPA=" + sql::quote(group);
    check(column, "RESTANTA", where);
    check(column + 1, "CURENT+DEPOZIT", where);
    check(column + 2, "TOTAL", where);
    EXPECT_EQ(shownNumber(rows, groupTotals, column), stored("SUM(TOTAL)", types, where));
  }
  // The grand TOTAL column follows at 54 and sums TOTAL over every line with no filter.
  EXPECT_EQ(csvCell(rows, 7, 54), "TOTAL");
  check(54, "TOTAL", {});
}

TEST_F(CentraliserTest, LibreOfficeAddsTheAccountTotalsAndTheArrearsUpToTheStoredLines) {
  if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  addLines();
  ASSERT_EQ(cash::writeAccountTotals(output("conturi.xlsx"), heading(),
                                     cash::totalsByAccount(lines(Centraliser::AccountsTotals, user("ADMIN", 0), {}, true))),
            5);
  const auto totals = sheet_test::sheetAsCsv(output("conturi.xlsx"), "ModConTot", scratch());
  EXPECT_EQ(csvCell(totals, 1, 2), "Dealu");
  EXPECT_EQ(csvCell(totals, 4, 1), "perioada 01.05.2026 - 31.05.2026");
  EXPECT_EQ(csvCell(totals, 8, 1), "070201");
  EXPECT_EQ(csvCell(totals, 13, 1), "TOTAL");
  EXPECT_EQ(csvCell(totals, 16, 1), "Ionescu Maria");
  int column = 2;
  for (const QString field : {"CURENT+DEPOZIT", "REDUCERE", "MAJOR", "RESTANTA", "MAJOREST", "TOTAL"}) {
    SCOPED_TRACE(field.toStdString());
    const std::int64_t expected = stored("SUM(" + field + ")", "'C','O','V'");
    EXPECT_EQ(columnSum(totals, 8, 12, column), expected);
    EXPECT_EQ(shownNumber(totals, 13, column++), expected);
  }

  ASSERT_EQ(cash::writeArrearsCollected(output("ramasite.xlsx"), heading(),
                                        cash::arrearsCollected(lines(Centraliser::ArrearsCollected, user("ADMIN", 0)))),
            5);
  const auto arrears = sheet_test::sheetAsCsv(output("ramasite.xlsx"), "Detalii", scratch());
  EXPECT_EQ(csvCell(arrears, 3, 5), "01.05.2026 - 31.05.2026");
  EXPECT_EQ(csvCell(arrears, 8, 2), "Almas");
  EXPECT_EQ(csvCell(arrears, 8, 5), "Nota contab.");
  EXPECT_EQ(csvCell(arrears, 9, 7), "05.05.2026");
  const QString paying = " AND (RESTANTA>0 OR MAJOREST>0)";
  EXPECT_EQ(csvCell(arrears, 13, 1), "TOTAL");
  for (const auto& [column, field] : {std::pair{9, "RESTANTA"}, std::pair{10, "MAJOREST"}}) {
    SCOPED_TRACE(field);
    const std::int64_t expected = stored(QString("SUM(") + field + ")", "'C','O','N','V'", paying);
    EXPECT_EQ(columnSum(arrears, 8, 12, column), expected);
    EXPECT_EQ(shownNumber(arrears, 13, column), expected);
  }
}

TEST_F(CentraliserTest, TemplatesWithoutDocumentsKeepTheirHeadingsAndTheirScratchCopiesGo) {
  // TMPDIR points at a fresh directory so any scratch copy a writer leaves can be seen at the end.
  QTemporaryDir temp;
  qputenv("TMPDIR", QFile::encodeName(temp.path()));
  // Main groups, four empty account entries and no documents; each writer below then reports 0
  // documents.
  const cash::AccountNameCentraliser none{mainTaxGroups(), QList<cash::GroupAccounts>(4), {}};
  ASSERT_EQ(cash::writeAccountNameCentraliser(output("nume.xlsx"), heading(), none), 0);
  ASSERT_EQ(cash::writeAccountTotals(output("conturi.xlsx"), heading(), {}), 0);
  ASSERT_EQ(cash::writeArrearsCollected(output("ramasite.xlsx"), heading(), {}), 0);
  struct Case {
    const char* file;
    int row;  // the totals row, right under the headings
    int column;
    std::string label;
    int lastColumn;
  };
  // Without other groups their block is gone and the total follows the main groups.
  for (const Case& c : {Case{"nume.xlsx", 12, 1, "TOTAL:", 48}, Case{"conturi.xlsx", 8, 1, "TOTAL", 7},
                        Case{"ramasite.xlsx", 8, 1, "TOTAL", 10}}) {
    // With no documents, the totals row takes the first document row of the filled layout: row 12
    // in the account-name sheet and row 8 in the other two. The account-name sheet's last column
    // is 48 rather than 54, since the six other-group columns go.
    SCOPED_TRACE(c.file);
    sheet::Workbook book(output(c.file));
    sheet::Worksheet& s = book.sheet(0);
    EXPECT_EQ(s.text(c.row, c.column), c.label);
    EXPECT_EQ(s.lastColumn(), c.lastColumn);
  }
  // A template that cannot be saved: the report fails and leaves no scratch copy.
  EXPECT_THROW(cash::writeAccountTotals(QDir(programDir()).filePath("none/x.xlsx").toStdString(), heading(), {}),
               sheet::Error);
  // The temporary directory is empty: the scratch copies of the failed report and of the three
  // written above were removed.
  EXPECT_TRUE(QDir(temp.path()).isEmpty());
  // Unset so later tests do not write into the directory removed when temp goes out of scope.
  qunsetenv("TMPDIR");
}

}  // namespace
}  // namespace dajdor::testing
