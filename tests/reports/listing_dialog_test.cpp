// The listings from their menu entries: TFAlegeROL and TSelGrupa as the user
// fills them, and a listing run to the workbook handed to the desktop.
#include "reports/listing_window_fixture.h"

#include "reports/fines_listing.h"
#include "reports/ui/group_selection_dialog.h"
#include "reports/ui/listing_runner.h"
#include "reports/ui/roles_selection_dialog.h"
#include "session/app_context.h"
#include "sheet/workbook.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "support/insert_row.h"
#include "support/modal_dialogs.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace dajdor::testing {
namespace {

// Window tests over the listing register, with a helper to reach a dialog's widgets by object
// name.
class ListingDialogTest : public ListingWindowTest {
 protected:
  // Looks a child widget up by type and object name; a missing one is recorded as a failure naming
  // it, and the null pointer is returned as found.
  template <typename T>
  static T* in(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
};

TEST_F(ListingDialogTest, RolesDialogOffersEveryVillageRefusesAnUpsideDownRangeAndHandsOverTheChoice) {
  reports::RolesSelectionDialog dialog(ui_);
  // Prepared with a heading, the checkbox text, three flags, the two villages and the year.
  dialog.prepare({"Registrul Matricol", "Inclusiv gospodariile fara patrimoniu", true, true, false}, {"Deal", "Vale"},
                 2014);
  dialog.show();
  auto* village = in<QComboBox>(&dialog, "SatulX");
  // Three items: the all-villages entry, selected at first, then the two villages.
  EXPECT_EQ(village->currentText(), " * toate *");
  EXPECT_EQ(village->count(), 3);
  EXPECT_EQ(in<QLabel>(&dialog, "Heading")->text(), "Registrul Matricol");
  EXPECT_EQ(in<QCheckBox>(&dialog, "SiZero")->text(), "Inclusiv gospodariile fara patrimoniu");
  EXPECT_FALSE(in<QDateEdit>(&dialog, "DataC")->isVisible());
  EXPECT_EQ(dialog.selection().fromRole + dialog.selection().toRole, 0);

  in<QLineEdit>(&dialog, "ROL0")->setText("10");
  in<QLineEdit>(&dialog, "ROL1")->setText("3");
  // From 10 to 3 is refused: confirm returns false and records one problem naming ROL0 as its
  // field.
  EXPECT_FALSE(dialog.confirm());
  ASSERT_EQ(ui_.problems.size(), 1);
  EXPECT_EQ(ui_.problems[0].text, "Interval incorect!");
  EXPECT_EQ(ui_.problems[0].field, "ROL0");

  in<QLineEdit>(&dialog, "ROL1")->setText("20");
  village->setCurrentText("Vale");
  in<QComboBox>(&dialog, "TipPers")->setCurrentText("JURIDICA");
  in<QCheckBox>(&dialog, "SiZero")->setChecked(true);
  screenshot(dialog, "listing_roles_dialog.png");
  // With 10 to 20 the range passes, and the selection carries the village, the bounds, the person
  // type and the checkbox.
  EXPECT_TRUE(dialog.confirm());
  const reports::ListingSelection s = dialog.selection();
  EXPECT_EQ(s.village, "Vale");
  EXPECT_EQ(s.fromRole, 10);
  EXPECT_EQ(s.toRole, 20);
  EXPECT_EQ(s.chosenPersonType(), "JURIDICA");
  EXPECT_TRUE(s.checked);
}

TEST_F(ListingDialogTest, GroupDialogListsTheTaxGroupsOfTheBudgetCodes) {
  // A budget code of type "T" for Amenzi; listedTaxGroups keeps only groups of that type.
  insertRow(*db_, dataDir(), tables::CODCL, {{"GRUPA", sql::quote("Amenzi")}, {"TIP", sql::quote("T")}});
  const QStringList groups = reports::listedTaxGroups(*db_, dataDir());
  EXPECT_TRUE(groups.contains("Amenzi"));
  EXPECT_FALSE(groups.contains("Impozit pe cladiri"));  // a main tax, not of type "T"
  reports::GroupSelectionDialog dialog;
  dialog.prepare("Lista Amenzi / Taxe", groups);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Lista Amenzi / Taxe");
  in<QComboBox>(&dialog, "Grupa")->setCurrentText("Amenzi");
  // DoarCuSold becomes onlyWithBalance, and this dialog leaves the person type empty.
  in<QCheckBox>(&dialog, "DoarCuSold")->setChecked(true);
  screenshot(dialog, "listing_group_dialog.png");
  const reports::ListingSelection s = dialog.selection();
  EXPECT_EQ(s.group, "Amenzi");
  EXPECT_TRUE(s.onlyWithBalance);
  EXPECT_EQ(s.chosenPersonType(), "");
}

TEST_F(ListingDialogTest, AMenuEntryRunsItsDialogAndOpensTheNextFreeResult) {
  owner({"Deal", "2", "ANA"}, [](reg::Taxpayer& t) { t.exemptVehicles = true; });
  QStringList opened;
  QWidget parent;
  reports::ListingRunner runner(
      context_, [&](const QString& path) { return opened.append(path), true; }, {}, &parent);
  // Runs without a scripted dialog and writes the first result name, Rap0.xlsx.
  EXPECT_EQ(runner.run(*reports::findListing("exemptions")), dir_.filePath("Rap0.xlsx"));

  // A register asks TFAlegeROL first; a village without taxpayers ends in the message.
  whenModal(&parent, [](QWidget* dialog) {
    dialog->findChild<QComboBox*>("SatulX")->setCurrentText("Deal");
    dialog->findChild<QPushButton*>("Listeaza")->click();
  });
  EXPECT_EQ(runner.run(*reports::findListing("register-psi-guard")), "");
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Listare Matricola");
  EXPECT_EQ(ui_.messages[0].text, "Nu exista nici un ROL in intervalul specificat!");
  // Only the first run reached the opener, its file stays, and the stopped register run leaves no
  // PSI or Scut file in the folder.
  EXPECT_EQ(opened, QStringList({dir_.filePath("Rap0.xlsx")}));
  EXPECT_TRUE(QFile::exists(dir_.filePath("Rap0.xlsx")));
  EXPECT_EQ(QDir(dir_.path()).entryList({"PSI*", "Scut*"}, QDir::Files), QStringList());  // no scratch copy left
}

TEST_F(ListingDialogTest, ABordereauChosenWithoutANumberListsTheRowsWhoseNumberIsBlank) {
  const auto ana = owner({"Deal", "2", "ANA"});
  const auto bob = owner({"Deal", "3", "BOB"});
  // Adds a Paza debit dated today. NR is written only when a number is given, so ana's row has a
  // blank number.
  const auto debit = [&](std::int64_t idgos, std::int64_t amount, std::optional<std::int64_t> number) {
    QList<QPair<QString, QString>> values{{"GRUPA", sql::quote("Paza")}, {"DINDATA", sql::date(today_)},
                                          {"SUMAINI", sql::number(amount)}};
    if (number) values.append(qMakePair(QStringLiteral("NR"), sql::number(*number)));
    add(tables::Debit, idgos, values);
  };
  debit(ana, 30, std::nullopt);
  debit(bob, 50, 4);
  QWidget parent;
  reports::ListingRunner runner(context_, [](const QString&) { return true; }, {}, &parent);
  whenModal(&parent, [](QWidget* dialog) {
    auto* batches = dialog->findChild<QTableWidget*>("Borderouri");
    // Two bordereaux, one for each number; the blank one is listed first, and it is the one
    // chosen.
    ASSERT_EQ(batches->rowCount(), 2);
    ASSERT_EQ(batches->item(0, 1)->text(), "");  // the blank number comes first
    batches->selectRow(0);
    dialog->findChild<QPushButton*>("AmAles")->click();
  });
  // Only ana's row has a blank number, so the sheet lists ANA and then TOTAL with 30, and bob's 50
  // under number 4 is left out.
  ASSERT_EQ(runner.run(*reports::findListing("bordereau-list")), dir_.filePath("Rap0.xlsx"));
  sheet::Workbook book(dir_.filePath("Rap0.xlsx").toStdString());
  EXPECT_EQ(book.sheet(0).text(4, 2), "Nr.");
  EXPECT_EQ(book.sheet(0).text(8, 2), "ANA");
  EXPECT_EQ(book.sheet(0).text(9, 2), "TOTAL");
  EXPECT_EQ(book.sheet(0).number(9, 4), 30);
}

}  // namespace
}  // namespace dajdor::testing
