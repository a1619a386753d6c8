// The payment windows over a data directory: a payment typed in the
// collections window and confirmed in "Operare", the choices of Operare and
// "Detalii / Modificari", the receipt history's buttons and cancellation, the
// cancelled documents, and the payments without a debt.
#include "collect/cancellation.h"
#include "collect/ui/cancelled_receipts_window.h"
#include "collect/collect_window_fixture.h"
#include "collect/ui/collections_window.h"
#include "collect/ui/line_amounts_dialog.h"
#include "collect/ui/operation_window.h"
#include "collect/payment_commit.h"
#include "collect/payment_window_fixture.h"
#include "collect/ui/payment_without_debt_window.h"
#include "collect/ui/receipt_change_dialog.h"
#include "collect/ui/receipt_history_window.h"
#include "collect/ui/work_table_grid_widget.h"
#include "register/ui/cnp_edit_widget.h"
#include "store/qt_printers.h"
#include "store/sql_helpers.h"
#include "support/modal_dialogs.h"
#include "support/statement_rows.h"
#include "widgets/numeric_edit_widget.h"
#include "widgets/record_grid_widget.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace dajdor::testing {
namespace {

using namespace collect;

// The payment and calculation date of every test here; the history grid shows it as 02.05.2014 and
// the operation window proposes it as the document date.
const QDate kMay(2014, 5, 2);

// Each test starts from one taxpayer with a building tax balance (IDRES 1) and a sanitation debt
// (IDDAT 2) whose two amounts make the 50 lei that the first test pays in full.
class PaymentWindowsTest : public PaymentWindowTest {
 protected:
  void SetUp() override {
    PaymentWindowTest::SetUp();
    add(StoredTaxpayer{});
    add(StoredBalance{1, "Impozit pe cladiri", 100, 100});  // IDRES 1
    add(StoredDebt{1, "Taxa salubrizare", 20, 30});         // IDDAT 2
  }
  // Builds one PaymentContext for the active user on first use and hands back the same one
  // afterwards, so prepare(), the OperationWindow and commitPayment work on the same context
  // within a test.
  PaymentContext& payment() {
    if (!payment_) payment_.emplace(context(active));
    return *payment_;
  }
  // The operation "&OPEREAZA" would show for the amounts `enter` puts on the balance.
  PreparedOperation prepare(const std::function<void(Balance&)>& enter) {
    // Builds the balance of taxpayer 1 at kMay, then lets the test set ACHITAT on chosen lines
    // before the operation is prepared from it.
    Balance balance = computeBalance(source(), false, kMay, true, 1);
    enter(balance);
    const auto taxpayer = readTaxpayerHeader(*db_, dataDir(), 1);
    auto prepared = prepareOperation(payment(), {balance, *taxpayer, kMay, false});
    // prepareOperation returns a variant; any other alternative fails the test here, and std::get
    // on the next line would then throw std::bad_variant_access.
    EXPECT_TRUE(std::holds_alternative<PreparedOperation>(prepared));
    return std::get<PreparedOperation>(prepared);
  }
  // Each stored receipt row is compared as one string, its fields joined by '|', so a test checks
  // series, number, split of amounts, type and payer at once.
  QStringList receipts() {
    return statementRows(*db_, "SELECT IDGOS, SERIA, NR, GRUPA, RESTANTA, CURENT, TOTAL, TIP, PLATNUME FROM " +
                                   sql::table(dataDir(), "Chitante.dbf"));
  }
  // The collections window of taxpayer 1, on screen, its receipts going to presenter_.
  std::unique_ptr<CollectionsWindow> collections() {
    // The window gets its presenter before openFor, so every receipt printed from it is counted in
    // presenter_.
    auto window = std::make_unique<CollectionsWindow>(context_);
    window->setReportPresenter(&presenter_);
    EXPECT_TRUE(window->openFor(1, "DEALU"));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }
  static QPushButton* button(QWidget* window, const QString& name) { return window->findChild<QPushButton*>(name); }
  static QString cell(RecordGrid* grid, int row, int column) { return grid->item(row, column)->text(); }

