// TSomTitList and its two changes: the register in its bands, sorting by a
// title that keeps the summons selected, communicating and cancelling one.
#include "enforce/enforce_fixture.h"
#include "enforce/ui/summons_change_dialogs.h"
#include "enforce/ui/summons_register_window.h"
#include "session/app_context.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "support/screenshots.h"
#include "widgets/record_grid_widget.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>

namespace dajdor::testing {
namespace {

// SetUp moves the fixture's database into context_, so the window and the dialogs read through
// AppContext, and later SQL has to go through context_.database.
class SummonsRegisterWindowTest : public EnforceTest {
 protected:
  void SetUp() override {
    EnforceTest::SetUp();
    addTaxpayer(1, "7");
    addTaxpayer(2, "3", "JURIDICA");
    addSummons(1, 1, {2014, 4, 1}, 0, "NU", "");
    // Summons 2 is the only one communicated, by POSTA on 5 March, and also the only one
    // cancelled.
    addSummons(2, 2, {2014, 3, 1}, dayNumber({2014, 3, 5}), "DA", "Decedat");
    addSummons(3, 1, {2014, 5, 1}, 0, "NU", "");
    // Every path the context knows points to the scratch data directory.
    context_.paths.appDir = context_.paths.localDataDir = context_.paths.dataDir = dataDir();
    context_.interaction = &interaction_;
    context_.database = std::move(db_);
    context_.user.name = "ANA";
  }
  void addSummons(int id, int idgos, const QDate& day, int communicated, const QString& cancelled,
                  const QString& reason) {
    insert("Somatii.dbf", {{"IDSOM", sql::number(id)},
                           {"IDGOS", sql::number(idgos)},
                           {"NR", sql::number(id)},
                           {"DINDATA", sql::number(dayNumber(day))},
                           {"SUMA", sql::number(100 + id)},
                           {"DATACONF", sql::number(communicated)},
                           {"TIPCONF", sql::quote(communicated ? "POSTA" : "")},
                           {"ANULAT", sql::quote(cancelled)},
                           {"OBS", sql::quote(reason)}});
  }
  // The text of column c, read row by row from the grid's items.
  QStringList column(RecordGrid* grid, int c) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r) cells.append(grid->item(r, c)->text());
    return cells;
  }
  AppContext context_;
};

TEST_F(SummonsRegisterWindowTest, TheRegisterSortsByATitleAndStaysOnTheSummons) {
  enforce::SummonsRegisterWindow window(context_);
  window.reload();
  window.show();
  RecordGrid* grid = window.grid();
  // Default order: CONTRIBUABIL 3's summons 2 first, then summonses 1 and 3 of role 7.
  EXPECT_EQ(column(grid, 4), (QStringList{"2", "1", "3"}));
  EXPECT_EQ(column(grid, 9), (QStringList{"05.03.2014", " - ", " - "}));
  screenshot(window, "summons_register_window.png");

  grid->selectRecord(2);  // number 3
  // Sorting by amount, 101 to 103, orders the rows by id, and the selection stays on the same
  // summons.
  grid->horizontalHeader()->sectionClicked(8);  // "Suma"
  EXPECT_EQ(column(grid, 4), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(window.current()->summons.IDSOM, 3);
}

TEST_F(SummonsRegisterWindowTest, CommunicationAndCancellationStoreAndRefuseAtTheirInputs) {
  enforce::SummonsRegisterWindow window(context_);
  window.reload();
  // After reload the current row is the first one, summons 2.
  const auto row = window.current();
  ASSERT_TRUE(row);
  ASSERT_EQ(row->summons.IDSOM, 2);

  enforce::CommunicationDialog communication(context_, *row);
  communication.show();
  EXPECT_EQ(communication.date()->date(), QDate(2014, 3, 3));
  EXPECT_EQ(communication.way()->currentText(), "POSTA");
  screenshot(communication, "summons_communication_dialog.png");
  // The test expects 2 March to be refused, with the problem tied to the DataConf field and the
  // dialog left open, and 10 March to be accepted.
  communication.date()->setDate(QDate(2014, 3, 2));
  communication.findChild<QPushButton*>("Memoreaza")->click();
  ASSERT_EQ(interaction_.problems.size(), 1);
  EXPECT_EQ(interaction_.problems[0].text, "Data Confirmarii ese incorecta!");
  EXPECT_EQ(interaction_.problems[0].field, "DataConf");
  communication.date()->setDate(QDate(2014, 3, 10));
  // The way is set by text, so the value stored is whatever the combo box shows.
  communication.way()->setCurrentText("INTERNET");
  communication.findChild<QPushButton*>("Memoreaza")->click();
  EXPECT_EQ(communication.result(), QDialog::Accepted);

  enforce::CancellationDialog cancellation(context_, *row);
  cancellation.show();
  EXPECT_EQ(cancellation.reason()->currentText(), "Decedat");
  screenshot(cancellation, "summons_cancellation_dialog.png");
  // " x " is refused as a missing reason, and that problem is recorded after the date problem.
  cancellation.reason()->setCurrentText(" x ");
  cancellation.findChild<QPushButton*>("Memoreaza")->click();
  EXPECT_EQ(interaction_.problems.last().text, "Lipseste motivul!");
  cancellation.reason()->setCurrentText("Plecat din tara");
  cancellation.findChild<QPushButton*>("Memoreaza")->click();
  EXPECT_EQ(cancellation.result(), QDialog::Accepted);

  // After reload(2) the current row is summons 2 with the values both dialogs stored, read back
  // from the table.
  window.reload(2);
  EXPECT_EQ(window.current()->summons.DATACONF, QDate(2014, 3, 10));
  EXPECT_EQ(window.current()->summons.TIPCONF, "INTERNET");
  EXPECT_EQ(window.current()->summons.OBS, "Plecat din tara");
}

TEST_F(SummonsRegisterWindowTest, AnEmptyRegisterHasNothingToConfirmOrCancel) {
  // Empties Somatii.dbf through the context's database, since the fixture's db_ was moved.
  sql::execute(*context_.database, "DELETE FROM " + sql::table(dataDir(), "Somatii.dbf"));
  enforce::SummonsRegisterWindow window(context_);
  window.reload();
  // With no current row, neither action opens a dialog. Each one gives exactly one message, and
  // there are no others.
  window.confirmCurrent();
  window.cancelCurrent();
  ASSERT_EQ(interaction_.messages.size(), 2);
  EXPECT_EQ(interaction_.messages[0].text, "Alegeti mai intai o somatie!");
  EXPECT_EQ(interaction_.messages[1].text, "Nu aveti ce anula!");
}

}  // namespace
}  // namespace dajdor::testing
