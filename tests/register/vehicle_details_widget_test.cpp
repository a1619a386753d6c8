// The vehicle details under the vehicles page and their editor, driven as the
// user does, and the register window's buttons of the debt generation.
#include "register/ui/register_window.h"
#include "register/taxpayer_fixture.h"
#include "register/ui/vehicle_detail_dialog.h"
#include "register/ui/vehicle_details_widget.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace dajdor::testing {
namespace {

using reg::VehicleDetailDialog;
using reg::VehicleDetailsWidget;

class VehicleDetailsWidgetTest : public TaxpayerTest {
 protected:
  // Builds an AppContext over the fixture's data directory, with its own Database and the scripted
  // interaction, for the widgets that take a context; VALE is the only village offered.
  void SetUp() override {
    TaxpayerTest::SetUp();
    owner_ = add("VALE", "5", "ANTON MARIA");
    context_.paths = Paths::forAppDir(dir_.path());
    context_.database = std::make_unique<engine::Database>(dataDir().toStdString());
    context_.interaction = &ui_;
    context_.villages = {"VALE"};
  }
  // Fills the editor as soon as it is shown and presses "Memoreaza".
  void whenEditorShown(VehicleDetailDialog* dialog, const QString& capacity, const QString& chassis) {
    // The zero-delay timer fires once an event loop runs, which is inside the editor's modal loop,
    // so it must be armed before the call that opens the editor; using the dialog as context drops
    // the callback if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, capacity, chassis] {
      dialog->findChild<QLineEdit*>("Capacit")->setText(capacity);
      dialog->findChild<QLineEdit*>("Serie")->setText(chassis);
      dialog->findChild<QComboBox*>("Marca")->setCurrentText("DACIA");
      dialog->findChild<QPushButton*>("Memoreaza")->click();
      // Rejecting ends the modal loop; otherwise a refused store would leave the test waiting.
      if (dialog->isVisible()) dialog->reject();  // refused: the editor stayed open
    });
  }
  static QString cell(QTableWidget* grid, int row, int column) {
    // Returns an empty string for a cell without an item instead of dereferencing null.
    return grid->item(row, column) ? grid->item(row, column)->text() : QString();
  }

  AppContext context_;
  std::int64_t owner_ = 0;
};

// Exercises the editor on its own: capacity 9 is refused and the dialog stays open, while 10 is
// accepted.
TEST_F(VehicleDetailsWidgetTest, TheEditorRefusesACapacityUnderTen) {
  VehicleDetailDialog dialog(ui_);
  dialog.fill("Adauga Detalii", {});
  dialog.show();
  dialog.findChild<QLineEdit*>("Capacit")->setText("9");
  dialog.findChild<QPushButton*>("Memoreaza")->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(ui_.problems.size(), 1);
  EXPECT_EQ(ui_.problems[0].text, "Capacitate incorecta!");
  dialog.findChild<QLineEdit*>("Capacit")->setText("10");
  // The file number is typed in lowercase and stored in uppercase; the type, never chosen, takes
  // its default.
  QTest::keyClicks(dialog.findChild<QLineEdit*>("NrDos"), "ab1");
  dialog.findChild<QLineEdit*>("Obs")->setFocus();
  QTest::keyClick(dialog.findChild<QLineEdit*>("Obs"), Qt::Key_Return);  // Enter in the last input stores
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result().capacity, 10);
  EXPECT_EQ(dialog.result().fileNumber, "AB1");
  EXPECT_EQ(dialog.result().type, "Autoturisme");
}

