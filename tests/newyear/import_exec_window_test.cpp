// `TImportExec`: the takeover starts once the window is on screen, shows its
// phases and closes; a failure is told with the new year unchanged; the whole
// offer after the login question.
#include "newyear/new_year_fixture.h"
#include "newyear/ui/import_exec_window.h"
#include "newyear/ui/import_select_dialog.h"

#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "support/file_bytes.h"
#include "support/modal_dialogs.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace dajdor::testing {
namespace {

using newyear::ImportExecWindow;

// One taxpayer with a credit (DEPOZ) of 30 under "Impozit pe cladiri", which must come out in the
// new year.
class ImportExecWindowTest : public NewYearTest {
 public:
  void SetUp() override {
    NewYearTest::SetUp();
    addTaxpayer(1);
    insert("SoldCalc.dbf", {{"IDRES", "1"}, {"IDGOS", "1"}, {"GRUPA", sql::quote("Impozit pe cladiri")}, {"DEPOZ", "30"}});
  }
  // The old and new data directories and the new year 2014, with empty options.
  newyear::TakeoverRequest request() const { return {oldDir(), newDir(), 2014, {}}; }
};

TEST_F(ImportExecWindowTest, TakesOverOnceOnScreenShowingItsPhasesThenCloses) {
  ImportExecWindow window(ui_);
  QStringList statuses;
  // Records the status shown when the takeover starts and checks that the window is already on
  // screen by then.
  QObject::connect(&window, &ImportExecWindow::started, [&] {
    EXPECT_TRUE(window.isVisible());
    statuses.append(window.status()->text());
  });
  int shots = 0;
  // Takes one screenshot, on the first progress change during the balance phase; shots++ == 0
  // holds only once.
  QObject::connect(window.bar(), &QProgressBar::valueChanged, [&](int) {
    if (window.status()->text() == "Calculez ramasitele..." && shots++ == 0)
      screenshot(window, "import_exec_window.png");
  });
  const auto result = window.run(request());
  ASSERT_TRUE(result) << window.failure().toStdString();
  EXPECT_EQ(statuses, QStringList{"Initializare..."});
  EXPECT_EQ(window.status()->text(), "Calculez ramasitele...");
  // A full bar means every progress step was taken before the window closed.
  EXPECT_EQ(window.bar()->value(), window.bar()->maximum());
  EXPECT_FALSE(window.isVisible());
  EXPECT_GT(shots, 0);
  // The old year's credit of 30 appears as SOLD2.
  EXPECT_EQ(newRows(kPag8Fields, "Pag8.dbf"), QStringList{pag8Row({{"SOLD2", 30}})});
}

TEST_F(ImportExecWindowTest, AFailedTakeoverIsToldAndLeavesTheNewYearAsItWas) {
  ImportExecWindow first(ui_);
  ASSERT_TRUE(first.run(request()));
  const QMap<QString, QByteArray> taken = dataFiles(newDir());
  ImportExecWindow again(ui_);
  // The new year already has taxpayers, so a second takeover must fail.
  EXPECT_FALSE(again.run(request()));
  EXPECT_TRUE(again.failure().contains("contine deja contribuabili")) << again.failure().toStdString();
  // The failed run leaves every data file of the new year byte for byte as it was.
  EXPECT_EQ(dataFiles(newDir()), taken);
}

TEST_F(ImportExecWindowTest, TheOfferChoosesThenTakesOverOrLeavesEverythingOnRenunt) {
  // Parent object for the timers that act on the modal dialog.
  QObject timers;
  const QMap<QString, QByteArray> empty = dataFiles(newDir());
  whenModal(&timers, [](QWidget* dialog) { dialog->findChild<QPushButton*>("Renunt")->click(); });
  EXPECT_FALSE(newyear::takeOverPreviousYear(oldDir(), newDir(), 2014, ui_, nullptr));
  EXPECT_EQ(dataFiles(newDir()), empty);

  // A sale in Debit.dbf that should be reported in the message after the takeover.
  insert("Debit.dbf", {{"IDDEB", "3"}, {"IDGOS", "1"}, {"NR", "5"}, {"CATEG", sql::quote("Vanzare")},
                       {"FISIER", sql::quote("PAG1")}, {"CAMP1", sql::quote("NUEXIS")}, {"VAL1", sql::quote("1")}});
  whenModal(&timers, [](QWidget* dialog) {
    dialog->findChild<QCheckBox*>("Ramasite")->setChecked(false);
    dialog->findChild<QCheckBox*>("TaxeRestante")->setChecked(false);
    dialog->findChild<QPushButton*>("AmAles")->click();
  });
  EXPECT_TRUE(newyear::takeOverPreviousYear(oldDir(), newDir(), 2014, ui_, nullptr));
  EXPECT_EQ(newRows("IDGOS", "Gospodar.dbf"), QStringList{"1"});
  // With both boxes unchecked, no balance is carried.
  EXPECT_EQ(newRows(kPag8Fields, "Pag8.dbf"), QStringList{pag8Row({})});  // as last year: nothing carried
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Import date 2013");
  EXPECT_TRUE(ui_.messages[0].text.contains("Vanzare nr. 5")) << ui_.messages[0].text.toStdString();
}

}  // namespace
}  // namespace dajdor::testing
