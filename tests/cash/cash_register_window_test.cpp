// The register window and its two dialogs driven as a user would: the view
// follows the day and the cashier, edits go through the movement dialog, and
// refusals are reported without closing anything.
#include "cash/cash_fixture.h"
#include "cash/ui/cash_movement_dialog.h"
#include "cash/ui/cash_register_window.h"
#include "cash/ui/period_dialog.h"
#include "session/app_context.h"
#include "store/qt_printers.h"
#include "support/mnemonics.h"
#include "support/modal_dialogs.h"
#include "support/screenshots.h"
#include "widgets/numeric_edit_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace dajdor::testing {
namespace {

// Fixed day of the clock; the seeded movements sit on it and on the day before.
const QDate kToday(2026, 5, 12);

class CashRegisterWindowTest : public CashTest {
 protected:
  // Seeds ANA with 900 on the day before and with 500 and -120 today, BOGDAN with 60 today, and
  // one hand-entered payment of 40 by BOGDAN. The window gets a file opener that only records the
  // path and reports success, so no workbook is launched.
  void SetUp() override {
    CashTest::SetUp();
    context_.paths = Paths::forAppDir(programDir());
    context_.interaction = &interaction;
    context_.database = std::make_unique<engine::Database>(dataDir().toStdString());
    context_.clock.setFixed(QDateTime(kToday, QTime(10, 0)));
    context_.user.name = "ANA";
    context_.user.level = UserLevel::Admin;
    context_.rates.setText("PrimariaLab", "Dealu");
    context_.rates.setText("ContabilLab", "Ionescu");
    add({kToday.addDays(-1), "ANA", 900, "C"});
    add({kToday, "ANA", 500, "C"});
    add({kToday, "ANA", -120, "O"});
    add({kToday, "BOGDAN", 60, "C"});
    add(HandMovement{5, kToday, "Dispozitie de plata 4", 40, 0, "BOGDAN"});
    period_ = std::make_unique<cash::PeriodDialog>(kToday, interaction);
    window_ = std::make_unique<cash::CashRegisterWindow>(context_, settings(), *period_,
                                                         [this](const QString& file) {
                                                           opened_.append(file);
                                                           return true;
                                                         });
    // Every test starts from an opened register, so a failure here stops the test before the
    // window is used.
    ASSERT_TRUE(window_->openRegister());
  }

  // Reads the grid as one "cell|cell|..." string per row; every cell is expected to hold an item.
  QStringList gridRows() const {
    QStringList rows;
    QTableWidget* grid = window_->grid();
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells.append(grid->item(r, c)->text());
      rows.append(cells.join('|'));
    }
    return rows;
  }
  // Runs `step` on the dialog the next call opens.
  static void whenShown(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

  // Context the window reads: paths, database, clock, user and rates. Tests change the user level
  // through it.
  AppContext context_;
  std::unique_ptr<cash::PeriodDialog> period_;
  std::unique_ptr<cash::CashRegisterWindow> window_;
  // Paths passed to the opener, in call order.
  QStringList opened_;
};

TEST_F(CashRegisterWindowTest, TheViewFollowsTheDayAndTheCashier) {
  EXPECT_EQ(window_->day()->date(), kToday);
  QComboBox* cashier = window_->cashier();
  // The list holds the any-cashier entry and then the cashiers of the seeded movements, BOGDAN
  // last.
  ASSERT_EQ(cashier->count(), 3);
  EXPECT_EQ(cashier->itemText(0), cash::kAnyCashier);
  EXPECT_EQ(cashier->itemText(2), "BOGDAN");
  // Each cashier's own movements of the day fold into one summary row, so ANA's 500 and -120 make
  // 380. The hand payment stays a row of its own, with 40 in the paid column.
  EXPECT_EQ(gridRows(), QStringList({"Centralizator zilnic|0|380|ANA", "Centralizator zilnic|0|60|BOGDAN",
                                     "Dispozitie de plata 4|40|0|BOGDAN"}));
  // Totals: received 380 + 60 = 440, paid 40, carried 900 + 440 - 40 = 1300.
  EXPECT_EQ(window_->previousBalance()->text(), "Sold precedent : 900");
  EXPECT_EQ(window_->totalReceived()->text(), "Total incasat : 440");
  EXPECT_EQ(window_->totalPaid()->text(), "Total platit : 40");
  EXPECT_EQ(window_->carriedForward()->text(), "De reportat : 1300");

  cashier->setCurrentText("BOGDAN");
  EXPECT_EQ(gridRows().size(), 2);
  // For BOGDAN alone nothing precedes today, and 60 received less 40 paid carries 20. The next day
  // shows that 20 as its previous balance, with no rows.
  EXPECT_EQ(window_->previousBalance()->text(), "Sold precedent : 0");
  EXPECT_EQ(window_->carriedForward()->text(), "De reportat : 20");
  window_->day()->setDate(kToday.addDays(1));
  EXPECT_TRUE(gridRows().isEmpty());
  EXPECT_EQ(window_->previousBalance()->text(), "Sold precedent : 20");
}

TEST_F(CashRegisterWindowTest, AMovementTypedInTheDialogIsStoredAndShown) {
  cash::CashMovementDialog* dialog = window_->movementDialog();
  whenShown([dialog] {
    EXPECT_EQ(dialog->day()->date(), kToday);
    dialog->document()->setEditText("Chitanta diverse 8");
    dialog->kind()->setCurrentText("INCASARE");
    // The empty amount is refused on save, and that refusal is the single problem checked after
    // add() returns.
    dialog->amount()->setText("");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);  // no amount: stays open
    EXPECT_TRUE(dialog->isVisible());
    dialog->amount()->setText("75");
    QTest::keyClick(dialog->amount(), Qt::Key_Return);  // Enter on the amount stores
  });
  // add() blocks in the dialog's modal loop, where the queued step runs.
  window_->add();
  ASSERT_EQ(interaction.problems.size(), 1);
  EXPECT_EQ(interaction.problems[0].text, "Lipseste Suma!");
  EXPECT_TRUE(gridRows().contains("Chitanta diverse 8|0|75|ANA"));
  // 440 from the seeded movements plus the new 75.
  EXPECT_EQ(window_->totalReceived()->text(), "Total incasat : 515");
  EXPECT_TRUE(storedMovements().contains("100|12.05.2026|Chitanta diverse 8|0|75|ANA"));
}