  // Stays empty until payment() is first called, and lives as long as the test.
  std::optional<PaymentContext> payment_;
};

TEST_F(PaymentWindowsTest, APaymentTypedInTheCollectionsWindowIsStoredPrintedAndTheBalanceRebuilt) {
  const auto opened = collections();
  CollectionsWindow& window = *opened;
  // Kept so the test can check that the total drops by exactly the 50 lei paid.
  const std::int64_t before = window.totalText().toLongLong();
  window.grid(WorkTable::OtherTaxes)->workModel()->togglePaid(0);  // the 50 lei due
  bool shown = false;
  // The handler is registered before OperBut is clicked, because the operation window opens from
  // that click.
  whenModal(&window, [&](QWidget* modal) {
    auto* operation = qobject_cast<OperationWindow*>(modal);
    ASSERT_NE(operation, nullptr);
    shown = true;
    EXPECT_EQ(operation->objectName(), "TChitantaF");
    QStringList types;
    for (int i = 0; i < operation->typeList()->count(); ++i) types.append(operation->typeList()->itemText(i));
    EXPECT_EQ(types, (QStringList{"CHITANTA", "VIRAMENT"}));
    // For a CHITANTA the number is proposed from the counter and cannot be typed over; the commit
    // then moves the counter on to 2.
    EXPECT_EQ(operation->numberInput()->text(), "1");
    EXPECT_TRUE(operation->numberInput()->isReadOnly());
    EXPECT_EQ(operation->payerInput()->text(), "POPESCU ION");
    EXPECT_EQ(operation->dateInput()->date(), kMay);
    ASSERT_EQ(operation->lines()->recordCount(), 1);
    EXPECT_EQ(cell(operation->lines(), 0, 0), "Taxa salubrizare - Decizie");
    EXPECT_EQ(cell(operation->lines(), 0, 9), "50");
    EXPECT_EQ(operation->totalText(), "50");
    button(operation, "Opereaza")->click();
  });
  button(&window, "OperBut")->click();
  EXPECT_TRUE(shown);
  // IDGOS 1, series AB, number 1, the debt's 30 as RESTANTA and 20 as CURENT, total 50, type C and
  // the payer from the window.
  EXPECT_EQ(receipts(), QStringList{"1|AB|1|Taxa salubrizare|30|20|50|C|POPESCU ION"});
  EXPECT_EQ(counter("ANA", "CHIT"), "2");
  EXPECT_EQ(presenter_.printed.size(), 1);
  // After the commit the receipt value goes back to 0 and the balance is rebuilt without the 50
  // lei.
  EXPECT_EQ(window.receiptValueText(), "0");
  EXPECT_EQ(window.totalText().toLongLong(), before - 50);
  EXPECT_TRUE(ui_.messages.isEmpty()) << messageTexts().join("; ").toStdString();
}

TEST_F(PaymentWindowsTest, AReceiptThatCannotBePrintedStaysStored) {
  // With the presenter failing, the receipt must still be stored and the balance still rebuilt;
  // only a message reports the printing.
  presenter_.works = false;
  const auto opened = collections();
  CollectionsWindow& window = *opened;
  const std::int64_t before = window.totalText().toLongLong();
  window.grid(WorkTable::OtherTaxes)->workModel()->togglePaid(0);
  whenModal(&window, [&](QWidget* modal) { button(modal, "Opereaza")->click(); });
  button(&window, "OperBut")->click();
  EXPECT_EQ(receipts().size(), 1);
  // The two sentences of the message are separated by a carriage return.
  EXPECT_EQ(messageTexts(), QStringList{"Listare chitanta: Imprimanta nu este pregatita sau nu este instalata!\r"
                                        "Intrati la istoric chitante si listati din nou!"});
  EXPECT_EQ(window.totalText().toLongLong(), before - 50);
}

TEST_F(PaymentWindowsTest, TheTypeListDecidesTheNumberAndOperareChecksTheChoice) {
  // A payment order: only amounts taken out; a typed number, the payer asked.
  PreparedOperation order = prepare([](Balance& b) { b.others[0].ACHITAT = -10; });
  // A payment that only takes amounts out offers just "Ordin de plata", with an empty number that
  // must be typed and a payer field that can be edited.
  OperationWindow orderWindow(context_, payment());
  orderWindow.load(order);
  EXPECT_EQ(orderWindow.typeList()->currentText(), "Ordin de plata");
  EXPECT_EQ(orderWindow.typeList()->count(), 1);
  EXPECT_FALSE(orderWindow.numberInput()->isReadOnly());
  EXPECT_EQ(orderWindow.numberInput()->text(), "");
  EXPECT_TRUE(orderWindow.payerInput()->isEnabled());

  PreparedOperation receipt = prepare([](Balance& b) { b.others[0].ACHITAT = 50; });
  OperationWindow window(context_, payment());
  window.load(receipt);
  window.show();
  NumericEdit* number = window.numberInput();
  // Each type keeps its own number: VIRAMENT starts empty and editable, CHITANTA brings back the
  // proposed 1 read-only, and returning to VIRAMENT shows the 77 typed before.
  window.typeList()->setCurrentText("VIRAMENT");
  EXPECT_FALSE(number->isReadOnly());
  EXPECT_EQ(number->text(), "");
  QTest::keyClicks(number, "77");
  window.typeList()->setCurrentText("CHITANTA");  // the proposed number again, not to be typed over
  EXPECT_EQ(number->text(), "1");
  EXPECT_TRUE(number->isReadOnly());
  window.typeList()->setCurrentText("VIRAMENT");
  EXPECT_EQ(number->text(), "77");

  // Two refusals in a row, an empty number and then a payer of only spaces, each add one problem
  // on its field, as checked below.
  number->clear();
  EXPECT_FALSE(window.operate());
  number->setText("77");
  window.payerInput()->setText("  ");
  EXPECT_FALSE(window.operate());
  EXPECT_EQ(problemTexts(), (QStringList{"NrDoc: Numar incorect!", "Platitor: Nu ati scris Platitorul!"}));
  window.payerInput()->clear();
  // Lowercase typing in the payer field is turned into uppercase as it is typed.
  QTest::keyClicks(window.payerInput(), "ionescu");
  EXPECT_EQ(window.payerInput()->text(), "IONESCU");
  EXPECT_TRUE(window.operate());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // The choice holds only what was typed; nothing reaches Chitante.dbf until commitPayment.
  const OperationChoice choice = window.choice();
  EXPECT_EQ(choice.type, "VIRAMENT");
  EXPECT_EQ(choice.number, "77");
  EXPECT_TRUE(receipts().isEmpty());  // stored only by the commit
}

TEST_F(PaymentWindowsTest, DetailsRefuseAmountsThatNoLongerMakeTheLineTotal) {
  // Paying 60 on the building tax gives a single document line.
  PreparedOperation operation = prepare([](Balance& b) { b.taxes[0].ACHITAT = 60; });
  OperationWindow window(context_, payment());
  window.load(operation);
  window.resize(1100, 420);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  saveScreenshot(&window, "operare-lines.png");
  ASSERT_EQ(window.lines()->recordCount(), 1);
  const DocumentLine line = operation.lines[0];
  bool shown = false;
  whenModal(&window, [&](QWidget* modal) {
    auto* dialog = qobject_cast<LineAmountsDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    shown = true;
    saveScreenshot(dialog, "detalii-modificari.png");
    // Input 3 holds CURENT and input 4 REDUCERE; since REDUCERE is subtracted, raising both by 5
    // keeps the line total, e.g. a total of 60 goes to 65 and is refused, then back to 60 and is
    // saved.
    EXPECT_EQ(dialog->input(3)->text(), QString::number(line.amounts.CURENT));
    dialog->input(3)->setText(QString::number(line.amounts.CURENT + 5));
    EXPECT_FALSE(dialog->save());
    EXPECT_TRUE(dialog->isVisible());
    dialog->input(4)->setText(QString::number(line.amounts.REDUCERE + 5));  // the same cash again
    EXPECT_TRUE(dialog->save());
  });
  window.lines()->setFocus();
  // Return on the lines grid opens "Detalii / Modificari" for the current line.
  QTest::keyClick(window.lines(), Qt::Key_Return);
  EXPECT_TRUE(shown);
  // The only message is the one from the refused save, quoting the required total and the sum it
  // found.
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].text, QString("Suma totala incasata trebuie sa fie %1!\rAcum aveti suma %2. Mai studiati "
                                          "problema...")
                                       .arg(line.TOTAL)
                                       .arg(line.TOTAL + 5));
  // The window edits the operation it was loaded with, so the saved amounts show in operation
  // itself as well as in grid columns 6, 8 and 9.
  EXPECT_EQ(operation.lines[0].amounts.CURENT, line.amounts.CURENT + 5);
  EXPECT_EQ(cell(window.lines(), 0, 6), QString::number(line.amounts.CURENT + 5));
  EXPECT_EQ(cell(window.lines(), 0, 8), QString::number(line.amounts.REDUCERE + 5));
  EXPECT_EQ(cell(window.lines(), 0, 9), QString::number(line.TOTAL));
}

