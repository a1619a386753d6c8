// "Lista de incasat" (the detailed list and its summary) and "Gradul de
// colectare impozite" as the accountant opens them: LibreOffice recomputes each
// workbook, and every row and total is compared with what the balances of the
// small register below come to at the chosen date.
#include "reports/listing_fixture.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <QDirIterator>

#include <map>

namespace dajdor::testing {
namespace {

using sheet_test::csvCell;

// Columns of the detailed list: ROL, TITULAR, CNP, then arrears, current and
// penalties of each main tax in their fixed order, then two per other tax.
constexpr int kBuildings = 4, kLandOutside = 10, kFirstOther = 16;
// Main taxes take three columns each, starting at 4, 7, 10 and 13 (Ramas., current, Major.), and
// other groups take two each from 16. Data rows start at 9, under the headings of rows 7 and 8.
constexpr int kFirstRow = 9;

class CollectionListsTest : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    rates_.setText("PrimariaLab", "Valea Mare");
  }
  struct Tax {
    std::int64_t due = 0, unpaid = 0, reduction = 0, arrears = 0, credit = 0;  // SUMA, REST, REDUC, DATOR, DEPOZ
  };
  // One computed balance row of kind "A" per group. Exemption and penalties are fixed at 0, so
  // only due, unpaid, reduction, arrears and credit vary.
  void tax(std::int64_t idgos, const QString& group, const Tax& t) {
    add(tables::SoldCalc, idgos,
        {{"GRUPA", sql::quote(group)}, {"SUMA", sql::number(t.due)}, {"REST", sql::number(t.unpaid)},
         {"REDUC", sql::number(t.reduction)}, {"SCUTIRE", "0"}, {"DATOR", sql::number(t.arrears)},
         {"DEPOZ", sql::number(t.credit)}, {"MAJOR", "0"}, {"TIP", sql::quote("A")}});
  }
  // A kind "M" debt dated 1 January of the work year. The due amount goes to both SUMA and SUMA2,
  // and the arrears to both REST and RESTINI.
  void fee(std::int64_t idgos, const QString& group, std::int64_t due, std::int64_t arrears, std::int64_t reduction) {
    add(tables::Datorii, idgos,
        {{"GRUPA", sql::quote(group)}, {"DENUM", sql::quote(group)}, {"DINDATA", sql::date(QDate(kWorkYear, 1, 1))},
         {"SUMA", sql::number(due)}, {"REST", sql::number(arrears)}, {"REDUC", sql::number(reduction)},
         {"SUMA2", sql::number(due)}, {"RESTINI", sql::number(arrears)}, {"TIP", sql::quote("M")}});
  }
  // IDDEB comes from a counter, so each debit of a test has its own id starting at 1. The signed
  // amount goes to both SUMAINI and SUMAC, and CATEG names its kind, such as "Majorare" or
  // "Scadere".
  void debit(std::int64_t idgos, const QString& group, std::int64_t amount, const QString& category) {
    add(tables::Debit, idgos,
        {{"IDDEB", sql::number(++debits_)}, {"GRUPA", sql::quote(group)}, {"CATEG", sql::quote(category)},
         {"DINDATA", sql::date(QDate(kWorkYear, 2, 1))}, {"PENDATA", sql::date(QDate(kWorkYear, 2, 1))},
         {"SUMAINI", sql::number(amount)}, {"SUMAC", sql::number(amount)}});
  }
  // Passed to owner() for the taxpayers whose expected penalty columns are empty.
  static void exemptFromPenalties(reg::Taxpayer& t) { t.noPenalties = true; }
  sheet_test::CsvRows produced(const QString& name, const reports::ListingSelection& s, int rows,
                               const std::string& sheetName) {
    // The counter gives each call its own file, such as "collection-detailed-1.xlsx", so no case
    // of a loop reads an earlier workbook.
    const QString file = QStringLiteral("%1-%2.xlsx").arg(name).arg(++files_);
    // The row count is only an expectation, so a wrong count still lets the sheet be read and
    // compared.
    EXPECT_EQ(produce(name, s, file), rows);
    return sheet(file, sheetName);
  }
  // Files left anywhere under the test's folder or the working folder with this name.
  QStringList found(const QString& name) const {
    QStringList paths;
    for (const QString& root : {dir_.path(), QDir::currentPath()}) {
      // Searches recursively, hidden files included, under both the test folder and the current
      // working folder.
      QDirIterator it(root, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) paths << it.next();
    }
    return paths;
  }

  std::int64_t debits_ = 0;
  int files_ = 0;
};

// The village name selects the taxpayers, and " * indiferent *" is passed for the summary. The
// date is the day the balances are computed at, and the two flags add taxpayers in credit and
// those who owe nothing.
reports::ListingSelection collectionSelection(const QString& village, const QDate& date, bool credits = false,
                                              bool noDebts = false) {
  reports::ListingSelection s;
  s.village = village;
  s.date = date;
  s.withCredits = credits;
  s.withNoDebts = noDebts;
  return s;
}

