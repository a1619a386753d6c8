// The collections window as a cashier uses it: amounts typed and double-clicks
// on the three grids, "Valoare chitanta", the date, the locked year.
#include "collect/collect_window_fixture.h"
#include "collect/ui/collections_window.h"
#include "collect/ui/debt_details_dialog.h"
#include "collect/ui/enforcement_actions.h"
#include "collect/ui/work_table_grid_widget.h"

#include "store/qt_printers.h"
#include "store/sql_helpers.h"
#include "support/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace dajdor::testing {
namespace {

using collect::CollectionsWindow;
using collect::WorkTable;

// One taxpayer with a tax due, a tax credit, another tax and a debit, so that each of the three
// grids has a line.
class CollectionsWindowTest : public CollectWindowTest {
 protected:
  void SetUp() override {
    CollectWindowTest::SetUp();
    add(StoredTaxpayer{});
    add(StoredBalance{.group = "Impozit pe cladiri", .suma = 120, .rest = 120});  // due 120
    add(StoredBalance{.group = "Impozit pe teren intravilan", .depoz = 200});    // a credit of 200
    add(StoredDebt{.suma = 50, .rest = 20, .reduc = 5, .nr = 4});               // due 65
    // The debit leaves 300 unpaid; the Debits grid's double-click checks later fill and clear this
    // amount.
    add(StoredDebit{.category = "Vanzare", .initial = 300, .unpaid = 300, .nr = 9});
  }
  void open() {
    // The fixed size 1366 by 768 keeps the screenshots alike. Waiting for exposure keeps the
    // clicks and grabs from running before the window is drawn.
    window_ = std::make_unique<CollectionsWindow>(context_);
    ASSERT_TRUE(window_->openFor(1, "DEALU"));
    window_->resize(1366, 768);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  collect::WorkTableGrid* grid(WorkTable t) { return window_->grid(t); }
  // The ACHITAT column is looked up by name in the work model, not taken as a fixed index.
  QModelIndex paidCell(WorkTable t, int row) {
    return grid(t)->model()->index(row, grid(t)->workModel()->columnOf("ACHITAT"));
  }
  QString paidText(WorkTable t, int row) { return paidCell(t, row).data().toString(); }
  // Selects the line's ACHITA cell and types the amount, as at the desk.
  void type(WorkTable t, int row, const QString& amount) {
    collect::WorkTableGrid* g = grid(t);
    g->setFocus();
    g->setCurrentIndex(paidCell(t, row));
    // The first character typed on the grid opens the editor, and the rest goes to whatever widget
    // then holds the focus.
    QTest::keyClicks(g, amount.left(1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g) << "no editor opened";
    QTest::keyClicks(editor, amount.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits the editor's value on its next turn
  }
  void doubleClick(WorkTable t, int row) {
    collect::WorkTableGrid* g = grid(t);
    // The double-clicks target column 0 of the row.
    const QRect cell = g->visualRect(g->model()->index(row, 0));
    // A real double-click: a click, then the second press the system reports as a double-click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  }
  std::unique_ptr<CollectionsWindow> window_;
};

// The receipt value is traced step by step: 120, then 120 - 200 = -80, then -80 + 65 = -15, then
// -15 + 300 = 285.
TEST_F(CollectionsWindowTest, TypedAmountsAndDoubleClicksMakeTheReceiptValue) {
  open();
  EXPECT_EQ(window_->totalText(), "285");  // 120 - 200 + 65 + 300
  EXPECT_EQ(window_->receiptValueText(), "0");
  grab(window_.get(), "collections.png");

  type(WorkTable::Taxes, 0, "-5");  // no credit on that line: the whole amount due
  EXPECT_EQ(paidText(WorkTable::Taxes, 0), "120");
  EXPECT_EQ(window_->receiptValueText(), "120");
  // The typed -500 is capped at the line's credit of 200.
  type(WorkTable::Taxes, 1, "-500");  // at most the credit
  EXPECT_EQ(paidText(WorkTable::Taxes, 1), "-200");
  EXPECT_EQ(window_->receiptValueText(), "-80");
  type(WorkTable::OtherTaxes, 0, "100");  // no overpayment of other taxes
  EXPECT_EQ(paidText(WorkTable::OtherTaxes, 0), "65");
  doubleClick(WorkTable::Debits, 0);
  EXPECT_EQ(paidText(WorkTable::Debits, 0), "300");
  EXPECT_EQ(window_->receiptValueText(), "285");
  grab(window_.get(), "collections-amounts.png");
  // A second double-click clears the 300, bringing the receipt value back to -15.
  doubleClick(WorkTable::Debits, 0);
  EXPECT_EQ(paidText(WorkTable::Debits, 0), "0");
  doubleClick(WorkTable::Taxes, 0);  // 120 entered: back to nothing
  // Clearing the 120 gives -15 - 120 = -135.
  EXPECT_EQ(window_->receiptValueText(), "-135");

  // Another date: the balance anew, the typed amounts gone.
  window_->calculationDate()->setDate(QDate(2014, 10, 15));
  // After the date change the receipt value is 0 again and the typed credit is gone; the total
  // grows from 285 to 294.
  EXPECT_EQ(window_->receiptValueText(), "0");
  EXPECT_EQ(paidText(WorkTable::Taxes, 1), "0");
  EXPECT_EQ(window_->totalText(), QString::number(120 + 9 - 200 + 65 + 300));  // 7 + 2 lei penalties
}

// With ADMINBLOCAT2014 set, the buttons that would change the data are hidden and the certificate
// is disabled, while both detail views stay enabled.
TEST_F(CollectionsWindowTest, HeaderLockedYearAndTheNoPenaltiesMark) {
  context_.rates.setOption("ADMINBLOCAT2014", true);
  open();
  EXPECT_EQ(window_->findChild<QLabel*>("NUMEP")->text(), "POPESCU ION");
  EXPECT_FALSE(window_->findChild<QPushButton*>("OperBut")->isVisible());
  EXPECT_FALSE(window_->findChild<QPushButton*>("FaraDebit")->isVisible());
  EXPECT_FALSE(window_->findChild<QPushButton*>("AdaugaTaxa")->isVisible());
  EXPECT_FALSE(window_->findChild<QPushButton*>("CertificatFiscal")->isEnabled());
  EXPECT_TRUE(window_->findChild<QPushButton*>("DetaliiDebite")->isEnabled());
  EXPECT_TRUE(window_->findChild<QPushButton*>("DetaliiAuto")->isEnabled());
  EXPECT_FALSE(window_->findChild<QLabel*>("NOTAX")->isVisible());
  // SCAUTO shows checked because the fixture stores the taxpayer's SCAUTO as DA.
  EXPECT_TRUE(window_->findChild<QWidget*>("SCAUTO")->property("checked").toBool());
  window_->reject();

  // With FARAMAJORARI set, the NOTAX label appears and shows the taxpayer's stored NU.
  context_.rates.setOption("FARAMAJORARI", true);
  open();
  EXPECT_TRUE(window_->findChild<QLabel*>("NOTAX")->isVisible());
  EXPECT_EQ(window_->findChild<QLabel*>("NOTAX")->text(), "NU");
  // Closing deletes the work tables.
  EXPECT_TRUE(QFile::exists(QDir(appDir()).filePath("Impozite0.dbf")));
  window_->reject();
  EXPECT_FALSE(QFile::exists(QDir(appDir()).filePath("Impozite0.dbf")));
}

TEST_F(CollectionsWindowTest, DebtDetailsListTheDocumentsAndTheArrears) {
  // DATORI of 40 on the building tax balance gives the dialog an arrears line.
  sql::execute(*db_, "UPDATE " + sql::table(dataDir(), "SoldCalc.dbf") + " SET DATORI=40 WHERE GRUPA=" +
                         sql::quote("Impozit pe cladiri"));
  collect::DebtDetailsDialog dialog(context_);
  ASSERT_TRUE(dialog.openFor("POPESCU ION - detalii debite", 1));
  dialog.resize(1100, 400);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  grab(&dialog, "debt-details.png");
  QTableWidget* table = dialog.table();
  ASSERT_EQ(table->rowCount(), 3);
  QStringList groups;
  // Joins columns 1 and 2 of each row so that the order and the content of the three lines are
  // compared at once.
  for (int r = 0; r < 3; ++r) groups.append(table->item(r, 1)->text() + "|" + table->item(r, 2)->text());
  EXPECT_EQ(groups, (QStringList{"Impozit pe cladiri|*** Lista Ramasite", "Impozit pe cladiri|Autoturism",
                                 "Taxa salubrizare|Taxa salubrizare"}));
  // The arrears line shows the 40 in column 7, and the debit line shows its 300 in column 8.
  EXPECT_EQ(table->item(0, 7)->text(), "40");
  EXPECT_EQ(table->item(1, 8)->text(), "300");
}

}  // namespace
}  // namespace dajdor::testing

namespace dajdor::testing {
namespace {

// "Executare silita" hands the taxpayer to the enforcement the program
// installed: a summons at today's balance, a garnishment at the date shown;
// "Pagina de &ROL" to the ledger preview.
TEST_F(CollectionsWindowTest, EnforcementEntriesHandTheTaxpayerToTheInstalledActions) {
  // With no actions installed, both entry buttons start disabled.
  open();
  EXPECT_FALSE(window_->findChild<QPushButton*>("ExecutareSilita")->isEnabled());
  EXPECT_FALSE(window_->findChild<QPushButton*>("PaginaRol")->isEnabled());
  // The window is destroyed before the actions are installed, so the next open sees them.
  window_.reset();

  QStringList asked;
  // Each recorded entry logs the action's name, the IDGOS and the date it was handed.
  const auto record = [&asked](const QString& what) {
    return [&asked, what](QWidget*, std::int64_t IDGOS, const QDate& day) {
      asked.append(QStringLiteral("%1 %2 %3").arg(what).arg(IDGOS).arg(day.toString("dd.MM.yyyy")));
    };
  };
  collect::setEnforcementActions({record("somatie"), record("banca"), record("angajator"), {}, record("rol")});
  open();
  EXPECT_TRUE(window_->findChild<QPushButton*>("ExecutareSilita")->isEnabled());
  EXPECT_FALSE(window_->findChild<QPushButton*>("CertificatFiscal")->isEnabled()) << "no certificate window handed in";
  // The bank and employer entries receive this date, while the summons entry receives 31.03.2014
  // and the window's date moves to that day.
  window_->calculationDate()->setDate(QDate(2014, 6, 2));
  const QList<QAction*> entries = window_->findChild<QMenu*>("ExecutareSilitaMeniu")->actions();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0]->text(), "Somatie / Titlu executoriu");
  entries[1]->trigger();
  entries[2]->trigger();
  entries[0]->trigger();
  EXPECT_EQ(asked, (QStringList{"banca 1 02.06.2014", "angajator 1 02.06.2014", "somatie 1 31.03.2014"}));
  EXPECT_EQ(window_->calculationDate()->date(), QDate(2014, 3, 31));
  screenshot(*window_, "collections_window_with_ledger_page.png");
  // The ledger page is handed the date the window shows after the summons entry.
  window_->findChild<QPushButton*>("PaginaRol")->click();
  EXPECT_EQ(asked.last(), "rol 1 31.03.2014");
  // The installed actions outlive the window, so they are cleared before later tests run.
  collect::setEnforcementActions({});
}

}  // namespace
}  // namespace dajdor::testing
