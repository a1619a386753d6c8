// "Adauga o taxa/amenda" of the collections window: the fine dialog, the row
// with its bonus percent, the balance rebuilt.
#include "collect/collect_window_fixture.h"
#include "collect/ui/collections_window.h"

#include "store/qt_printers.h"
#include "store/schema.h"
#include "store/sql_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/statement_rows.h"

namespace dajdor::testing {
namespace {

// Adds a fine that has only a bonus, then checks both the stored Datorii row and the rebuilt
// total.
TEST_F(CollectWindowTest, AddsAFineWithItsBonusPercentAndRebuildsTheBalance) {
  // CODCL.dbf is created here with a single group, Salubritate of TIP T, which the stored row then
  // carries.
  sql::execute(*db_, "CREATE TABLE " + sql::table(dataDir(), "CODCL.dbf") + " " +
                         schema::findTable("CODCL.dbf")->createList());
  insert("CODCL.dbf", {{"IDCOD", "5"}, {"GRUPA", "\"Salubritate\""}, {"CODCLF", "\"\""}, {"CODCLJ", "\"\""},
                       {"TIP", "\"T\""}});
  add(StoredTaxpayer{});
  collect::CollectionsWindow window(context_);
  ASSERT_TRUE(window.openFor(1, "DEALU"));
  window.show();
  auto* button = window.findChild<QPushButton*>("AdaugaTaxa");
  ASSERT_TRUE(button->isEnabled());
  // A zero-delay timer runs inside the modal loop that button->click() starts; without it the
  // click would block the test.
  QTimer::singleShot(0, &window, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "TFTaxe");
    EXPECT_EQ(dialog->findChild<QLabel*>("HeaderLabel")->text(), "Adaugare Taxa / Amenda");
    dialog->findChild<QLineEdit*>("Rest")->setText("0");
    // With REST at 0, REDUCP is expected to stay 0 in the stored row.
    dialog->findChild<QLineEdit*>("Reduc")->setText("15");  // a bonus alone: nothing owed to take a percent of
    dialog->findChild<QPushButton*>("Memoreaza")->click();
    // Closes the dialog if Memoreaza left it open, so that the modal loop ends and the test does
    // not hang.
    if (dialog->isVisible()) dialog->close();
  });
  button->click();
  // SATUL DEALU and ROL 12 come from the StoredTaxpayer defaults. SUMA and REST are 0, REDUC is 15
  // and TIP is M.
  EXPECT_EQ(statementRows(*db_, "SELECT GRUPA, DINDATA, SUMA, REST, REDUC, REDUCP, TIP, SATUL, ROL FROM " +
                                    sql::table(dataDir(), "Datorii.dbf")),
            QStringList{"Salubritate|31.03.2014|0|0|15|0|M|DEALU|12"});
  // With nothing owed, the bonus of 15 alone makes the balance -15.
  EXPECT_EQ(window.totalText(), "-15");
}

}  // namespace
}  // namespace dajdor::testing