TEST_F(CollectionListsTest, DetailedListLeavesCreditsOutUnlessAskedAndClearsArrearsADeductionCovers) {
  const auto ana = owner({"Deal", "1", "ANA", "FIZICA", "2900101123456"}, exemptFromPenalties);
  const auto bob = owner({"Deal", "2", "BOB"});
  const auto cici = owner({"Deal", "3", "CICI"}, exemptFromPenalties);
  owner({"Deal", "4", "DAN"});
  const auto eva = owner({"Vale", "1", "EVA"});
  tax(ana, kGroupBuildings, {.due = 200, .unpaid = 200});
  fee(ana, "Salubritate", 50, 10, 5);  // the reduction is taken once: 45 current
  tax(bob, kGroupBuildings, {.credit = 30});
  // Arrears of 100 and a deduction of 150: no arrears, 200 - 50 current.
  tax(cici, kGroupLandOutside, {.due = 200, .unpaid = 200, .arrears = 100});
  debit(cici, kGroupLandOutside, -150, "Scadere");
  tax(eva, kGroupBuildings, {.due = 500, .unpaid = 500});  // another village

  struct Row {
    const char* role;
    const char* name;
    std::map<int, double> amounts;  // column: value; the row's other amount cells are empty
  };
  // 200 current of buildings in column 5, Salubritate arrears of 10 in column 16 and current of 50
  // - 5 = 45 in column 17, for a row total of 255.
  const Row anaRow{"1", "ANA", {{kBuildings + 1, 200}, {kFirstOther, 10}, {kFirstOther + 1, 45}}};
  // The credit of 30 shows as a negative current amount, and only when credits are asked for.
  const Row bobRow{"2", "BOB", {{kBuildings + 1, -30}}};
  // The deduction of 150 clears the arrears of 100 and takes the other 50 from the current 200.
  // That leaves 150 in column 11 and the arrears cell empty.
  const Row ciciRow{"3", "CICI", {{kLandOutside + 1, 150}}};
  // No tax at all, so this row appears only when taxpayers without debts are asked for.
  const Row danRow{"4", "DAN", {}};
  struct Case {
    bool credits, noDebts;
    std::vector<Row> rows;
  };
  // The first case totals 255 + 150 = 405; the second adds -30, for 375. Eva, of Vale, is in
  // neither.
  const std::vector<Case> cases{{false, false, {anaRow, ciciRow}}, {true, true, {anaRow, bobRow, ciciRow, danRow}}};
  // There is one other group, so TOTAL follows its two columns, at 18.
  const int totalColumn = kFirstOther + 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.credits ? "with credits and taxpayers without debts" : "only what is owed");
    const auto rows = produced("collection-detailed",
                               collectionSelection("Deal", QDate(kWorkYear, 3, 15), c.credits, c.noDebts),
                               static_cast<int>(c.rows.size()), "Sheet1");
    EXPECT_EQ(csvCell(rows, 1, 1), "Primaria Valea Mare");
    EXPECT_EQ(csvCell(rows, 2, 1), "Localitatea Deal");
    EXPECT_EQ(csvCell(rows, 4, 3), "LISTA DE INCASAT");
    EXPECT_EQ(csvCell(rows, 5, 3), "la data de 15.03.2014");
    const std::vector<std::pair<int, std::string>> headings{
        {1, "ROL"},
        {2, "TITULAR"},
        {3, "CNP"},
        {kBuildings, kGroupBuildings.toStdString()},
        {7, kGroupLandInside.toStdString()},
        {kLandOutside, kGroupLandOutside.toStdString()},
        {13, kGroupVehicles.toStdString()},
        {kFirstOther, "Salubritate"},
        {totalColumn, "TOTAL"}};
    for (const auto& [column, text] : headings) EXPECT_EQ(csvCell(rows, 7, column), text) << column;
    EXPECT_EQ(csvCell(rows, 8, kBuildings), "Ramas.");
    EXPECT_EQ(csvCell(rows, 8, kBuildings + 2), "Major.");
    EXPECT_EQ(csvCell(rows, 8, kFirstOther + 1), "Curent");
    EXPECT_EQ(csvCell(rows, 8, kFirstOther + 2), "");
    std::map<int, double> totals;
    int r = kFirstRow;
    for (const Row& e : c.rows) {
      SCOPED_TRACE(e.name);
      EXPECT_EQ(csvCell(rows, r, 1), e.role);
      EXPECT_EQ(csvCell(rows, r, 2), e.name);
      double sum = 0;
      for (int column = kBuildings; column < totalColumn; ++column) {
        const auto value = e.amounts.find(column);
        const double expected = value == e.amounts.end() ? 0 : value->second;
        // A zero must be an empty cell, not a printed 0.
        EXPECT_EQ(csvCell(rows, r, column).empty(), expected == 0) << column;
        EXPECT_EQ(amount(rows, r, column), expected) << column;
        sum += expected;
        totals[column] += expected;
      }
      EXPECT_EQ(amount(rows, r, totalColumn), sum);
      totals[totalColumn] += sum;
      ++r;
    }
    // The totals row comes right after the last listed taxpayer, with the total column summed like
    // the others.
    EXPECT_EQ(csvCell(rows, r, 2), "TOTAL");
    for (int column = kBuildings; column <= totalColumn; ++column)
      EXPECT_EQ(amount(rows, r, column), totals[column]) << column;
    EXPECT_EQ(csvCell(rows, r + 1, 2), "");
  }
  // The row totals were kept with the rows, never in a shared scratch file.
  EXPECT_TRUE(found("total.bin").isEmpty()) << found("total.bin").join(", ").toStdString();
}