TEST_F(VehicleDetailsWidgetTest, AddChangeAndDeleteFromTheGrid) {
  VehicleDetailsWidget details(context_);
  details.show();
  auto* grid = details.findChild<QTableWidget*>("DetGrid");
  details.setTaxpayer(owner_);
  // Change and delete on an empty grid each report a problem before any detail exists.
  details.editVehicleDetail();
  details.removeVehicleDetail();
  ASSERT_EQ(ui_.problems.size(), 2);
  EXPECT_EQ(ui_.problems[0].text, "Nu aveti ce modifica!");
  EXPECT_EQ(ui_.problems[1].text, "Nu aveti ce sterge!");

  whenEditorShown(details.dialog(), "1400", "uu1");
  // The click opens the editor modally and returns only after it closes, by which time the armed
  // callback has stored the row.
  details.findChild<QPushButton*>("AddDetAuto")->click();
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(cell(grid, 0, 2), "DACIA");
  EXPECT_EQ(cell(grid, 0, 3), "1400");
  EXPECT_EQ(cell(grid, 0, 4), "UU1");
  // The tooltip joins the brand, the chassis and an engine field that was left empty.
  EXPECT_EQ(grid->item(0, 0)->toolTip(), "Marca: DACIA caros.:UU1, motor:");

  whenEditorShown(details.dialog(), "1600", "uu2");
  details.editVehicleDetail();
  EXPECT_EQ(cell(grid, 0, 3), "1600");
  EXPECT_EQ(cell(grid, 0, 4), "UU2");

  // Capacity 5 is refused, the callback rejects the still-open editor, and the row keeps 1600.
  whenEditorShown(details.dialog(), "5", "x");
  details.editVehicleDetail();
  EXPECT_EQ(cell(grid, 0, 3), "1600") << "a refused capacity changes nothing";

  // The first delete is answered Nu and keeps the row; the second, with no answer queued, removes
  // it.
  ui_.queueAnswer(Answer::Nu);
  details.removeVehicleDetail();
  EXPECT_EQ(grid->rowCount(), 1);
  details.removeVehicleDetail();
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(ui_.messages.last().title, "Stergere detaliu");
  EXPECT_EQ(ui_.messages.last().text, "Doriti sa stergeti detaliul din tabel?");

  whenEditorShown(details.dialog(), "1200", "v1");
  details.enterVehicleDetail();
  // The viewer is built separately for the same owner and shows only the detail entered after the
  // removal.
  reg::VehicleDetailsViewerDialog viewer(context_, owner_);
  auto* shown = viewer.findChild<QTableWidget*>("AutoDetGrid");
  ASSERT_EQ(shown->rowCount(), 1);
  EXPECT_EQ(shown->horizontalHeaderItem(3)->text(), "Capacit. -cmc-");
  EXPECT_EQ(cell(shown, 0, 4), "V1");
}

TEST_F(VehicleDetailsWidgetTest, TheRegisterSendsTheShownTaxpayerAndTheWholeRegisterToPayment) {
  // Every taxpayer gets L1A=1, so both the single transfer and the whole-register transfer have
  // something to add.
  sql::execute(*db_, "UPDATE " + sql::table(dataDir(), "Pag1.dbf") + " SET L1A=1");
  reg::RegisterWindow window(context_);
  window.openRegister();
  auto* one = window.findChild<QPushButton*>("AddLaPlata");
  auto* all = window.findChild<QPushButton*>("AddAllPlata");
  ASSERT_TRUE(one && all);
  EXPECT_TRUE(one->isEnabled());
  EXPECT_TRUE(all->isEnabled());
  one->click();
  ASSERT_EQ(ui_.problems.size(), 1);
  EXPECT_EQ(ui_.problems[0].text, "Nu ati ales Localitatea!");
  auto* village = window.findChild<QWidget*>("IdentificareP")->findChild<QComboBox*>("SatCombo");
  village->setCurrentIndex(village->findText("VALE"));
  // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's choice
  // would send it.
  emit village->activated(village->currentIndex());
  one->click();
  ASSERT_FALSE(ui_.messages.isEmpty());
  EXPECT_EQ(ui_.messages.last().text, "5 a fost adaugat la plata.");
  ui_.messages.clear();
  all->click();
  ASSERT_EQ(ui_.messages.size(), 2);
  // With one taxpayer in VALE there is first the question, then a count of 1 added and 0 refused.
  EXPECT_EQ(ui_.messages[1].text, "Au fost adaugate la plata 1 ROL-uri si respinse 0 ROL-uri.");

  ui_.messages.clear();
  window.show();
  // The unattended run closes the window by itself within the timeout, which is polled while
  // events are processed, and it neither asks nor tells anything.
  window.StartAutoAddTimer();
  QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 6000);
  EXPECT_TRUE(ui_.messages.isEmpty()) << "unattended: nothing asked or told";
}

}  // namespace
}  // namespace dajdor::testing