TEST_F(CashRegisterWindowTest, RefusalsAreShownAtTheButtonPressed) {
  // The window must be exposed, because each refusal is shown at its button, as checked below.
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  screenshot(*window_, "cash-register.png");
  const auto press = [this](const QString& button) {
    QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
  };
  window_->grid()->selectRow(0);  // a summary row
  // An admin may not change or delete a summary row.
  press(cash::kChangeButton);
  press(cash::kDeleteButton);
  // A cashier-level user is refused both actions, even on the hand-entered row.
  context_.user.level = UserLevel::Cashier;
  window_->grid()->selectRow(2);
  press(cash::kChangeButton);
  press(cash::kDeleteButton);
  QStringList problems;
  // Each problem carries, as its field, the object name of the button it belongs to.
  for (const auto& p : interaction.problems) {
    problems.append(p.field + ": " + p.text);
    // A balloon needs the button on screen.
    auto* at = window_->findChild<QPushButton*>(p.field);
    EXPECT_TRUE(at && at->isVisible()) << p.field.toStdString();
  }
  EXPECT_EQ(problems, QStringList({"Modifica: Nu puteti modifica decat operatiunile introduse manual!",
                                   "Sterge: Nu puteti sterge linia selectata!", "Modifica: Nu aveti ce cauta aici!",
                                   "Sterge: Nu aveti ce cauta aici!"}));
  // Refusals go to problems only: no message is raised, and the stored movement count stays at
  // one.
  EXPECT_TRUE(interaction.messages.isEmpty());
  EXPECT_EQ(storedMovements().size(), 1);
}