TEST_F(CollectionListsTest, DetailedListGivesEveryGroupItsColumnsHoweverMany) {
  const auto ana = owner({"Deal", "1", "ANA"});
  constexpr int kGroups = 70;
  // Group n is due n with no arrears or reduction, so its current column holds n and the total is
  // 70 × 71 / 2 = 2485.
  double total = 0;
  for (int n = 1; n <= kGroups; ++n) {
    fee(ana, QStringLiteral("Taxa %1").arg(n, 2, 10, QLatin1Char('0')), n, 0, 0);
    total += n;
  }
  const auto rows = produced("collection-detailed", collectionSelection("Deal", QDate(kWorkYear, 3, 15)), 1, "Sheet1");
  for (int n = 1; n <= kGroups; ++n) {
    // Group n's heading sits at 16 + 2(n - 1), with its current amount one column to the right;
    // Taxa 70 takes columns 154 and 155.
    const int column = kFirstOther + 2 * (n - 1);
    EXPECT_EQ(csvCell(rows, 7, column), QStringLiteral("Taxa %1").arg(n, 2, 10, QLatin1Char('0')).toStdString());
    EXPECT_EQ(amount(rows, kFirstRow, column + 1), n);
    // With a single taxpayer, the totals row right below repeats the row's amounts.
    EXPECT_EQ(amount(rows, kFirstRow + 1, column + 1), n);
  }
  // 16 + 2 × 70 = 156.
  const int totalColumn = kFirstOther + 2 * kGroups;
  EXPECT_EQ(csvCell(rows, 7, totalColumn), "TOTAL");
  EXPECT_EQ(amount(rows, kFirstRow, totalColumn), total);
  EXPECT_EQ(amount(rows, kFirstRow + 1, totalColumn), total);
}

TEST_F(CollectionListsTest, DetailedListOfAnEmptyVillageNamesIt) {
  owner({"Deal", "1", "ANA"});
  // Vale has no taxpayer, so nothing is produced: produce gives no row count, one message names
  // the village and no workbook is written.
  EXPECT_EQ(produce("collection-detailed", collectionSelection("Vale", QDate(kWorkYear, 3, 15)), "gol.xlsx"),
            std::nullopt);
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Lista de incasat");
  EXPECT_EQ(ui_.messages[0].text, "Nu exista nici un ROL in Vale!");
  EXPECT_FALSE(QFile::exists(output("gol.xlsx")));
}

