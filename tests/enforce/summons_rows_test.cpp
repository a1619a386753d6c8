// The lines of a summons from a taxpayer's stored balance: instalments past
// their due date with their own penalties, the arrears with the older ones,
// fixed taxes; and the question when the form is too short for them.
#include "collect/balance.h"
#include "enforce/enforce_fixture.h"
#include "enforce/summons_rows.h"
#include "store/sql_helpers.h"

namespace dajdor::testing {
namespace {

using enforce::SummonsLine;

const QString kBuildings = "Impozit pe cladiri";
const QDate kFirstDue(2014, 3, 31), kSecondDue(2014, 9, 30), kArrearsDue(2013, 12, 31);

class SummonsRowsTest : public EnforceTest {
 protected:
  enforce::SummonsRows build(const QDate& today, bool noPenalties = false) {
    const collect::Balance balance =
        collect::computeBalance({*db_, dataDir(), rates_, kWorkYear}, noPenalties, today, true, 1);
    return enforce::BuildSummonsRows(balance, noPenalties, today);
  }
};

TEST_F(SummonsRowsTest, InstalmentsPastTheirDueDateWithTheirOwnPenalties) {
  struct Case {
    const char* name;
    std::int64_t suma, rest;
    QDate today;
    QList<SummonsLine> lines;
  };
  const Case cases[] = {
      // Nothing is due before 31 March.
      {"15 March", 100, 100, {2014, 3, 15}, {}},
      // One month of 2 % on the first half.
      {"1 April", 100, 100, {2014, 4, 1}, {{kBuildings, kFirstDue, 0, 50, 1, {}}}},
      // 25.5 rounds up; 7 months on 26 (3.64), 1 month on 25 (0.5 rounds up).
      {"SUMA 51 on 1 October",
       51,
       51,
       {2014, 10, 1},
       {{kBuildings, kFirstDue, 0, 26, 4, {}}, {kBuildings, kSecondDue, 0, 25, 1, {}}}},
      // 50 lei is not split: all of it was due on 31 March.
      {"SUMA 50 on 1 October", 50, 50, {2014, 10, 1}, {{kBuildings, kFirstDue, 0, 50, 7, {}}}},
      // 30 paid settle the first half first.
      {"30 paid of 100",
       100,
       70,
       {2014, 10, 1},
       {{kBuildings, kFirstDue, 0, 20, 3, {}}, {kBuildings, kSecondDue, 0, 50, 1, {}}}},
      {"first half paid, before the second is due", 100, 50, {2014, 9, 30}, {}},
      {"fully paid", 100, 0, {2014, 12, 1}, {}},
  };
  addTaxpayer(1, "7");
  for (const Case& c : cases) {
    sql::execute(*db_, "DELETE FROM " + sql::table(dataDir(), "SoldCalc.dbf"));
    addGroup(1, kBuildings, c.suma, c.rest);
    const auto rows = build(c.today);
    EXPECT_EQ(rows.lines, c.lines) << c.name;
    std::int64_t total = 0;
    for (const SummonsLine& line : c.lines) total += line.total();
    EXPECT_EQ(rows.total, total) << c.name;
  }
}

TEST_F(SummonsRowsTest, ArrearsCarryThePenaltiesThatAreNotTheYearsAndFixedTaxesFollow) {
  addTaxpayer(1, "7");
  // 100 of arrears with 7 of established penalties, 3 months of 2 % since 1 January.
  addArrears(1, kBuildings, 100, 7);
  addGroup(1, "Impozit pe teren intravilan", 40, 40);
  addDebt(1, "Taxa salubrizare", 20, 30);
  addDebit(1, "Cumparare", 500, QDate(2014, 2, 1));  // debits are not summoned

  const auto rows = build(QDate(2014, 4, 1));
  EXPECT_EQ(rows.lines, (QList<SummonsLine>{{kBuildings, kArrearsDue, 100, 0, 7 + 6, {}},
                                            {"Impozit pe teren intravilan", kFirstDue, 0, 40, 1, {}},
                                            {"Taxa salubrizare", QDate(2014, 2, 1), 30, 20, 0, "Decizie"}}));
  EXPECT_EQ(rows.total, 113 + 41 + 50);
}

TEST_F(SummonsRowsTest, ATaxpayerExemptFromPenaltiesIsSummonedForTheAmountsOnly) {
  addTaxpayer(1, "7");
  addArrears(1, kBuildings, 100, 7);
  addGroup(1, "Impozit pe teren intravilan", 51, 51);
  const auto rows = build(QDate(2014, 10, 1), true);
  EXPECT_EQ(rows.lines, (QList<SummonsLine>{{kBuildings, kArrearsDue, 100, 0, 0, {}},
                                            {"Impozit pe teren intravilan", kFirstDue, 0, 26, 0, {}},
                                            {"Impozit pe teren intravilan", kSecondDue, 0, 25, 0, {}}}));
}

TEST(SummonsLinesTest, MoreLinesThanTheFormHoldsAreIssuedOnlyWhenTheOperatorAgrees) {
  enforce::SummonsRows rows;
  for (int i = 0; i < enforce::kSummonsFormLines; ++i) rows.lines.append({"Taxa", {}, 0, 1, 0, {}});
  ScriptedInteraction silent;
  EXPECT_TRUE(enforce::SummonsLinesAccepted(rows, silent));
  EXPECT_TRUE(silent.messages.isEmpty());

  for (int i = 0; i < 5; ++i) rows.lines.append({"Taxa", {}, 0, 1, 0, {}});
  for (const int answer : {Answer::Da, Answer::Nu}) {
    ScriptedInteraction asked;
    asked.queueAnswer(answer);
    EXPECT_EQ(enforce::SummonsLinesAccepted(rows, asked), answer == Answer::Da);
    ASSERT_EQ(asked.messages.size(), 1);
    EXPECT_EQ(asked.messages[0].title, "Somayie - Titlu");
    EXPECT_EQ(asked.messages[0].text, "Pe formular incap maxim 20 linii!\rDvs. aveti 25 linii!\rContinuati?");
  }
}

}  // namespace
}  // namespace dajdor::testing