TEST_F(PaymentWindowsTest, DetailsChangeOnlyTheLineEditedAndEveryStoredLineKeepsItsCash) {
  // A debit of 80 adds a second line, so the test can check that editing one line leaves the other
  // alone.
  add(StoredDebit{1, "Impozit pe cladiri", "Cumparare", QDate(2014, 3, 31), 80, 80});
  PreparedOperation operation = prepare([](Balance& b) {
    b.taxes[0].ACHITAT = 200;
    b.debits[0].ACHITAT = 50;
  });
  OperationWindow window(context_, payment());
  window.load(operation);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(window.lines()->recordCount(), 2);
  ASSERT_EQ(operation.lines[0].DENUM, "");  // the tax line, then the debit's
  const DocumentLine debit = operation.lines[1];
  ASSERT_EQ(debit.TOTAL, 50);
  whenModal(&window, [&](QWidget* modal) {
    auto* dialog = qobject_cast<LineAmountsDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // Arrears 50 and penalties 3 + 147: the tax line's 200 in other parts.
    const QStringList typed = {"50", "3", "0", "0", "0", "147"};
    // Six inputs fill LineAmounts{50, 3, 0, 0, 147, 0}: the sixth input lands in the fifth field,
    // and 50 + 3 + 147 makes the tax line's 200.
    for (int i = 0; i < typed.size(); ++i) dialog->input(i)->setText(typed[i]);
    EXPECT_TRUE(dialog->save());
  });
  // adjustLine works on the selected record, so record 0, the tax line, is the one edited.
  window.lines()->selectRecord(0);
  window.adjustLine();
  EXPECT_TRUE(ui_.messages.isEmpty());
  EXPECT_EQ(operation.lines[0].amounts, (LineAmounts{50, 3, 0, 0, 147, 0}));
  EXPECT_EQ(operation.lines[1], debit);
  EXPECT_EQ(cell(window.lines(), 1, 9), "50");
  saveScreenshot(&window, "operare-one-line-edited.png");
  // The commit stores one row per line; each row's parts must add up to its TOTAL, and the rows
  // together to 250, the 200 on the tax line plus the 50 on the debit.
  const auto stored = commitPayment(payment(), operation, {"CHITANTA", "1", kMay, "POPESCU ION"});
  ASSERT_TRUE(std::holds_alternative<CommittedDocument>(stored));
  const QStringList rows = statementRows(*db_, "SELECT RESTANTA+MAJOREST+DEPOZIT+CURENT+MAJOR-REDUCERE, TOTAL FROM " +
                                                   sql::table(dataDir(), "Chitante.dbf"));
  ASSERT_EQ(rows.size(), 2);
  std::int64_t collected = 0;
  for (const QString& row : rows) {
    const QStringList parts = row.split('|');
    ASSERT_EQ(parts.size(), 2) << row.toStdString();
    EXPECT_EQ(parts[0].toLongLong(), parts[1].toLongLong()) << row.toStdString();
    collected += parts[1].toLongLong();
  }
  EXPECT_EQ(collected, 250);
}

