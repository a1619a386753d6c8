// The taxpayer's ledger page as the auditors read it: per group the arrears
// brought forward, the year's debit, the documents and payments with the
// running balance, the blank lines between groups and the fines' section.
#include "reports/ledger_page.h"

#include <gtest/gtest.h>

namespace dajdor::reports {
namespace {

// The year the page is built for; main groups title their year debit "Debit" with it, and linesOf
// passes it together with kToday.
constexpr int kYear = 2014;
const QDate kToday(2014, 11, 20);

// A line as the test expects it: text, debit, credit, balance, penalties.
struct Line {
  // group is the upper-cased heading the page shows, not the group name as the sources store it.
  QString group, text;
  // Amounts are whole numbers; fields left out of a brace list stay 0, so {group, text} expects a
  // line of zeros.
  std::int64_t debit = 0, credit = 0, balance = 0, penalties = 0;
};

// A text of a single space marks a separator line; its group and amounts are not compared.
const Line kBlank{"", " "};

// Compares the whole page line by line; the count is asserted first, so a short page stops the
// check instead of indexing past its end.
void expectLines(const QList<LedgerLine>& got, const std::vector<Line>& expected) {
  ASSERT_EQ(got.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const LedgerLine& g = got[static_cast<qsizetype>(n)];
    const Line& e = expected[n];
    // Numbers the lines from 1 and adds the expected text, so a failing field names its line.
    SCOPED_TRACE("line " + std::to_string(n + 1) + ": " + e.text.toStdString());
    EXPECT_EQ(g.text, e.text);
    // Separator lines are matched only by text and blank(), because the page gives them the
    // preceding group's name, as the buildings list in the last test shows.
    if (e.text == kBlank.text) {
      EXPECT_TRUE(g.blank());
      continue;
    }
    EXPECT_EQ(g.group, e.group);
    EXPECT_EQ(g.debit, e.debit);
    EXPECT_EQ(g.credit, e.credit);
    EXPECT_EQ(g.balance, e.balance);
    EXPECT_EQ(g.penalties, e.penalties);
  }
}

// Only the page's lines are checked, always for the same year and the same today.
QList<LedgerLine> linesOf(const LedgerSources& s) { return ledgerPage(s, kYear, kToday).lines; }

const QString kBuildings = "IMPOZIT PE CLADIRI";
const QString kLand = "IMPOZIT PE TEREN INTRAVILAN";
const QString kFines = "AMENZI";
// The fines' section with no arrears is a single zero line. Every page here has a fines section,
// placed after the main groups and before any other tax.
const Line kNoFines{kFines, "L.R. / L.P."};

// The number fills both the first field and the document number, and "C" makes the text read
// "Chit." then number and day; reduction and penalties default to 0.
LedgerSources::Payment receipt(const QString& group, std::int64_t number, const QDate& day, std::int64_t paid,
                               std::int64_t reduction = 0, std::int64_t penalties = 0) {
  return {number, "C", group, number, day, paid, reduction, penalties};
}

TEST(LedgerPage, ArrearsYearDebitAndReceiptRunTheBalanceThenThreeBlankLines) {
  LedgerSources s;
  s.arrears = {{"Impozit pe cladiri", 100, 0}};
  s.yearDebits = {{QDate(kYear, 1, 1), "Impozit pe cladiri", "", 0, 60, 0, 0}};
  s.payments = {receipt("Impozit pe cladiri", 12, QDate(kYear, 3, 10), 80)};
  // Arrears 100 plus the year's 60 give 160, and the receipt's 80 leaves 80. A year debit with no
  // document text reads "Debit 2014".
  expectLines(linesOf(s), {{kBuildings, "L.R. / L.P.", 100, 0, 100},
                           {kBuildings, "Debit 2014", 60, 0, 160},
                           {kBuildings, "Chit.12/10.03.2014", 0, 80, 80},
                           kBlank,
                           kBlank,
                           kBlank,
                           kNoFines});
}

TEST(LedgerPage, GroupsWithoutAnArrearsRowStartWithAZeroArrearsLine) {
  struct Case {
    const char* what;
    LedgerSources sources;
    std::vector<Line> lines;
  };
  const QDate day(kYear, 2, 1);
  LedgerSources paymentOnly;
  // No arrears and no year debit, yet the page still adds a zero arrears line and a zero "Debit
  // 2014" line, so the receipt alone leaves -20.
  paymentOnly.payments = {receipt("Impozit pe teren intravilan", 3, day, 20)};
  LedgerSources otherTax;
  // A tax outside the main groups has no "Debit" line. A positive year debit reads BD in the debit
  // column, and a negative one reads BS with its amount in credit: 50 - 20 = 30.
  otherTax.yearDebits = {{day, "Salubritate", "Decizie", 7, 50, 0, 0},
                         {day.addDays(1), "Salubritate", "Decizie", 8, -20, 0, 0}};
  LedgerSources deductionFirst;
  deductionFirst.arrears = {{"Salubritate", 70, 0}};
  // Arrears 70 followed by a 30 deduction in credit gives 40.
  deductionFirst.yearDebits = {{day, "Salubritate", "Decizie", 9, -30, 0, 0}};
  LedgerSources documented;
  // The document's text replaces "Debit 2014", and no separate year line appears.
  documented.yearDebits = {{QDate(kYear, 1, 1), "Impozit pe cladiri", "Decizia 5", 0, 40, 0, 0}};
  const std::vector<Case> cases{
      {"a payment alone gets the arrears and the year's lines before it",
       paymentOnly,
       {{kLand, "L.R. / L.P."}, {kLand, "Debit 2014"}, {kLand, "Chit.3/01.02.2014", 0, 20, -20}, kBlank, kBlank,
        kBlank, kNoFines}},
      {"another tax shows its bordereaux, a deduction in credit",
       otherTax,
       {kNoFines, kBlank, kBlank, kBlank, {"SALUBRITATE", "L.R. / L.P."},
        {"SALUBRITATE", "BD 7/01.02.2014", 50, 0, 50}, {"SALUBRITATE", "BS 8/02.02.2014", 0, 20, 30}}},
      {"a deduction right after the arrears lowers the balance",
       deductionFirst,
       {kNoFines, kBlank, kBlank, kBlank, {"SALUBRITATE", "L.R. / L.P.", 70, 0, 70},
        {"SALUBRITATE", "BS 9/01.02.2014", 0, 30, 40}}},
      {"a main-group debit with its document keeps the document's text",
       documented,
       {{kBuildings, "L.R. / L.P."}, {kBuildings, "Decizia 5", 40, 0, 40}, kBlank, kBlank, kBlank, kNoFines}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectLines(linesOf(c.sources), c.lines);
  }
}

TEST(LedgerPage, WithoutPenaltiesThePaidPenaltiesCountInTheCredit) {
  for (const bool noPenalties : {false, true}) {
    SCOPED_TRACE(noPenalties ? "NOTAX DA" : "penalties due");
    LedgerSources s;
    s.noPenalties = noPenalties;
    s.arrears = {{"Impozit pe cladiri", 100, 15}};
    s.yearDebits = {{QDate(kYear, 1, 1), "Impozit pe cladiri", "", 0, 60, 0, 0}};
    s.payments = {receipt("Impozit pe cladiri", 4, QDate(kYear, 5, 2), 50, 0, 5)};
    // With noPenalties the 5 paid penalties join the 50 paid, giving 55 in credit and a balance of
    // 105, and both penalty columns show 0. Otherwise the credit is 50 and the balance 110, and
    // the penalties stay apart: 15 on the arrears line, 5 on the receipt.
    const std::int64_t credit = noPenalties ? 55 : 50;
    expectLines(linesOf(s), {{kBuildings, "L.R. / L.P.", 100, 0, 100, noPenalties ? 0 : 15},
                             {kBuildings, "Debit 2014", 60, 0, 160},
                             {kBuildings, "Chit.4/02.05.2014", 0, credit, 160 - credit, noPenalties ? 0 : 5},
                             kBlank,
                             kBlank,
                             kBlank,
                             kNoFines});
  }
}

TEST(LedgerPage, AReductionWithNothingElsePaidIsANegativeDebit) {
  LedgerSources s;
  s.yearDebits = {{QDate(kYear, 1, 1), "Impozit pe cladiri", "", 0, 100, 0, 0}};
  s.payments = {receipt("Impozit pe cladiri", 9, QDate(kYear, 3, 1), 90, 10),
                receipt("Impozit pe cladiri", 10, QDate(kYear, 3, 2), 0, 5)};
  // Receipt 9 pays 90 with a reduction of 10 and credits 80, leaving 20. Receipt 10 pays nothing,
  // so its reduction of 5 becomes a debit of -5 and the balance falls to 15.
  expectLines(linesOf(s), {{kBuildings, "L.R. / L.P."},
                           {kBuildings, "Debit 2014", 100, 0, 100},
                           {kBuildings, "Chit.9/01.03.2014", 0, 80, 20},
                           {kBuildings, "Chit.10/02.03.2014", -5, 0, 15},
                           kBlank,
                           kBlank,
                           kBlank,
                           kNoFines});
}

TEST(LedgerPage, FinesHaveNoYearLineAndEveryLedgerShowsTheirSection) {
  LedgerSources s;
  s.arrears = {{"Amenzi", 30, 0}};
  // Fines take their documents instead of a year debit. +200 reads BD and -50 reads BS, both in
  // the debit column, unlike the other tax's credit above: 30 + 200 - 50 - 100 = 80.
  s.documents = {{"Amenzi", QDate(kYear, 4, 1), 3, 200}, {"Amenzi", QDate(kYear, 6, 1), 4, -50}};
  s.payments = {receipt("Amenzi", 21, QDate(kYear, 7, 1), 100)};
  // A tax other than fines is listed after the fines' section.
  s.yearDebits = {{QDate(kYear, 1, 1), "Taxa pe caini", "", 2, 10, 0, 0}};
  expectLines(linesOf(s), {{kFines, "L.R. / L.P.", 30, 0, 30},
                           {kFines, "BD 3/01.04.2014", 200, 0, 230},
                           {kFines, "BS 4/01.06.2014", -50, 0, 180},
                           {kFines, "Chit.21/01.07.2014", 0, 100, 80},
                           kBlank,
                           kBlank,
                           kBlank,
                           {"TAXA PE CAINI", "L.R. / L.P."},
                           {"TAXA PE CAINI", "BD 2/01.01.2014", 10, 0, 10}});

  // A ledger without fines still shows their empty arrears line, dated today.
  const QList<LedgerLine> empty = linesOf(LedgerSources{});
  expectLines(empty, {kNoFines});
  EXPECT_EQ(empty.first().day, kToday);
}

TEST(LedgerPage, PaymentsAreNumberedAcrossTheLedgerInDateOrder) {
  LedgerSources s;
  s.payments = {receipt("Impozit pe cladiri", 1, QDate(kYear, 2, 1), 10),
                {2, "N", "Impozit pe teren intravilan", 2, QDate(kYear, 2, 3), 5, 0, 0},
                {3, "O", "Impozit pe cladiri", 3, QDate(kYear, 2, 5), 7, 0, 0},
                {4, "V", "Impozit pe cladiri", 4, QDate(kYear, 2, 5), 1, 0, 0}};
  const QList<LedgerEntry> entries = ledgerEntries(s, kYear, kToday);
  QStringList numbered;
  // Entries of kind 4 and above are the payments. Their kind runs on from 4 in date order across
  // all groups, and each payment letter gives its own text prefix.
  for (const LedgerEntry& e : entries)
    if (e.kind >= 4) numbered << QString::number(e.kind) + " " + e.text;
  EXPECT_EQ(numbered, QStringList({"4 Chit.1/01.02.2014", "5 N.C.2/03.02.2014", "6 O.P.3/05.02.2014",
                                   "7 Viram.4/05.02.2014"}));
  // In the ledger each group keeps its payments in that order.
  QStringList buildings;
  // ledgerLines turns the entries into the page's lines. The land receipt goes to its own group,
  // and the three separators after buildings carry the buildings heading.
  for (const LedgerLine& line : ledgerLines(entries, kYear))
    if (line.group == kBuildings) buildings << line.text;
  EXPECT_EQ(buildings, QStringList({"L.R. / L.P.", "Debit 2014", "Chit.1/01.02.2014", "O.P.3/05.02.2014",
                                    "Viram.4/05.02.2014", " ", " ", " "}));
}

}  // namespace
}  // namespace dajdor::reports
