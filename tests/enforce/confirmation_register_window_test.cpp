// TConfDeb with TAlegeROLF and TConFRSet: the register on its newest row, the
// search, adding through the dialog, the next number set by hand, and only the
// newest deleted.
#include "enforce/enforce_fixture.h"
#include "enforce/ui/confirmation_entry_dialog.h"
#include "enforce/ui/confirmation_register_window.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "support/modal_dialogs.h"
#include "support/screenshots.h"
#include "widgets/numeric_edit_widget.h"
#include "widgets/record_grid_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace dajdor::testing {
namespace {

class ConfirmationRegisterWindowTest : public EnforceTest {
 protected:
  // Adds one classification row for Amenzi, taxpayers with roles 7 and 3, then confirmations for
  // roles 7, 3 and 7, which the tests expect as numbers 1 to 3.
  void SetUp() override {
    EnforceTest::SetUp();
    insert("CODCL.dbf", {{"IDCOD", "1"}, {"GRUPA", "\"Amenzi\""}, {"CODCLF", "\"35.02.01\""}, {"CODCLJ", "\"35.02.02\""}});
    addTaxpayer(1, "7");
    addTaxpayer(2, "3");
    for (const char* role : {"7", "3", "7"}) add(role);
    // All three folders point at the test data folder, so the windows read the same tables the
    // fixture filled.
    context_.paths.appDir = context_.paths.localDataDir = context_.paths.dataDir = dataDir();
    context_.interaction = &interaction_;
    // The database moves into the context; from here on db_ is empty and the tests go through
    // context_.database.
    context_.database = std::move(db_);
    // A fixed clock keeps the dates the windows fill in predictable.
    context_.clock.setFixed(QDateTime(QDate(2014, 5, 5), QTime(10, 0)));
  }
  // Stores one confirmation through AddConfirmation with amount 100 and the Amenzi classification.
  // The assert stops if anything other than a Confirmation comes back.
  void add(const QString& role) {
    enforce::ConfirmationEntry e;
    e.village = "DEALU";
    e.role = role;
    e.amount = 100;
    e.date = e.bordereauDate = e.letterDate = QDate(2014, 5, 5);
    e.bordereauNumber = e.letterNumber = 3;
    e.classification = enforce::classificationOf("Amenzi  >> PF >>  35.02.01");
    e.addresseeName = "Politia";
    ASSERT_TRUE(std::holds_alternative<enforce::Confirmation>(enforce::AddConfirmation(context(), e, interaction_)));
  }
  AppContext context_;
};

TEST_F(ConfirmationRegisterWindowTest, OnTheNewestSearchedByRoleAndOnlyTheNewestDeleted) {
  enforce::ConfirmationRegisterWindow window(context_);
  window.reload();
  window.show();
  // The window opens on the newest row, number 3.
  EXPECT_EQ(window.grid()->rowCount(), 3);
  EXPECT_EQ(window.current()->NRCONF, 3);
  screenshot(window, "confirmation_register_window.png");

  window.findChild<QLineEdit*>("ROLF")->setText("3");
  // Role 3 leaves only confirmation 2, which is not the newest, so the removal below is refused
  // with a message.
  EXPECT_EQ(window.grid()->rowCount(), 1);
  window.remove();  // number 2 is not the newest
  EXPECT_EQ(interaction_.messages.last().text, "Nu puteti sterge decat ultima Confirmare !");
  window.findChild<QLineEdit*>("ROLF")->clear();
  // Clearing the filter brings the grid back to its newest row, 3, so remove deletes it and the
  // current row falls back to 2.
  window.remove();  // number 3, the answer being yes
  EXPECT_EQ(window.grid()->rowCount(), 2);
  EXPECT_EQ(window.current()->NRCONF, 2);
}

TEST_F(ConfirmationRegisterWindowTest, TheEntryDialogStoresTheConfirmationWithTheNumberItShows) {
  enforce::ConfirmationEntryDialog dialog(context_, context(), "Adaugare Confirmare de primire debit");
  dialog.show();
  // The next number shown is one past the three stored ones.
  EXPECT_EQ(dialog.findChild<QLabel*>("NrConf")->text(), "4");
  // Registers the handler for the modal TConFRSet before the button opens it. The handler types
  // 500 and saves it.
  whenModal(&dialog, [](QWidget* shown) {
    EXPECT_EQ(shown->objectName(), "TConFRSet");
    shown->findChild<NumericEdit*>("Numar")->setNumberText("500");
    shown->findChild<QPushButton*>("Memoreaza")->click();
  });
  dialog.findChild<QToolButton*>("StabilesteNumar")->click();
  EXPECT_EQ(dialog.findChild<QLabel*>("NrConf")->text(), "500");

  // Nothing has been chosen yet, so storing is refused with the village as the reported problem.
  EXPECT_FALSE(dialog.store());
  EXPECT_EQ(interaction_.problems.last().text, "Nu ati ales Localitatea!");
  dialog.village()->setCurrentText("DEALU");
  // Choosing DEALU fills the taxpayer list with two entries.
  EXPECT_EQ(dialog.taxpayer()->count(), 2);
  dialog.taxpayer()->setCurrentText("CONTRIBUABIL 7 rol.7");
  dialog.findChild<NumericEdit*>("Suma")->setNumberText("250");
  dialog.findChild<NumericEdit*>("BordNr")->setNumberText("14");
  dialog.findChild<NumericEdit*>("AdrNr")->setNumberText("301");
  dialog.findChild<QLineEdit*>("NumeDest")->setText("Politia Brasov");
  screenshot(dialog, "confirmation_entry_dialog.png");
  // Shows the last problem text if storing fails.
  ASSERT_TRUE(dialog.store()) << interaction_.problems.last().text.toStdString();
  const auto stored = enforce::readConfirmations(*context_.database, dataDir()).last();
  EXPECT_EQ(stored.NRCONF, 500);
  EXPECT_EQ(stored.SUMA, 250);
  EXPECT_EQ(stored.ROL, "7");
  // 35.02.01 is the CODCLF of the Amenzi row from SetUp; the classification is not touched in the
  // dialog here.
  EXPECT_EQ(stored.CODCL, "35.02.01");
}

}  // namespace
}  // namespace dajdor::testing
