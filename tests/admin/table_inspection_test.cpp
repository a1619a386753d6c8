/*
 * Tests the admin inspection of store tables. The free functions list roles holding a row twice,
 * and TableInspection filters by role, edits and deletes rows and writes a Log.dbf line for each
 * change. The fixture fixes the clock, seeds Datorii and SoldCalc rows through insertRow and reads
 * the Log table back. Each test opens a table, drives changes through setText and remove, then
 * compares the table's rows or raw file bytes with what is expected. A Log.dbf of the wrong layout
 * makes the log step fail, so the all-or-nothing rule of a change can be seen.
 */
#include "admin/table_inspection.h"

#include "admin/admin_fixture.h"
#include "support/file_bytes.h"
#include "support/insert_row.h"
#include "support/statement_rows.h"

#include "store/engine/result_set.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"
#include "store/table_names.h"

#include <QFile>

namespace dajdor::admin {
namespace {

using testing::insertRow;

class TableInspectionTest : public testing::AdminTest {
 protected:
  void SetUp() override {
    AdminTest::SetUp();
    clock_.setFixed(QDateTime(QDate(2014, 5, 20), QTime(11, 15, 30)));
  }

  // Adds a Datorii row whose IDGOS equals its IDDAT, in a fixed group, dated 10.01.2014, with a
  // CANT of 1.5 that the field-limit test later overwrites.
  void debt(int id, const QString& role, const QString& denum, int suma) {
    insertRow(*db_, dataDir(), tables::Datorii,
              {{"IDDAT", sql::number(id)}, {"IDGOS", sql::number(id)}, {"ROL", sql::quote(role)},
               {"GRUPA", sql::quote("Impozit pe cladiri")}, {"DENUM", sql::quote(denum)},
               {"DINDATA", sql::date(QDate(2014, 1, 10))}, {"SUMA", sql::number(suma)}, {"CANT", "1.5"}});
  }
  void balance(int id, const QString& role, const QString& group) {
    insertRow(*db_, dataDir(), tables::SoldCalc,
              {{"IDRES", sql::number(id)}, {"ROL", sql::quote(role)}, {"GRUPA", sql::quote(group)},
               {"SUMA", sql::number(100)}});
  }
  // Turns the first two columns of each result row into "a=b", role then count, so a whole list
  // compares in one expectation.
  QStringList duplicates(std::unique_ptr<engine::ResultSet> rows) {
    QStringList out;
    for (std::size_t row = 0; row < rows->rowCount(); ++row)
      out << QString::fromStdString(rows->value(row, 0).toString() + "=" + rows->value(row, 1).toString());
    return out;
  }
  QStringList logRows() {
    // Log.dbf may not exist before the first logged change, so a missing file reads as no rows.
    if (!QFile::exists(dataFile(tables::Log))) return {};
    return rows("SELECT UTILIZATOR, ROL, ACTIUNE FROM " + sql::table(dataDir(), tables::Log));
  }
  int column(const TableInspection& inspection, const QString& field) {
    // indexOf gives -1 for a field the table lacks.
    return int(inspection.fieldNames().indexOf(field));
  }
  // Log.dbf of another layout: the log line of a change cannot be written.
  void breakTheLog() {
    exec("CREATE TABLE %1 (ALTCEVA CHAR(5))", tables::Log);
  }

