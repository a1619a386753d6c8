// The choices and checks of "Lista de incasat", "Borderouri" and "Rapoarte".
#include "collect/collect_fixture.h"
#include "collect/selection_rules.h"

#include "store/qt_printers.h"
#include "store/sql_helpers.h"
#include "store/village_file.h"

#include <QDir>

namespace dajdor::testing {
namespace {

using collect::DebitBatch;

class SelectionRulesTest : public CollectTest {};

TEST_F(SelectionRulesTest, DebitBatchesByTypeAndNumber) {
  const auto debt = [&](std::int64_t nr, std::int64_t rest, std::int64_t suma, std::int64_t reduc, const char* tip) {
    insert("Datorii.dbf", {{"IDGOS", sql::number(1)}, {"NR", sql::number(nr)}, {"RESTINI", sql::number(rest)},
                           {"SUMA2", sql::number(suma)}, {"REDUC", sql::number(reduc)}, {"TIP", sql::quote(tip)}});
  };
  // Expected BD 5 total of 55 matches 10+20 from this row, plus 0+15 from the next row, plus 10
  // from the stored debit numbered 5. BS 5 gets this row's REDUC of 7.
  debt(5, 10, 20, 7, "M");
  debt(5, 0, 15, 0, "M");
  debt(5, 500, 500, 50, "A");  // from the assessment: no batch
  debt(6, 0, 0, 0, "M");       // nothing
  add(StoredDebit{.initial = 100, .unpaid = 100, .nr = 8});
  // A negative stored debit is expected under BS with its amount made positive (40), while the
  // positive ones go under BD.
  add(StoredDebit{.initial = -40, .unpaid = -40, .nr = 9});
  add(StoredDebit{.initial = 10, .unpaid = 10, .nr = 5});
  add(StoredDebit{.initial = 30, .unpaid = 30, .nr = std::nullopt});  // a batch without a number
  add(StoredDebit{.initial = 4, .unpaid = 4, .nr = 0});                // is not the batch 0
  // Expected order puts BD before BS. Within a type the unnumbered batch comes first, then numbers
  // in ascending order. The all-zero NR 6 row and the TIP A row give no entry.
  EXPECT_EQ(collect::debitBatches(*db_, dataDir(), appDir()),
            (QList<DebitBatch>{
                {"BD", std::nullopt, 30}, {"BD", 0, 4}, {"BD", 5, 55}, {"BD", 8, 100}, {"BS", 5, 7}, {"BS", 9, 40}}));
  // The call must leave no BordSel* scratch file in the program folder.
  EXPECT_TRUE(QDir(appDir()).entryList({"BordSel*"}).isEmpty());
}

TEST_F(SelectionRulesTest, VillagesFromTheVillageFileOrTheTables) {
  add(StoredTaxpayer{.idgos = 1, .village = "VALE"});
  add(StoredTaxpayer{.idgos = 2, .village = "DEALU"});
  add(StoredBalance{.idgos = 2});
  // There is no WHERE clause, so every SoldCalc row gets DEALU as its village; here that is only
  // the balance of IDGOS 2.
  sql::execute(*db_, "UPDATE " + sql::table(dataDir(), "SoldCalc.dbf") + " SET SATUL=" + sql::quote("DEALU"));
  // Report villages come from the balances, so VALE, which has a taxpayer but no balance, is left
  // out.
  EXPECT_EQ(collect::reportVillages(*db_, dataDir()), QStringList{"DEALU"});
  EXPECT_EQ(collect::collectionListVillages(*db_, dataDir()), (QStringList{"DEALU", "VALE"}));
  EXPECT_EQ(readVillageFile(dataDir()), (QStringList{"DEALU", "VALE"}));  // saved for the next time
  // Once the village file exists, both lists read it instead of the tables, as the next two checks
  // show.
  writeVillageFile(dataDir(), {"MUNTE"});
  EXPECT_EQ(collect::collectionListVillages(*db_, dataDir()), QStringList{"MUNTE"});
  EXPECT_EQ(collect::reportVillages(*db_, dataDir()), QStringList{"MUNTE"});
}

TEST(SelectionRules, ChecksOfTheListAndTheReportRange) {
  const QDate today(2014, 5, 10);
  // An empty village is reported even though the date equals today.
  EXPECT_EQ(collect::collectionListProblem("", today, today)->text, "Nu ati ales satul!");
  EXPECT_EQ(collect::collectionListProblem("DEALU", today.addDays(-1), today)->text,
            "Data aleasa nu poate fi din trecut!");
  // The any-village choice counts as a chosen village, and a date equal to today or later passes.
  EXPECT_FALSE(collect::collectionListProblem(" * indiferent *", today, today));
  EXPECT_FALSE(collect::collectionListProblem("DEALU", today.addDays(3), today));

  EXPECT_EQ(collect::reportRangeProblem("", 1, 5)->text, "Nu aveti nici o localitate selectata!");
  EXPECT_EQ(collect::reportRangeProblem("DEALU", 6, 5)->text, "Interval incorect!");
  // A range of 0 to 0 counts as no range chosen, while equal nonzero bounds pass.
  EXPECT_EQ(collect::reportRangeProblem("DEALU", 0, 0)->text, "Nu ati ales intervalul!");
  EXPECT_FALSE(collect::reportRangeProblem("DEALU", 5, 5));
}

}  // namespace
}  // namespace dajdor::testing