TEST_F(PaymentWindowsTest, HistoryButtonsFollowTheUserAndTheDocument) {
  // Two receipts of 10 and 15 lei; the second, document 2, is then cancelled by the cashier.
  pay(1, kMay, {{WorkTable::OtherTaxes, 2, 10}});
  pay(1, kMay, {{WorkTable::OtherTaxes, 2, 15}});
  ScriptedInteraction answers;
  {
    PaymentContext c = context(cashier);
    ASSERT_TRUE(cancelDocument(c, 2, answers));
  }
  struct Case {
    CurrentUser user;
    int document;
    bool modify, cancel, deleteShown;
  };
  const CurrentUser admin = user("ADMIN", UserLevel::Admin);
  // Record 0 is the 10 lei receipt still in force, record 1 the cancelled one: only the admin may
  // modify the live one, nobody may cancel a cancelled one, and only the admin sees Sterge on it.
  for (const Case& c : {Case{cashier, 0, false, true, false}, Case{cashier, 1, false, false, false},
                        Case{admin, 0, true, true, false}, Case{admin, 1, false, false, true}}) {
    SCOPED_TRACE(c.user.name.toStdString() + " document " + std::to_string(c.document));
    logIn(c.user);
    ReceiptHistoryWindow history(context_, presenter_);
    // The last argument is true for any user that is not restricted.
    ASSERT_TRUE(history.load("POPESCU ION - Istoric chitante.", {1}, !context_.user.isRestrictedUser()));
    ASSERT_EQ(history.documents()->recordCount(), 2);
    EXPECT_EQ(history.selected()->IDCHIT, 2);  // the list opens on the latest
    history.documents()->selectRecord(c.document);
    EXPECT_TRUE(button(&history, "Listeaza")->isEnabled());
    EXPECT_EQ(button(&history, "Modifica")->isEnabled(), c.modify);
    EXPECT_EQ(button(&history, "Anuleaza")->isEnabled(), c.cancel);
    // Sterge is checked through isHidden, because it is hidden rather than disabled.
    EXPECT_EQ(!button(&history, "Sterge")->isHidden(), c.deleteShown);
  }
  // The filters: the cancelled document shows the payer "ANULAT".
  ReceiptHistoryWindow history(context_, presenter_);
  ASSERT_TRUE(history.load("POPESCU ION - Istoric chitante.", {1}, true));
  QStringList payers;
  for (int i = 0; i < history.payerFilter()->count(); ++i) payers.append(history.payerFilter()->itemText(i));
  // The payer filter offers every payer in the list, the cancelled document showing as "ANULAT".
  EXPECT_EQ(payers, (QStringList{" * indiferent *", "ANULAT", "POPESCU ION"}));
  // Filtering on the real payer leaves only the 10 lei receipt, and the lines grid follows it.
  history.payerFilter()->setCurrentText("POPESCU ION");
  ASSERT_EQ(history.documents()->recordCount(), 1);
  EXPECT_EQ(cell(history.documents(), 0, 0), "Chitanta");
  EXPECT_EQ(cell(history.documents(), 0, 3), "02.05.2014");
  EXPECT_EQ(cell(history.documents(), 0, 4), "10");
  EXPECT_EQ(history.lines()->recordCount(), 1);
}

