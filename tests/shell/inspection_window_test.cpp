// "Verificare baze" driven as the administrator does: the two tables, the role
// typed, a cell typed over, Delete with its question, the duplicate lists.
#include "shell/ui/inspection_window.h"

#include "session/app_context.h"
#include "store/scripted_interaction.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "support/insert_row.h"
#include "support/screenshots.h"
#include "support/statement_rows.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace dajdor {
namespace {

using testing::insertRow;

// Each test gets a fresh temporary directory, an administrator user and a fixed clock, so the
// table contents and log lines the tests compare against are the same on every run.
class InspectionWindowTest : public ::testing::Test {
 protected:
  InspectionWindowTest() {
    context_.paths = Paths::forAppDir(dir_.filePath("Dajdor"));
    QDir().mkpath(context_.paths.dataDir);
    context_.interaction = &interaction_;
    context_.user.name = "ADMIN";
    context_.user.level = UserLevel::Admin;
    context_.clock.setFixed(QDateTime(QDate(2014, 4, 2), QTime(10, 0)));
    // The database is opened over the data directory, so the tables created below and the window
    // read the same files.
    context_.database = std::make_unique<engine::Database>(context_.paths.dataDir.toStdString());
    // The %1 in each statement is replaced by exec with the table's location under the data
    // directory.
    exec("CREATE TABLE %1 (IDDAT DECIMAL(10,0), ROL CHAR(9), GRUPA CHAR(60), DENUM CHAR(50), SUMA DECIMAL(6,0))",
         tables::Datorii);
    exec("CREATE TABLE %1 (IDRES DECIMAL(10,0), ROL CHAR(9), GRUPA CHAR(60), SUMA DECIMAL(6,0))", tables::SoldCalc);
    // Debts 1 and 3 share role 5, which is what the role filter narrows the grid to; every debt
    // carries the same GRUPA, so the third column reads Salubritate on each row.
    debt(1, "5", "Salubritate", 40);
    debt(2, "15", "Vapoare", 55);
    debt(3, "5", "Iluminat", 25);
    // Balances 1 and 2 share role 7 and balance 3 alone has 8, so the balance duplicate list holds
    // one entry, 7 with a count of 2.
    balance(1, "7", "Impozit pe cladiri");
    balance(2, "7", "Impozit pe cladiri");
    balance(3, "8", "Impozit pe cladiri");
    // The window is built only after the rows exist, and the fixture waits for it to become active
    // so that keyboard input in the tests reaches it.
    window_ = std::make_unique<InspectionWindow>(context_);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  void exec(const QString& statement, const QString& table) {
    sql::execute(*context_.database, statement.arg(sql::table(context_.paths.dataDir, table)));
  }
  // Every debt is filed under the same group; only the id, role, name and sum differ between rows.
  void debt(int id, const QString& role, const QString& denum, int suma) {
    insertRow(*context_.database, context_.paths.dataDir, tables::Datorii,
              {{"IDDAT", sql::number(id)}, {"ROL", sql::quote(role)}, {"GRUPA", sql::quote("Salubritate")},
               {"DENUM", sql::quote(denum)}, {"SUMA", sql::number(suma)}});
  }
  // Every balance carries a sum of 100, which is the last column of each shown balance row.
  void balance(int id, const QString& role, const QString& group) {
    insertRow(*context_.database, context_.paths.dataDir, tables::SoldCalc,
              {{"IDRES", sql::number(id)}, {"ROL", sql::quote(role)}, {"GRUPA", sql::quote(group)},
               {"SUMA", sql::number(100)}});
  }
  // The tests compare the result as each row's fields joined by '|', for example "2|60" for IDDAT,
  // SUMA.
  QStringList rows(const QString& fields, const QString& table) {
    return testing::statementRows(*context_.database,
                                  "SELECT " + fields + " FROM " + sql::table(context_.paths.dataDir, table));
  }
  // A missing log table reads as no actions, so a test can expect an empty log without querying a
  // table that is not there.
  QStringList logActions() {
    if (!context_.database->tableExists(sql::tablePath(context_.paths.dataDir, tables::Log).toStdString())) return {};
    return rows("ACTIUNE", tables::Log);
  }
  // The grid's cells, the columns of a row joined by '|'.
  static QStringList shown(const QAbstractItemModel* model) {
    QStringList out;
    // Rows outer and columns inner, so three rows of five columns give three strings of five cells
    // each.
    for (int row = 0; row < model->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
      out << cells.join('|');
    }
    return out;
  }
  QAbstractItemModel* table() const { return window_->tableGrid()->model(); }
  // Types over one cell as the keyboard does: the text, then Enter.
  void typeIntoCell(int row, int column, const QString& text) {
    QTableView* grid = window_->tableGrid();
    grid->setFocus();
    grid->setCurrentIndex(table()->index(row, column));
    // Only the first character goes to the grid, which opens the cell editor with it; the rest is
    // typed into the editor that now has focus.
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    // If the grid kept the focus, no editor opened and the remaining text would go to the grid;
    // the assertion ends this helper, not the calling test.
    ASSERT_NE(editor, grid) << "no editor opened";
    QTest::keyClicks(editor, text.mid(1));
    // Enter commits the editor, which is what writes the value to the table.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor hands its text over on a queued call
  }

  QTemporaryDir dir_;
  AppContext context_;
  ScriptedInteraction interaction_;
  std::unique_ptr<InspectionWindow> window_;
};

// The debt rows appear in IDDAT order, and typing 5 in the role field narrows the grid at once,
// before any Enter, to debts 1 and 3.
TEST_F(InspectionWindowTest, TheTableButtonsShowTheirTableAndTheRoleTypedNarrowsIt) {
  window_->button("Baza Datorii")->click();
  EXPECT_EQ(window_->explanation()->text(), "Baza de date cu datoriile ...");
  EXPECT_EQ(shown(table()), (QStringList{"1|5|Salubritate|Salubritate|40", "2|15|Salubritate|Vapoare|55",
                                         "3|5|Salubritate|Iluminat|25"}));
  QTest::keyClicks(window_->roleInput(), "5");
  EXPECT_EQ(shown(table()), (QStringList{"1|5|Salubritate|Salubritate|40", "3|5|Salubritate|Iluminat|25"}));
  QTest::keyClick(window_->roleInput(), Qt::Key_Return);  // on to the rows
  EXPECT_EQ(QApplication::focusWidget(), window_->tableGrid());
  testing::screenshot(*window_, "inspection_window_debts.png");

  // The role stays typed when the other table is shown.
  window_->button("Baza Solduri")->click();
  EXPECT_EQ(window_->explanation()->text(), "Baza de date cu soldurile ...");
  // Role 5 is still applied and no balance has role 5, so the grid is empty until the field is
  // cleared, after which all three balances and the SoldCalc columns appear.
  EXPECT_TRUE(shown(table()).isEmpty());
  window_->roleInput()->clear();
  EXPECT_EQ(table()->rowCount(), 3);
  EXPECT_EQ(table()->headerData(0, Qt::Horizontal).toString(), "IDRES");
}

// Row 1, column 4 is the SUMA of debt 2; typing 60 over 55 changes the table and writes one log
// line that names the table, the key, the column and the old and new values.
TEST_F(InspectionWindowTest, ACellTypedOverIsWrittenAndLoggedAndABadValueIsRefused) {
  window_->button("Baza Datorii")->click();
  typeIntoCell(1, 4, "60");
  EXPECT_EQ(rows("IDDAT, SUMA", tables::Datorii), (QStringList{"1|40", "2|60", "3|25"}));
  EXPECT_EQ(logActions(), QStringList{"Verificare baze: Datorii IDDAT=2, SUMA 55 -> 60"});

  // A value that is not a number is refused with one error message; the table and the grid keep 60
  // and no second log line is written.
  typeIntoCell(1, 4, "6x");
  ASSERT_EQ(interaction_.messages.size(), 1);
  EXPECT_EQ(interaction_.messages[0].text, "\"6x\" nu este un numar!");
  EXPECT_EQ(interaction_.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(rows("IDDAT, SUMA", tables::Datorii), (QStringList{"1|40", "2|60", "3|25"}));
  EXPECT_EQ(table()->index(1, 4).data().toString(), "60");
  EXPECT_EQ(logActions().size(), 1);
}

// Row 1 is balance 2; the first Delete is answered Nu and leaves all three rows, and the second is
// answered Da.
TEST_F(InspectionWindowTest, DeleteAsksAndDeletesTheSelectedRowOnlyOnDa) {
  window_->button("Baza Solduri")->click();
  QTableView* grid = window_->tableGrid();
  grid->setFocus();
  grid->setCurrentIndex(table()->index(1, 0));
  // The answer is queued before the key is pressed, so the scripted interaction already holds it
  // when the question comes.
  interaction_.queueAnswer(Answer::Nu);
  QTest::keyClick(grid, Qt::Key_Delete);
  ASSERT_EQ(interaction_.messages.size(), 1);
  EXPECT_EQ(interaction_.messages[0].text, "Stergem inregistrarea IDRES 2?");
  EXPECT_EQ(rows("IDRES", tables::SoldCalc), (QStringList{"1", "2", "3"}));

  interaction_.queueAnswer(Answer::Da);
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(rows("IDRES", tables::SoldCalc), (QStringList{"1", "3"}));
  EXPECT_EQ(shown(table()), (QStringList{"1|7|Impozit pe cladiri|100", "3|8|Impozit pe cladiri|100"}));
  // After row 1 of three is deleted, the current row stays at index 1, which is now balance 3.
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(logActions(), QStringList{"Verificare baze: sters din SoldCalc IDRES=2"});
}

// Debt 4 repeats both the role and the name of debt 2, while debts 1 and 3 share role 5 with
// different names and are not listed, so the debt list holds only 15 with its count of 2.
TEST_F(InspectionWindowTest, TheDuplicateButtonsListTheRolesWithTheirCount) {
  debt(4, "15", "Vapoare", 10);
  // The balances are in the upper grid, and the debt duplicate list is still computed from
  // Datorii.
  window_->button("Baza Solduri")->click();
  window_->button("Dubluri Datorii")->click();
  EXPECT_EQ(shown(window_->duplicatesGrid()->model()), QStringList{"15|2"});
  window_->button("Dubluri Solduri")->click();
  EXPECT_EQ(shown(window_->duplicatesGrid()->model()), QStringList{"7|2"});
  testing::screenshot(*window_, "inspection_window_duplicates.png");
}

}  // namespace
}  // namespace dajdor
