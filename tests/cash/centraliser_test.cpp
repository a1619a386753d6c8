// The collection centralisers: which documents each reads, the rows computed
// from them and, through LibreOffice, the workbooks whose amount columns add up
// to the period's document lines.
#include "cash/centraliser_fixture.h"
#include "sheet/workbook.h"
#include "cash/centraliser_template_rows.h"
#include "store/sql_helpers.h"

#include <set>

namespace dajdor::testing {
namespace {

using cash::Centraliser;
using sheet_test::csvCell;

// Checks the collection centralisers. It covers which documents each report reads for a given
// user, chosen cashier and transfer option, and the rows built by account number, by group for
// compensations, as issued documents and as cashier sums. It checks that a summed reading gives
// the same rows as reading every line, and, through LibreOffice, that each written workbook's
// columns and totals equal SUMs over the stored lines. documentsOf reduces lines to a set of
// document ids, so several lines of one document count once and order does not matter. rowsOf
// renders any report's rows as text so two readings can be compared.
std::set<std::int64_t> documentsOf(const QList<cash::CentraliserLine>& lines) {
  std::set<std::int64_t> ids;
  for (const auto& l : lines) ids.insert(l.IDCHIT);
  return ids;
}

TEST_F(CentraliserTest, EachReportReadsItsTypesTheTransfersWhenAskedAndACashiersOwnDocuments) {
  addLines();
  // ANA is a cashier; an administrator sees every cashier's documents.
  const CurrentUser admin = user("ADMIN", UserLevel::Admin), ana = user("ANA", UserLevel::Cashier);
  struct Case {
    const char* what;
    Centraliser report;
    CurrentUser who;
    QString chosen;
    bool withTransfers;
    std::set<std::int64_t> documents;
  };
  // Document 4 is read only with transfers ticked, and only by ByAccountNumber, ByAccountName and
  // AccountsTotals. Compensations reads only notes 5 and 9 whatever the option. For cashier ANA a
  // chosen cashier is ignored and only ANA's own documents come back (1, 3, with 4 among transfers
  // and 9 among notes), except in AccountsCashiers, which is never restricted.
  const QList<Case> cases = {
      {"receipts and orders", Centraliser::ByAccountNumber, admin, {}, false, {1, 2, 3, 6, 7}},
      {"transfers ticked", Centraliser::ByAccountNumber, admin, {}, true, {1, 2, 3, 4, 6, 7}},
      {"transfers in 1", Centraliser::ByAccountName, admin, {}, true, {1, 2, 3, 4, 6, 7}},
      {"transfers in 5", Centraliser::AccountsTotals, admin, {}, true, {1, 2, 3, 4, 6, 7}},
      {"no transfers in 3", Centraliser::ByCashier, admin, {}, true, {1, 2, 3, 6, 7}},
      {"no transfers in 4", Centraliser::AccountsCashiers, admin, {}, true, {1, 2, 3, 6, 7}},
      {"notes only in 7", Centraliser::Compensations, admin, {}, true, {5, 9}},
      {"cashier chosen", Centraliser::ByCashier, admin, "BOGDAN", false, {2, 6, 7}},
      {"any cashier", Centraliser::ByCashier, admin, cash::kAnyCashier, false, {1, 2, 3, 6, 7}},
      {"cashier sees his own in 2", Centraliser::ByAccountNumber, ana, "BOGDAN", true, {1, 3, 4}},
      {"cashier sees his own in 3", Centraliser::ByCashier, ana, {}, false, {1, 3}},
      {"cashier sees his own in 1", Centraliser::ByAccountName, ana, {}, false, {1, 3}},
      {"cashier sees his own in 7", Centraliser::Compensations, ana, "BOGDAN", false, {9}},
      {"4 is never restricted", Centraliser::AccountsCashiers, ana, "ANA", false, {1, 2, 3, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(documentsOf(lines(c.report, c.who, c.chosen, c.withTransfers)), c.documents);
  }
}

TEST_F(CentraliserTest, APeriodWithoutDocumentsGivesTheHeadingsOnly) {
  addLines();
  // An April period, outside the seeded May documents, reads nothing. The period is first day,
  // last day, chosen cashier and transfers.
  const auto none = cash::readCentraliserLines(db(), dataDir(), Centraliser::ByAccountNumber,
                                               {{2026, 4, 1}, {2026, 4, 30}, {}, true}, user("ADMIN", 0));
  ASSERT_TRUE(none.isEmpty());
  struct Case {
    const char* file;
    // Writes the empty report to the given path and returns its document count.
    std::function<int(const std::string&)> write;
    int headingRow;
    int headingColumn;
    std::string heading;
  };
  const QList<Case> cases = {
      {"account.xlsx",
       [&](const std::string& f) {
         return cash::writeAccountCentraliser(f, heading(), cash::documentsByAccount(none, cash::budgetAccounts(db(), dataDir())));
       },
       8, 4, "general"},
      {"cashier.xlsx", [&](const std::string& f) { return cash::writeIssuedDocuments(f, heading(), cash::issuedDocuments(none)); },
       7, 6, "Total"},
      {"sums.xlsx", [&](const std::string& f) { return cash::writeCashierSums(f, heading(), cash::cashierSumsByGroup(none)); },
       6, 5, "Suma"},
      {"notes.xlsx", [&](const std::string& f) { return cash::writeCompensations(f, heading(), cash::documentsByGroup(none)); },
       8, 3, "Borderou"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(c.write(output(c.file)), 0);
    sheet::Workbook book(output(c.file));
    sheet::Worksheet& s = book.sheet(0);
    // The heading stays and the five rows below it are blank in columns 1-6, so no document row
    // was written.
    EXPECT_EQ(s.text(c.headingRow, c.headingColumn), c.heading);
    for (int row = c.headingRow + 1; row < c.headingRow + 6; ++row)
      for (int column = 1; column <= 6; ++column) EXPECT_EQ(s.text(row, column), "") << row << ", " << column;
  }
}

TEST_F(CentraliserTest, DocumentsByAccountPutEveryLineInItsAccountsBlock) {
  addLines();
  const auto accounts = cash::budgetAccounts(db(), dataDir());
  QStringList listed;
  // Tax accounts are marked /I and the others /T, from the tax flag.
  for (const auto& a : accounts) listed << a.account + (a.tax ? "/I" : "/T");
  // Main groups first in their own order, whatever CODCL's order.
  EXPECT_EQ(listed, QStringList({"070201/I", "070202/I", "070203/I", "070204/I", "360250/T", "360251/T"}));

  const auto data = cash::documentsByAccount(lines(Centraliser::ByAccountNumber, user("ADMIN", 0), {}, true), accounts);
  QStringList blocks;
  // Tax accounts get six columns and the others one F.Debit column. Blocks come only from accounts
  // met in the lines: 070204 and 360251 have none, while 999999, not in the list, has one.
  for (const auto& b : data.blocks) blocks << b.account + ":" + b.columnNames().join(',');
  EXPECT_EQ(blocks, QStringList({"070201:Curent,Bonif.,Major.,Ram.,Major.,Total.",
                                 "070202:Curent,Bonif.,Major.,Ram.,Major.,Total.",
                                 "070203:Curent,Bonif.,Major.,Ram.,Major.,Total.", "360250:F.Debit", "999999:F.Debit"}));
  struct Row {
    QString reference;
    QList<std::int64_t> amounts;
    std::int64_t total;
  };
  using A = QList<std::int64_t>;
  // By series and number; "O.P. " only before the series " - ".
  const QList<Row> expected = {
      {"4 /07.05.2026", A{70, 0, 0, 0, 0, 70} + A(12, 0) + A{0, 0}, 70},
      {"O.P. - 5 /08.05.2026", A(12, 0) + A{400, 0, 0, 0, 0, 400} + A{0, 0}, 400},
      {"AB 11 /06.05.2026", A(6, 0) + A{1030, 0, 0, 0, 0, 1030} + A(6, 0) + A{0, 0}, 1030},
      {"AB 12 /10.05.2026", A(18, 0) + A{0, 0}, 0},
      {"AB 13 /11.05.2026", A(18, 0) + A{0, 30}, 30},
      {"ab 10 /05.05.2026", A{200, 10, 5, 100, 20, 315} + A(12, 0) + A{50, 0}, 365},
  };
  // Three six-column blocks and two one-column blocks give 20 amounts per row. For document ab 10,
  // 200 − 10 + 5 + 100 + 20 = 315 in 070201, plus 50 in 360250, makes 365. AB 12 keeps an all-zero
  // row, and the lower-case series ab sorts after AB.
  ASSERT_EQ(data.rows.documents.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].reference.toStdString());
    EXPECT_EQ(data.rows.documents[i].reference, expected[i].reference);
    EXPECT_EQ(data.rows.documents[i].amounts, expected[i].amounts);
    EXPECT_EQ(data.rows.documents[i].total, expected[i].total);
  }
  // The grand total is the sum of the row totals, 1895.
  EXPECT_EQ(data.rows.total, 70 + 400 + 1030 + 30 + 365);
}

TEST_F(CentraliserTest, NotesGoToTheBlockOfTheirGroupAndPersonType) {
  addLines();
  const auto data = cash::documentsByGroup(lines(Centraliser::Compensations, user("ADMIN", 0)));
  QStringList blocks;
  // Blocks are named by group, person type and account. The building-tax blocks have five columns
  // with both penalties in one, and the waste block has a single F.Debit column.
  for (const auto& b : data.blocks) blocks << b.group + "/" + b.personType + "/" + b.account + ":" + b.columnNames().join(',');
  EXPECT_EQ(blocks, QStringList({kBuildings + "/F/070201:Curent,Bonif.,Ram.,Major.,Total",
                                 kBuildings + "/J/070202:Curent,Bonif.,Ram.,Major.,Total", kWaste + "/J/360251:F.Debit"}));
  using A = QList<std::int64_t>;
  // Compensations reads only notes, so two documents come back.
  ASSERT_EQ(data.rows.documents.size(), 2);
  EXPECT_EQ(data.rows.documents[0].reference, "O.P. - 6 /09.05.2026");
  // The first note's 60 of arrears sits in the natural persons' block; the six columns after it,
  // five legal and one waste, stay zero.
  EXPECT_EQ(data.rows.documents[0].amounts, A({0, 0, 60, 0, 60}) + A(6, 0));
  // The legal person's building tax in the legal persons' block, penalties together.
  EXPECT_EQ(data.rows.documents[1].amounts, A(5, 0) + A({100, 0, 50, 10, 160, 30}));
  EXPECT_EQ(data.rows.total, 60 + 190);
}

TEST_F(CentraliserTest, IssuedDocumentsAndCashierSums) {
  addLines();
  // ByCashier without transfers reads documents 1, 2, 3, 6 and 7.
  const auto read = lines(Centraliser::ByCashier, user("ADMIN", 0));
  // The receipt of total 0 is left out; series upper case, " - " when empty.
  EXPECT_EQ(cash::issuedDocuments(read),
            QList<cash::IssuedDocument>({{" - ", 4, {2026, 5, 7}, "ANA", 70},
                                         {"AB", 11, {2026, 5, 6}, "BOGDAN", 1030},
                                         {"AB", 13, {2026, 5, 11}, "BOGDAN", 30},
                                         {"AB", 10, {2026, 5, 5}, "ANA", 365}}));

  // Read as cashier ANA, yet AccountsCashiers is not restricted, so BOGDAN's sums appear too.
  const auto groups = cash::cashierSumsByGroup(lines(Centraliser::AccountsCashiers, user("ANA", UserLevel::Cashier)));
  ASSERT_EQ(groups.size(), 3);
  // Natural and legal persons of one group under one heading.
  EXPECT_EQ(groups[0].group, kBuildings);
  // One sum per account, person type and cashier; the group total is 385 + 1030 = 1415.
  EXPECT_EQ(groups[0].sums, QList<cash::CashierSum>({{"070201", "F", "ANA", 385}, {"070202", "J", "BOGDAN", 1030}}));
  EXPECT_EQ(groups[0].total, 1415);
  EXPECT_EQ(groups[1].group, "Taxa salubritate");
  // A cashier's zero sum is kept here, unlike the zero-total receipt in the issued list.
  EXPECT_EQ(groups[1].sums, QList<cash::CashierSum>({{"360250", "F", "ANA", 50}, {"360250", "F", "BOGDAN", 0}}));
  EXPECT_EQ(groups[2].total, 30);
}

// Each report's rows as text, to compare two readings.
QStringList rowsOf(Centraliser report, const QList<cash::CentraliserLine>& lines, const QList<cash::AccountBlock>& accounts) {
  QStringList out;
  // Joins a row's numbers with commas so every amount column takes part in the comparison.
  const auto amounts = [](const auto& list) {
    QStringList numbers;
    for (const auto n : list) numbers << QString::number(n);
    return numbers.join(',');
  };
  // Concatenates ROL, holder, reference, amounts and total, so a difference in any of them shows.
  const auto documents = [&](const cash::DocumentColumns& rows) {
    for (const auto& d : rows.documents) out << d.rol + d.holder + d.reference + amounts(d.amounts) + "=" + QString::number(d.total);
  };
  switch (report) {
    case Centraliser::ByAccountName:
      // Empty accounts suffice here, since only ids, amounts and totals are compared.
      for (const auto& d : cash::documentsByAccountName(lines, {}).documents)
        out << QString::number(d.id) + amounts(d.amounts) + "=" + QString::number(d.total);
      break;
    case Centraliser::ByAccountNumber:
      documents(cash::documentsByAccount(lines, accounts).rows);
      break;
    case Centraliser::Compensations:
      documents(cash::documentsByGroup(lines).rows);
      break;
    case Centraliser::ByCashier:
      for (const auto& d : cash::issuedDocuments(lines)) out << d.series + QString::number(d.number) + d.cashier + QString::number(d.total);
      break;
    case Centraliser::AccountsCashiers:
      for (const auto& g : cash::cashierSumsByGroup(lines))
        for (const auto& c : g.sums) out << g.group + c.account + c.personType + c.cashier + QString::number(c.total);
      break;
    case Centraliser::AccountsTotals:
      for (const auto& t : cash::totalsByAccount(lines))
        out << t.account + amounts(std::vector{t.current, t.reduction, t.currentPenalty, t.arrears, t.arrearsPenalty, t.total});
      break;
    case Centraliser::ArrearsCollected:
      for (const auto& a : cash::arrearsCollected(lines))
        out << a.village + a.rol + a.document + a.group + QString::number(a.arrears) + "/" + QString::number(a.arrearsPenalty);
      break;
  }
  return out;
}

TEST_F(CentraliserTest, LinesSummedOverWhatAReportDoesNotShowGiveTheSameRowsAsEveryLine) {
  addLines();
  // A second line of the same document, group and account, to be summed.
  sql::execute(db(), "INSERT INTO " + sql::table(dataDir(), "Chitante.dbf") +
                         " (IDCHIT, SERIA, NR, DATAI, ROL, NUMEP, GRUPA, CODCLAS, TIPF, INCANUME, RESTANTA, CURENT, TOTAL, TIP, SATUL)"
                         " VALUES (1, 'ab', 10, " + sql::date({2026, 5, 5}) + ", '12', 'Pop Ion', " + sql::quote(kBuildings) +
                         ", '070201', 'F', 'ANA', 7, 3, 10, 'C', 'Dealu')");
  const auto accounts = cash::budgetAccounts(db(), dataDir());
  // Every report is read twice with the same period and user: once line by line and once Summed.
  for (Centraliser report : {Centraliser::ByAccountName, Centraliser::ByAccountNumber, Centraliser::ByCashier,
                             Centraliser::AccountsCashiers, Centraliser::AccountsTotals, Centraliser::ArrearsCollected,
                             Centraliser::Compensations}) {
    SCOPED_TRACE(static_cast<int>(report));
    const cash::CentraliserPeriod period{kFirst, kLast, {}, true};
    const auto every = cash::readCentraliserLines(db(), dataDir(), report, period, user("ADMIN", 0));
    const auto summed =
        cash::readCentraliserLines(db(), dataDir(), report, period, user("ADMIN", 0), cash::Reading::Summed);
    // Summing can merge lines, such as document 1's two lines in 070201, but never adds any.
    EXPECT_LE(summed.size(), every.size());
    // Guards against two empty readings comparing equal.
    EXPECT_FALSE(rowsOf(report, every, accounts).isEmpty());
    EXPECT_EQ(rowsOf(report, summed, accounts), rowsOf(report, every, accounts));
  }
}

TEST_F(CentraliserTest, LibreOfficeAddsTheAccountColumnsUpToTheStoredLines) {
  if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  addLines();
  const auto data = cash::documentsByAccount(lines(Centraliser::ByAccountNumber, user("ADMIN", 0), {}, true),
                                             cash::budgetAccounts(db(), dataDir()));
  // Returns the six documents written.
  ASSERT_EQ(cash::writeAccountCentraliser(output("cont.xlsx"), heading(), data), 6);
  const auto rows = sheet_test::sheetAsCsv(output("cont.xlsx"), "Sheet1", scratch());
  EXPECT_EQ(csvCell(rows, 1, 1), "PRIMARIA Dealu");
  EXPECT_EQ(csvCell(rows, 3, 2), "01.05.2026 - 31.05.2026");
  EXPECT_EQ(csvCell(rows, 10, 3), "O.P. - 5 /08.05.2026");
  // Document rows 9-14, then the totals row.
  const int last = 14, totals = 15;
  EXPECT_EQ(csvCell(rows, totals, 2), "Totaluri :");
  const QString types = "'C','O','V'";
  const QStringList taxColumns = {"CURENT+DEPOZIT", "REDUCERE", "MAJOR", "RESTANTA", "MAJOREST", "TOTAL"};
  // Tax accounts take six columns each from column 4, so 070201-070203 fill columns 4-21. The
  // F.Debit columns of 360250 and 999999 are 22 and 23, and general is 24.
  int column = 4;
  for (const QString account : {"070201", "070202", "070203"})
    for (const QString& field : taxColumns) {
      SCOPED_TRACE((account + " " + field).toStdString());
      const std::int64_t expected = stored("SUM(" + field + ")", types, " AND CODCLAS=" + sql::quote(account));
      EXPECT_EQ(columnSum(rows, 9, last, column), expected);
      EXPECT_EQ(sheet_test::csvNumber(rows, totals, column++), expected);
    }
  for (const QString account : {"360250", "999999"}) {
    // F.Debit holds a line's arrears and current amounts together.
    const std::int64_t expected = stored("SUM(RESTANTA+CURENT+DEPOZIT)", types, " AND CODCLAS=" + sql::quote(account));
    EXPECT_EQ(columnSum(rows, 9, last, column), expected) << account.toStdString();
    EXPECT_EQ(sheet_test::csvNumber(rows, totals, column++), expected);
  }
  EXPECT_EQ(csvCell(rows, 8, column), "general");
  EXPECT_EQ(columnSum(rows, 9, last, column), stored("SUM(TOTAL)", types));
  EXPECT_EQ(sheet_test::csvNumber(rows, totals, column), stored("SUM(TOTAL)", types));
}

TEST_F(CentraliserTest, LibreOfficeAddsTheIssuedDocumentsAndTheCashierSumsUpToTheStoredLines) {
  if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  addLines();
  // Issued documents and cashier sums are read without transfers, so only types C and O count.
  // This local hides the fixture's stored(), which is reached below through this->.
  const std::int64_t stored = this->stored("SUM(TOTAL)", "'C','O'");

  // Four documents, because the zero-total receipt is left out.
  ASSERT_EQ(cash::writeIssuedDocuments(output("lista.xlsx"), heading("ANA"),
                                       cash::issuedDocuments(lines(Centraliser::ByCashier, user("ADMIN", 0)))),
            4);
  // Each conversion gets its own scratch subdirectory.
  const auto list = sheet_test::sheetAsCsv(output("lista.xlsx"), "Sheet1", scratch() / "lista");
  EXPECT_EQ(csvCell(list, 5, 3), "LISTA CHITANTELOR ELIBERATE");
  EXPECT_EQ(csvCell(list, 2, 2), "ANA");
  EXPECT_EQ(csvCell(list, 8, 4), "07.05.2026");
  // Document rows 8-11, with amounts in column 6.
  EXPECT_EQ(columnSum(list, 8, 11, 6), stored);
  EXPECT_EQ(csvCell(list, 13, 5), "TOTAL");
  EXPECT_EQ(sheet_test::csvNumber(list, 13, 6), stored);

  ASSERT_EQ(cash::writeCashierSums(output("bord.xlsx"), heading(),
                                   cash::cashierSumsByGroup(lines(Centraliser::AccountsCashiers, user("ADMIN", 0)))),
            5);
  const auto sums = sheet_test::sheetAsCsv(output("bord.xlsx"), "Sheet1", scratch() / "bord");
  // Each group: its rows, then its TOTAL row.
  const QList<std::tuple<int, int, QString>> groups = {{7, 8, kBuildings}, {10, 11, kWaste}, {13, 13, "Taxa speciala"}};
  double cashierRows = 0;
  for (const auto& [first, last, group] : groups) {
    SCOPED_TRACE(group.toStdString());
    EXPECT_EQ(csvCell(sums, first, 1), group.toStdString());
    const double sum = columnSum(sums, first, last, 5);
    EXPECT_EQ(csvCell(sums, last + 1, 4), "TOTAL");
    EXPECT_EQ(sheet_test::csvNumber(sums, last + 1, 5), sum);
    EXPECT_EQ(sum, this->stored("SUM(TOTAL)", "'C','O'", " AND GRUPA=" + sql::quote(group)));
    cashierRows += sum;
  }
  // The group sums together equal the total over every stored line.
  EXPECT_EQ(cashierRows, stored);
  EXPECT_EQ(csvCell(sums, 7, 3), "Fizica");
  EXPECT_EQ(csvCell(sums, 16, 4), "TOTAL GENERAL");
  EXPECT_EQ(sheet_test::csvNumber(sums, 16, 5), stored);
  EXPECT_EQ(csvCell(sums, 17, 2), "Contabil,");
  EXPECT_EQ(csvCell(sums, 18, 2), "Ionescu Maria");
}

TEST_F(CentraliserTest, LibreOfficeAddsTheCompensationColumnsUpToTheStoredNotes) {
  if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  addLines();
  // Two notes written.
  ASSERT_EQ(cash::writeCompensations(output("comp.xlsx"), heading(),
                                     cash::documentsByGroup(lines(Centraliser::Compensations, user("ADMIN", 0)))),
            2);
  const auto rows = sheet_test::sheetAsCsv(output("comp.xlsx"), "Sheet1", scratch());
  EXPECT_EQ(csvCell(rows, 5, 4), "CENTRALIZATOR COMPENSARI");
  EXPECT_EQ(csvCell(rows, 7, 9), kBuildings.toStdString());
  EXPECT_EQ(csvCell(rows, 8, 11), "persoane juridice");
  EXPECT_EQ(csvCell(rows, 9, 11), "070202");
  EXPECT_EQ(csvCell(rows, 10, 14), "F.Debit");
  // Note rows 11-12, totals row 13.
  const int last = 12, totals = 13;
  EXPECT_EQ(csvCell(rows, totals, 2), "Totaluri :");
  // Two building-tax blocks of five columns from column 4 fill 4-13, and the waste F.Debit column
  // is 14, as headed in row 10.
  int column = 4;
  for (const QString account : {"070201", "070202"})
    for (const QString field : {"CURENT+DEPOZIT", "REDUCERE", "RESTANTA", "MAJOREST+MAJOR", "TOTAL"}) {
      SCOPED_TRACE((account + " " + field).toStdString());
      // Only notes, type N, count here.
      const std::int64_t expected = stored("SUM(" + field + ")", "'N'", " AND CODCLAS=" + sql::quote(account));
      EXPECT_EQ(columnSum(rows, 11, last, column), expected);
      EXPECT_EQ(sheet_test::csvNumber(rows, totals, column++), expected);
    }
  const std::int64_t debit = stored("SUM(RESTANTA+CURENT+DEPOZIT)", "'N'", " AND CODCLAS=" + sql::quote("360251"));
  EXPECT_EQ(columnSum(rows, 11, last, column), debit);
  EXPECT_EQ(sheet_test::csvNumber(rows, totals, column), debit);
}

}  // namespace
}  // namespace dajdor::testing