TEST_F(PaymentWindowsTest, ModifyKeepsTheDialogOpenOnANumberTakenAndShowsTheNewOne) {
  pay(1, kMay, {{WorkTable::OtherTaxes, 2, 10}});
  pay(1, kMay, {{WorkTable::OtherTaxes, 2, 15}});
  logIn(user("ADMIN", UserLevel::Admin));
  ReceiptHistoryWindow history(context_, presenter_);
  ASSERT_TRUE(history.load("POPESCU ION - Istoric chitante.", {1}, true));
  history.resize(1000, 560);
  history.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&history));
  saveScreenshot(&history, "istoric-chitante.png");
  whenModal(&history, [&](QWidget* modal) {
    auto* dialog = qobject_cast<ReceiptChangeDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    saveScreenshot(dialog, "modificare-chitanta.png");
    EXPECT_EQ(dialog->numberInput()->text(), "2");
    // Number 1 already belongs to the other receipt, so confirm refuses and the dialog stays open.
    dialog->numberInput()->setText("1");  // the other document's
    EXPECT_FALSE(dialog->confirm());
    EXPECT_TRUE(dialog->isVisible());
    dialog->seriesInput()->setText("");
    // The series is typed in lowercase and stored as "XY", as the grid shows below.
    QTest::keyClicks(dialog->seriesInput(), "xy");
    dialog->numberInput()->setText("40");
    QTest::keyClick(dialog->numberInput(), Qt::Key_Return);  // Enter on the number presses "Modifica"
  });
  button(&history, "Modifica")->click();
  // Only the refused number produced a message or problem; the second confirm raised nothing.
  EXPECT_EQ(ui_.messages.size() + ui_.problems.size(), 1);
  // After the change the grid stays on document 2 and shows its new series and number.
  EXPECT_EQ(history.selected()->IDCHIT, 2);
  EXPECT_EQ(cell(history.documents(), history.documents()->currentRow(), 1), "XY");
  EXPECT_EQ(cell(history.documents(), history.documents()->currentRow(), 2), "40");
}

