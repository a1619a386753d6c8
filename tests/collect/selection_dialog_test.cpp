// "Lista de incasat", "Borderouri" and "Rapoarte" as the office fills them.
#include "collect/ui/batch_select_dialog.h"
#include "collect/collect_window_fixture.h"
#include "collect/ui/collection_list_dialog.h"
#include "collect/ui/report_range_dialog.h"

#include "store/qt_printers.h"
#include "store/sql_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace dajdor::testing {
namespace {

// Two taxpayers in two villages, so the village lists hold both next to " * indiferent *".
class SelectionDialogTest : public CollectWindowTest {
 protected:
  void SetUp() override {
    CollectWindowTest::SetUp();
    add(StoredTaxpayer{.idgos = 1, .village = "VALE"});
    add(StoredTaxpayer{.idgos = 2, .village = "DEALU"});
  }
  // A fatal assertion here ends only this helper; the test goes on after it.
  void showAndGrab(QDialog& dialog, const QString& file) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    grab(&dialog, file);
  }
};

TEST_F(SelectionDialogTest, CollectionListRefusesADateInThePast) {
  collect::CollectionListDialog dialog(context_);
  // prepare(true) shows the person type choice; prepare(false) hides it, as the end of the test
  // checks.
  ASSERT_TRUE(dialog.prepare(true));
  showAndGrab(dialog, "collection-list.png");
  auto* villages = dialog.findChild<QComboBox*>("SatulX");
  EXPECT_EQ(villages->currentText(), " * indiferent *");
  EXPECT_EQ(villages->count(), 3);
  EXPECT_TRUE(dialog.findChild<QComboBox*>("TipPers")->isVisible());
  // 30 March 2014 is refused as past, with the problem on DataC; 15 April is accepted and returned
  // as the calculation date.
  dialog.findChild<QDateEdit*>("DataC")->setDate(QDate(2014, 3, 30));
  EXPECT_FALSE(dialog.confirm());
  ASSERT_EQ(ui_.problems.size(), 1);
  EXPECT_EQ(ui_.problems[0].text, "Data aleasa nu poate fi din trecut!");
  EXPECT_EQ(ui_.problems[0].field, "DataC");
  dialog.findChild<QDateEdit*>("DataC")->setDate(QDate(2014, 4, 15));
  EXPECT_TRUE(dialog.confirm());
  EXPECT_EQ(dialog.calculationDate(), QDate(2014, 4, 15));

  ASSERT_TRUE(dialog.prepare(false));
  EXPECT_FALSE(dialog.findChild<QComboBox*>("TipPers")->isVisible());
}

TEST_F(SelectionDialogTest, BatchesListedAndChosen) {
  {
    // With no debits at all prepare still succeeds, but there is nothing to choose.
    collect::BatchSelectDialog empty(context_);
    ASSERT_TRUE(empty.prepare());
    EXPECT_FALSE(empty.choose());
    EXPECT_EQ(ui_.problems.value(0).text, "Nu aveti ce alege!");
  }
  // A debit numbered 0 alone does not count as an entered batch, so prepare refuses with a
  // message.
  add(StoredDebit{.initial = 100, .unpaid = 100, .nr = 0});
  {
    collect::BatchSelectDialog onlyZero(context_);
    EXPECT_FALSE(onlyZero.prepare());
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_EQ(ui_.messages[0].text, "Nu aveti nici un Borderou introdus!");
  }
  add(StoredDebit{.initial = 250, .unpaid = 250, .nr = 12});
  add(StoredDebit{.initial = -40, .unpaid = -40, .nr = 13});
  collect::BatchSelectDialog dialog(context_);
  ASSERT_TRUE(dialog.prepare());
  showAndGrab(dialog, "batch-select.png");
  ASSERT_EQ(dialog.table()->rowCount(), 3);
  // The dialog opens on the last row, so choose() without a selection takes batch 13 with type
  // "BS".
  EXPECT_EQ(dialog.table()->currentRow(), 2);  // on the last row
  EXPECT_TRUE(dialog.choose());
  EXPECT_EQ(dialog.chosenType(), "BS");
  EXPECT_EQ(dialog.chosenNumber(), "13");

  // A batch without a number is listed with an empty number and chosen as "".
  add(StoredDebit{.initial = 70, .unpaid = 70, .nr = std::nullopt});
  collect::BatchSelectDialog unnumbered(context_);
  ASSERT_TRUE(unnumbered.prepare());
  showAndGrab(unnumbered, "batch-select-unnumbered.png");
  ASSERT_EQ(unnumbered.table()->rowCount(), 4);
  EXPECT_EQ(unnumbered.table()->item(0, 1)->text(), "");
  EXPECT_EQ(unnumbered.table()->item(0, 2)->text(), "70");
  // The unnumbered batch is listed first; selecting it gives type "BD" and an empty number.
  unnumbered.table()->selectRow(0);
  EXPECT_TRUE(unnumbered.choose());
  EXPECT_EQ(unnumbered.chosenType(), "BD");
  EXPECT_EQ(unnumbered.chosenNumber(), "");
}

TEST_F(SelectionDialogTest, ReportRangeChecksTheRolesAndKeepsWhatWasTyped) {
  // A balance row for taxpayer 2 in DEALU makes the dialog propose that village.
  add(StoredBalance{.idgos = 2});
  sql::execute(*db_, "UPDATE " + sql::table(dataDir(), "SoldCalc.dbf") + " SET SATUL=" + sql::quote("DEALU"));
  collect::ReportRangeDialog dialog(context_);
  ASSERT_TRUE(dialog.prepare("Instiintari de plata"));
  showAndGrab(dialog, "report-range.png");
  EXPECT_EQ(dialog.village(), "DEALU");
  auto* first = dialog.findChild<QLineEdit*>("ROL0");
  auto* last = dialog.findChild<QLineEdit*>("ROL1");
  // An empty problem means confirm must succeed and no problem be recorded; QList::value returns
  // an empty entry when the list is empty.
  struct Case {
    const char* from;
    const char* to;
    const char* problem;
  } const cases[] = {{"6", "5", "Interval incorect!"}, {"", "", "Nu ati ales intervalul!"}, {"1", "20", ""}};
  for (const Case& c : cases) {
    ui_.problems.clear();
    first->setText(c.from);
    last->setText(c.to);
    EXPECT_EQ(dialog.confirm(), QString(c.problem).isEmpty()) << c.problem;
    EXPECT_EQ(ui_.problems.value(0).text, QString(c.problem));
  }
  // A second prepare keeps the last role typed, 20, and sets the calculation date to 31 March
  // 2014.
  ASSERT_TRUE(dialog.prepare("Somatii"));
  EXPECT_EQ(dialog.lastRol(), 20);
  EXPECT_EQ(dialog.calculationDate(), QDate(2014, 3, 31));
}

}  // namespace
}  // namespace dajdor::testing