TEST_F(CashRegisterWindowTest, EnterWalksTheMovementInputsAndStoresOnTheAmount) {
  cash::CashMovementDialog* dialog = window_->movementDialog();
  QList<QWidget*> reached;
  // Focus starts on the document input, so the typed text becomes the document name.
  whenModal(window_.get(), [&](QWidget*) {
    QTest::keyClicks(QApplication::focusWidget(), "Chitanta diverse 9");
    for (int i = 0; i < 2; ++i) {
      // Enter moves focus to the next input instead of storing, until the amount is reached.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      reached.append(QApplication::focusWidget());
    }
    QTest::keyClicks(QApplication::focusWidget(), "30");
    screenshot(*dialog, "cash-movement.png");
    // Enter on the amount stores the movement and closes the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  window_->add();
  EXPECT_EQ(reached, (QList<QWidget*>{dialog->kind(), dialog->amount()}));
  EXPECT_TRUE(interaction.problems.isEmpty());
  EXPECT_TRUE(gridRows().contains("Chitanta diverse 9|0|30|ANA"));
}

TEST_F(CashRegisterWindowTest, EveryButtonLetterOfAWindowIsItsOwn) {
  // No two buttons of the same window may share an accelerator letter.
  for (QWidget* window : std::initializer_list<QWidget*>{window_.get(), window_->movementDialog(), period_.get()})
    EXPECT_EQ(sharedMnemonics(window), QStringList()) << window->objectName().toStdString();
}

TEST_F(CashRegisterWindowTest, EachRegisterListedIsANewWorkbookInTheProgramFolderAndIsOpened) {
  // Each listing takes the next numbered name, so the second writes Rap1.xlsx instead of
  // overwriting Rap0.xlsx.
  window_->listRegister();
  window_->listRegister();  // the first may still be open in a program that leaves no lock
  const QDir folder(programDir());
  ASSERT_EQ(opened_, QStringList({folder.filePath("Rap0.xlsx"), folder.filePath("Rap1.xlsx")}));
  for (const QString& file : opened_) EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
  EXPECT_TRUE(interaction.messages.isEmpty());
}

TEST_F(CashRegisterWindowTest, ThePeriodDialogRefusesAnEndBeforeTheStartAndKeepsTheLastChoice) {
  // The first ask hides the transfers box. An end before the start is refused at Data1, and the
  // dialog stays open until a valid end is given.
  whenShown([this] {
    EXPECT_FALSE(period_->transfers()->isVisible());
    period_->first()->setDate(QDate(2026, 5, 10));
    period_->last()->setDate(QDate(2026, 5, 1));
    QTest::keyClick(period_->last(), Qt::Key_Return);
    EXPECT_TRUE(period_->isVisible());
    period_->last()->setDate(QDate(2026, 5, 31));
    QTest::keyClick(period_->last(), Qt::Key_Return);
  });
  const auto chosen = period_->ask(false);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->first, QDate(2026, 5, 10));
  EXPECT_EQ(chosen->last, QDate(2026, 5, 31));
  ASSERT_EQ(interaction.problems.size(), 1);
  EXPECT_EQ(interaction.problems[0].text, "Perioada incorecta!");
  EXPECT_EQ(interaction.problems[0].field, "Data1");

  // ask(true) shows the transfers box, and the dates start from the previous choice.
  whenShown([this] {
    EXPECT_TRUE(period_->transfers()->isVisible());
    EXPECT_EQ(period_->first()->date(), QDate(2026, 5, 10));  // as last chosen
    period_->transfers()->setChecked(true);
    period_->chooseButton()->click();
  });
  const auto again = period_->ask(true);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->withTransfers);
}

TEST_F(CashRegisterWindowTest, EachCentraliserButtonAsksForThePeriodAndOpensItsWorkbook) {
  struct Case {
    const char* button;
    bool transfers;  // the period dialog offers "Inclusiv platile prin virament"
    QString file;
  };
  // Numbering runs per prefix in the program folder. The three Rap reports become Rap0, Rap1 and
  // Rap2 in the order run, while the other prefixes start at 0.
  const QList<Case> cases = {{"BorderouNume", true, "Rap0.xlsx"},     {"GrupNrCont", true, "CentrZ0.xlsx"},
                             {"GrNrChit", false, "ListaC0.xlsx"},     {"ContIncasTot", false, "BordCen0.xlsx"},
                             {"ConturiTotaluri", true, "Rap1.xlsx"},  {"IncasariRamasite", false, "Rap2.xlsx"}};
  // The shown day is moved back, so ContIncasTot's starting dates differ from the clock's day.
  window_->day()->setDate(kToday.addDays(-1));
  screenshot(*window_, "cash-register-centralisers.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto* button = window_->findChild<QPushButton*>(c.button);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    bool asked = false;
    whenShown([&] {
      asked = true;
      EXPECT_EQ(period_->transfers()->isVisible(), c.transfers);
      if (QString(c.button) == "ContIncasTot") {  // starts at the day shown
        EXPECT_EQ(period_->first()->date(), kToday.addDays(-1));
        EXPECT_EQ(period_->last()->date(), kToday.addDays(-1));
      }
      if (c.transfers) screenshot(*period_, "period-with-transfers.png");
      period_->first()->setDate(QDate(2026, 5, 1));
      period_->last()->setDate(QDate(2026, 5, 31));
      period_->chooseButton()->click();
    });
    button->click();
    EXPECT_TRUE(asked);
    // Each button writes its workbook to the program folder before handing it to the opener. The
    // progress text names the centraliser step.
    ASSERT_FALSE(opened_.isEmpty());
    EXPECT_EQ(opened_.last(), QDir(programDir()).filePath(c.file));
    EXPECT_TRUE(QFile::exists(opened_.last()));
    EXPECT_EQ(interaction.progressTexts.last(), "Creez Centralizatorul...");
  }
  EXPECT_TRUE(interaction.messages.isEmpty());
  // Cancelled: nothing written.
  whenShown([this] { period_->reject(); });
  // centraliser() returns an empty path, and opened_ keeping its size shows the opener was not
  // called.
  EXPECT_EQ(window_->centraliser(cash::Centraliser::ByCashier), "");
  EXPECT_EQ(opened_.size(), cases.size());
}

}  // namespace
}  // namespace dajdor::testing