TEST_F(PaymentWindowsTest, CancellingFromTheHistoryRebuildsTheBalance) {
  const auto opened = collections();
  CollectionsWindow& window = *opened;
  const QString before = window.totalText();
  // Paid outside the window, so rebuildBalance is needed before the total changes.
  pay(1, kMay, {{WorkTable::OtherTaxes, 2, 50}});
  window.rebuildBalance();
  ASSERT_NE(window.totalText(), before);
  bool shown = false;
  whenModal(&window, [&](QWidget* modal) {
    auto* history = qobject_cast<ReceiptHistoryWindow*>(modal);
    ASSERT_NE(history, nullptr);
    shown = true;
    EXPECT_EQ(history->windowTitle(), "POPESCU ION - Istoric chitante.");
    // The answer is queued before the click, because cancelling first asks for confirmation.
    ui_.queueAnswer(Answer::Da);
    button(history, "Anuleaza")->click();
    EXPECT_TRUE(history->anythingCancelled());
    EXPECT_EQ(cell(history->documents(), 0, 5), "ANULAT");
    EXPECT_FALSE(button(history, "Anuleaza")->isEnabled());
    button(history, "Inchide")->click();
  });
  button(&window, "IstoricChitante")->click();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(messageTexts().contains("Anulare operatiune: Operatiunea a fost anulata!"));
  // Once the history closes with something cancelled, the collections window rebuilds its balance,
  // bringing the total back to what it was before the payment.
  EXPECT_EQ(window.totalText(), before);
}