TEST_F(CollectionListsTest, SummaryComputesAtTheDialogsDateAndKeepsItsTemplateInTheDataDirectory) {
  const auto ana = owner({"Deal", "1", "ANA"}, exemptFromPenalties);
  const auto bob = owner({"Deal", "2", "BOB"});
  const auto sc = owner({"Deal", "3", "SC BETA SRL", "JURIDICA"});
  // The reduction of 20 is offered until 31 March only.
  tax(ana, kGroupBuildings, {.due = 200, .unpaid = 200, .reduction = 20});
  tax(bob, kGroupBuildings, {.credit = 30});
  fee(sc, "Salubritate", 50, 0, 0);

  struct Row {
    const char* group;
    const char* type;
    double arrears, current, advance, penalties;
  };
  struct Case {
    QDate date;
    std::vector<Row> rows;
  };
  // On 15 March ana's reduction applies, so 200 - 20 = 180 is current; on 15 October it is over
  // and 200 is due. Rows group by tax and person type, so bob's credit of 30 shares ana's FIZICA
  // row as an advance.
  const std::vector<Case> cases{
      {QDate(kWorkYear, 3, 15),
       {{"Impozit pe cladiri", "FIZICA", 0, 180, 30, 0}, {"Salubritate", "JURIDICA", 0, 50, 0, 0}}},
      {QDate(kWorkYear, 10, 15),
       {{"Impozit pe cladiri", "FIZICA", 0, 200, 30, 0}, {"Salubritate", "JURIDICA", 0, 50, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toString("dd.MM.yyyy").toStdString());
    const auto rows = produced("collection-summary", collectionSelection(" * indiferent *", c.date),
                               static_cast<int>(c.rows.size()), "Sheet1");
    EXPECT_EQ(csvCell(rows, 3, 3), "la data de " + c.date.toString("dd.MM.yyyy").toStdString());
    double totals[4] = {};
    for (std::size_t n = 0; n < c.rows.size(); ++n) {
      const Row& e = c.rows[n];
      const int r = 7 + static_cast<int>(n);
      EXPECT_EQ(csvCell(rows, r, 1), std::to_string(n + 1));
      EXPECT_EQ(csvCell(rows, r, 2), e.group);
      EXPECT_EQ(csvCell(rows, r, 3), e.type);
      const double values[4] = {e.arrears, e.current, e.advance, e.penalties};
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(amount(rows, r, 4 + k), values[k]) << k;
        totals[k] += values[k];
      }
    }
    // The totals row follows the data rows, which start at row 7.
    const int totalRow = 7 + static_cast<int>(c.rows.size());
    EXPECT_EQ(csvCell(rows, totalRow, 3), "TOTAL");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(amount(rows, totalRow, 4 + k), totals[k]) << k;
  }
  // The template is still in the data directory after both runs.
  EXPECT_TRUE(QFile::exists(dataFile("CenRes.xlsx")));
}

TEST_F(CollectionListsTest, CollectionRateSumsTheAssessmentTheBordereauxAndTheReductionsPerGroupAndPersonType) {
  const auto ana = owner({"Deal", "1", "ANA"});
  const auto sc = owner({"Deal", "2", "SC BETA SRL", "JURIDICA"});
  tax(ana, kGroupBuildings, {.due = 300, .unpaid = 300});
  tax(sc, kGroupBuildings, {.due = 1000, .unpaid = 1000});
  tax(sc, kGroupLandOutside, {.due = 400, .unpaid = 400});
  tax(999, kGroupBuildings, {.due = 7000});  // no such taxpayer: left out
  debit(ana, kGroupBuildings, 50, "Majorare");
  debit(ana, kGroupBuildings, -20, "Scadere");
  add(tables::Chitante, ana, {{"GRUPA", sql::quote(kGroupBuildings)}, {"REDUCERE", "15"}});
  add(tables::Chitante, ana, {{"GRUPA", sql::quote("Salubritate")}, {"REDUCERE", "7"}});  // not a main tax

  struct Row {
    const char* group;
    const char* type;
    double assessed, debited, deducted, reduced;
  };
  // Ana's row has 300 assessed, 50 from the "Majorare" debit, the "Scadere" debit of -20 shown as
  // 20 deducted, and 15 reduced by her receipt. Its final column is 300 + 50 - 20 - 15 = 315.
  const std::vector<Row> expected{{"Impozit pe cladiri", "FIZICA", 300, 50, 20, 15},
                                  {"Impozit pe cladiri", "JURIDICA", 1000, 0, 0, 0},
                                  {"Impozit pe teren extravilan", "JURIDICA", 400, 0, 0, 0}};
  // No village is set, only the date.
  reports::ListingSelection s;
  s.date = QDate(kWorkYear, 10, 15);
  const auto rows = produced("collection-rate", s, 3, "Sheet1");
  EXPECT_EQ(csvCell(rows, 2, 4), "GRADUL DE COLECTARE IMPOZITE");
  EXPECT_EQ(csvCell(rows, 3, 4), "la data de 15.10.2014");
  double totals[5] = {};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Row& e = expected[n];
    const int r = 7 + static_cast<int>(n);
    SCOPED_TRACE(std::string(e.group) + " " + e.type);
    EXPECT_EQ(csvCell(rows, r, 2), e.group);
    EXPECT_EQ(csvCell(rows, r, 3), e.type);
    // The fifth column is the assessed amount plus debited, minus deducted and reduced.
    const double values[5] = {e.assessed, e.debited, e.deducted, e.reduced,
                              e.assessed + e.debited - e.deducted - e.reduced};
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(amount(rows, r, 4 + k), values[k]) << k;
      totals[k] += values[k];
    }
  }
  EXPECT_EQ(csvCell(rows, 10, 3), "TOTAL");
  for (int k = 0; k < 5; ++k) EXPECT_EQ(amount(rows, 10, 4 + k), totals[k]) << k;
  // 315 + 1000 + 400 = 1715.
  EXPECT_EQ(totals[4], 1715);
}

}  // namespace
}  // namespace dajdor::testing