  Clock clock_;
};

TEST_F(TableInspectionTest, DuplicateListsNameTheRolesHoldingARowTwice) {
  balance(1, "7", "Impozit pe cladiri");
  balance(2, "7", "Impozit pe cladiri");
  balance(3, "8", "Impozit pe cladiri");
  balance(4, "8", "Impozit pe teren intravilan");  // another group does not count
  balance(5, "12", "Impozit pe cladiri");
  balance(6, "12", "Impozit pe cladiri");
  balance(7, "12", "Impozit pe cladiri");
  // Rows count as duplicates per role within one group. Role 8 has one row in each of two groups
  // and is left out. The expected list also fixes the order, 12 before 7.
  EXPECT_EQ(duplicates(duplicateBalances(*db_, dataDir())), (QStringList{"12=3", "7=2"}));

  debt(1, "3", "Vapoare", 10);
  debt(2, "3", "Vapoare", 10);
  debt(3, "4", "Vapoare", 10);
  debt(4, "4", "Salubritate", 10);
  // For debts the key also takes DENUM, so role 4's Vapoare and Salubritate rows are not a pair.
  EXPECT_EQ(duplicates(duplicateDebts(*db_, dataDir())), QStringList{"3=2"});
}

TEST_F(TableInspectionTest, TheRoleFilterNarrowsTheRowsAndAnEmptyTextShowsThemAll) {
  debt(1, "5", "Salubritate", 10);
  debt(2, "15", "Salubritate", 20);
  debt(3, "5", "Iluminat", 30);
  TableInspection inspection(*db_, dataDir(), "ADMIN", clock_);
  inspection.open(InspectedTable::Datorii);
  EXPECT_EQ(inspection.rowCount(), 3);
  // The filter matches the whole role, so "5" does not keep role 15, and row 1 of the two left is
  // the Iluminat debt.
  inspection.filterByRole("5");
  ASSERT_EQ(inspection.rowCount(), 2);
  EXPECT_EQ(inspection.text(1, column(inspection, "DENUM")), "Iluminat");
  // Dates are shown as dd.MM.yyyy.
  EXPECT_EQ(inspection.text(1, column(inspection, "DINDATA")), "10.01.2014");
  inspection.filterByRole("5\" OR ROL<>\"");  // a quote is part of the role, not of the filter
  EXPECT_EQ(inspection.rowCount(), 0);
  inspection.filterByRole("");
  EXPECT_EQ(inspection.rowCount(), 3);
}

TEST_F(TableInspectionTest, AnEditAndADeletionAreWrittenWithTheirLogLines) {
  debt(41, "9", "Salubritate", 120);
  debt(42, "10", "Iluminat", 80);
  TableInspection inspection(*db_, dataDir(), "ADMIN", clock_);
  inspection.open(InspectedTable::Datorii);
  inspection.filterByRole("9");
  // The typed text is trimmed, so " 95 " writes 95 and logs it once.
  inspection.setText(0, column(inspection, "SUMA"), " 95 ");
  inspection.setText(0, column(inspection, "SUMA"), "95");  // unchanged: nothing written, nothing logged
  inspection.setText(0, column(inspection, "DENUM"), "Salubritate 2014");
  EXPECT_EQ(rows("SELECT IDDAT, DENUM, SUMA FROM " + sql::table(dataDir(), tables::Datorii)),
            (QStringList{"41|Salubritate 2014|95", "42|Iluminat|80"}));

  // With the filter cleared, row 1 is IDDAT 42, so the deletion is logged under its role 10.
  inspection.filterByRole("");
  inspection.remove(1);
  EXPECT_EQ(inspection.rowCount(), 1);
  EXPECT_EQ(rows("SELECT IDDAT FROM " + sql::table(dataDir(), tables::Datorii)), QStringList{"41"});
  // Each log line names the user given to the constructor and the role of the changed row. An edit
  // also lists the field with its old and new value.
  EXPECT_EQ(logRows(), (QStringList{"ADMIN|9|Verificare baze: Datorii IDDAT=41, SUMA 120 -> 95",
                                    "ADMIN|9|Verificare baze: Datorii IDDAT=41, DENUM Salubritate -> Salubritate 2014",
                                    "ADMIN|10|Verificare baze: sters din Datorii IDDAT=42"}));
}

TEST_F(TableInspectionTest, AChangeWhoseLogLineCannotBeWrittenLeavesTheTableAsItWas) {
  balance(5, "3", "Impozit pe cladiri");
  balance(6, "4", "Impozit pe cladiri");
  // From here every change fails when its log line is written.
  breakTheLog();
  const QByteArray before = testing::readBytes(dataFile(tables::SoldCalc));
  TableInspection inspection(*db_, dataDir(), "ADMIN", clock_);
  inspection.open(InspectedTable::SoldCalc);
  EXPECT_THROW(inspection.setText(0, column(inspection, "SUMA"), "7"), StoreError);
  EXPECT_THROW(inspection.remove(1), StoreError);
  // Neither the failed edit nor the failed deletion may leave any byte of SoldCalc.dbf changed.
  EXPECT_EQ(testing::readBytes(dataFile(tables::SoldCalc)), before);
  // The view shows the table as it is, and works on.
  EXPECT_EQ(inspection.rowCount(), 2);
  EXPECT_EQ(inspection.text(0, column(inspection, "SUMA")), "100");
}

TEST_F(TableInspectionTest, ValuesTheFieldCannotHoldAreRefusedInRomanianWithNothingWritten) {
  struct Case {
    QString field;
    QString typed;
    QString message;
  };
  // SUMA holds at most 6 characters and no decimals, CANT at most 4 decimals and ROL at most 9
  // characters. Dates must be real dd.mm.yyyy days, and text may hold only characters the table
  // can store.
  const QList<Case> cases = {
      {"SUMA", "abc", "\"abc\" nu este un numar!"},
      {"SUMA", "", "Campul SUMA cere un numar!"},
      {"SUMA", "12.5", "Campul SUMA nu are zecimale!"},
      {"SUMA", "1234567", "Numarul 1234567 nu incape in campul SUMA (cel mult 6 caractere)!"},
      {"CANT", "1,23456", "Campul CANT are cel mult 4 zecimale!"},
      {"DINDATA", "31.02.2014", "\"31.02.2014\" nu este o data calendaristica (zz.ll.aaaa)!"},
      {"DINDATA", "ieri", "\"ieri\" nu este o data calendaristica (zz.ll.aaaa)!"},
      {"ROL", "1234567890", "Textul are 10 caractere; se pot memora cel mult 9!"},
      {"DENUM", QString::fromUtf8("Taxă 漢"), "Caracterul \"漢\" nu poate fi memorat! Folositi numai litere romanesti."},
  };
  debt(1, "9", "Salubritate", 120);
  const QByteArray before = testing::readBytes(dataFile(tables::Datorii));
  TableInspection inspection(*db_, dataDir(), "ADMIN", clock_);
  inspection.open(InspectedTable::Datorii);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field.toStdString() + " <- " + c.typed.toStdString());
    try {
      inspection.setText(0, column(inspection, c.field), c.typed);
      ADD_FAILURE() << "accepted";
    } catch (const StoreError& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
  // A refused value writes nothing to Datorii and adds no log line.
  EXPECT_EQ(testing::readBytes(dataFile(tables::Datorii)), before);
  EXPECT_TRUE(logRows().isEmpty());
  // What the fields can hold goes in: a comma as the point, a blank date.
  inspection.setText(0, column(inspection, "CANT"), "2,25");
  inspection.setText(0, column(inspection, "DINDATA"), "");
  // CANT reads back as 2.25, and DINDATA as an empty value.
  EXPECT_EQ(rows("SELECT CANT, DINDATA FROM " + sql::table(dataDir(), tables::Datorii)), QStringList{"2.25|"});
}

}  // namespace
}  // namespace dajdor::admin