TEST_F(PaymentWindowsTest, CancelledDocumentsOpenOnlyWhenThereAreSomeAndPrintTheirList) {
  CancelledReceiptsWindow window(context_, presenter_);
  // With no cancelled documents, load refuses and the window is not shown.
  EXPECT_FALSE(window.load());
  EXPECT_EQ(messageTexts(), QStringList{"Chitante anulate: Nu exista chitante anulate!"});

  pay(1, kMay, {{WorkTable::Taxes, 1, 20}});
  pay(1, kMay, {{WorkTable::OtherTaxes, 2, 50}});
  ScriptedInteraction answers;
  // Document 2 is cancelled first and document 1 second; the list below still starts with document
  // 1.
  for (std::int64_t id : {2, 1}) {
    PaymentContext c = context(cashier);
    ASSERT_TRUE(cancelDocument(c, id, answers));
  }
  ASSERT_TRUE(window.load());
  window.resize(1000, 560);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  saveScreenshot(&window, "chitante-anulate.png");
  RecordGrid* documents = window.documents();
  ASSERT_EQ(documents->recordCount(), 2);
  EXPECT_EQ(cell(documents, 0, 0), "Chit.AB nr.1 / 02.05.2014");
  EXPECT_EQ(cell(documents, 1, 3), "50");
  // A sort by "Suma" keeps the document selected.
  documents->selectRecord(1);
  // Two clicks on "Suma" sort descending, bringing the 50 lei document to row 0 while record 1
  // stays current and its line stays shown.
  documents->horizontalHeader()->sectionClicked(3);
  documents->horizontalHeader()->sectionClicked(3);  // descending
  EXPECT_EQ(documents->currentRecord(), 1);
  EXPECT_EQ(documents->currentRow(), 0);
  EXPECT_EQ(cell(window.lines(), 0, 0), "Taxa salubrizare - Decizie");
  // printList goes to the presenter as a preview, not as a printed receipt.
  EXPECT_TRUE(window.printList());
  EXPECT_EQ(presenter_.previewed.size(), 1);
}

TEST_F(PaymentWindowsTest, APaymentWithoutADebtIsCheckedStoredAndPrinted) {
  bool shown = false;
  // A plain widget is enough as the owner for whenModal to catch the window opened by run().
  QWidget owner;
  whenModal(&owner, [&](QWidget* modal) {
    auto* window = qobject_cast<PaymentWithoutDebtWindow*>(modal);
    ASSERT_NE(window, nullptr);
    shown = true;
    const auto input = [&](const QString& name) { return window->findChild<QLineEdit*>(name); };
    EXPECT_EQ(window->findChild<QLineEdit*>("NrDoc")->text(), "1");
    EXPECT_FALSE(window->operate());  // no line
    window->addLine();                 // no amount
    auto* group = window->findChild<QComboBox*>("Contul");
    EXPECT_EQ(group->findText("Impozit pe cladiri"), -1);  // the taxes have their own lines
    group->setCurrentText("Taxa salubrizare");
    QTest::keyClicks(input("Detalii"), "Contract 5");
    QTest::keyClicks(input("Suma"), "45");
    // Enter on Suma adds the line, as addLine does, but now with an amount.
    QTest::keyClick(input("Suma"), Qt::Key_Return);  // Enter on the amount adds the line
    ASSERT_EQ(window->documentLines().size(), 1);
    EXPECT_EQ(window->totalText(), "45");
    EXPECT_FALSE(window->operate());  // no holder
    // The holder typed in lowercase is copied into the payer, in uppercase.
    QTest::keyClicks(input("Titular"), "vasile ana");
    EXPECT_EQ(input("Platitor")->text(), "VASILE ANA");
    QTest::keyClicks(input("Adresa"), "Str. Lunga 3");
    window->resize(820, 560);
    saveScreenshot(window, "operatiuni-fara-debit.png");
    EXPECT_TRUE(window->operate());
  });
  // run returns an id only once the payment was stored.
  const auto id = PaymentWithoutDebtWindow::run(context_, presenter_, &owner);
  EXPECT_TRUE(shown);
  // One problem per refused operate or addLine call, in the order they happened.
  EXPECT_EQ(problemTexts(), (QStringList{"LiniiChitanta: Nu aveti nimic pe chitanta!", "Suma: Nu ati trecut suma!",
                                         "Titular: Nu ati specificat Titularul!"}));
  ASSERT_TRUE(id);
  // IDGOS is -1, since no taxpayer is involved; the 45 lei go to CURENT, none to RESTANTA.
  EXPECT_EQ(receipts(), QStringList{"-1|AB|1|Taxa salubrizare|0|45|45|C|VASILE ANA"});
  EXPECT_EQ(counter("ANA", "CHIT"), "2");
  EXPECT_EQ(presenter_.printed.size(), 1);
}

}  // namespace
}  // namespace dajdor::testing
