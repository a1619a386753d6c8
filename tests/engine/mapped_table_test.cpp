// Tables read through their file mapping: a first statement keeps the file out
// of the heap, and a file that another handle shortens, rewrites, grows or cuts
// back between two statements is read again, never past its end.
#include "crash_support.h"
#include "sql_fixture.h"
#include "store/engine/storage/journal_io.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using engine::Database;
namespace fs = std::filesystem;

const std::string kReceipts = R"("Chitante.dbf")";

// Receipt lines IDCHIT first .. first + count - 1, of taxpayers 1..100, TOTAL = IDCHIT.
void insertReceipts(Database& db, int first, int count) {
  for (int id = first; id < first + count; ++id)
    db.execute("INSERT INTO " + kReceipts + " VALUES (" + std::to_string(id) + ", " + std::to_string(id % 100 + 1) +
               ", \"Plătitor " + std::to_string(id) + "\", " + std::to_string(id) + ", \"15.03.2014\")");
}

void addReceipts(Database& db, int first, int count) {
  db.begin();
  insertReceipts(db, first, count);
  db.commit();
}

std::int64_t scalar(Database& db, const std::string& select) { return db.query(select)->value(0, 0).toInt(); }
std::int64_t count(Database& db) { return scalar(db, "SELECT COUNT(*) FROM " + kReceipts); }
std::int64_t total(Database& db) { return scalar(db, "SELECT SUM(TOTAL) FROM " + kReceipts); }
std::int64_t sumTo(std::int64_t n) { return n * (n + 1) / 2; }

// Whether this process maps `file` (/proc/self/maps names each mapped file).
bool mapped(const fs::path& file) {
  std::ifstream maps("/proc/self/maps");
  const std::string name = fs::canonical(file).string();
  for (std::string line; std::getline(maps, line);)
    if (line.ends_with(" " + name)) return true;
  return false;
}

// Anonymous resident memory of this process (heap and private copies), bytes.
std::int64_t anonymousResident() {
  std::ifstream status("/proc/self/status");
  std::string key;
  std::int64_t kb = 0;
  while (status >> key) {
    if (key == "RssAnon:") {
      status >> kb;
      return kb * 1024;
    }
    status.ignore(1 << 10, '\n');
  }
  return -1;
}

class MappedTableTest : public testing::Test {
 protected:
  void SetUp() override {
    Database db(dir.path().string());
    db.execute("CREATE TABLE " + kReceipts +
               " (IDCHIT DECIMAL(10,0), IDGOS DECIMAL(10,0), NUMEP CHAR(60), TOTAL DECIMAL(12,2), DATAI DATE)");
    addReceipts(db, 1, rows);
  }
  std::string path() const { return dir.path().string(); }
  std::int64_t fileSize() const { return static_cast<std::int64_t>(fs::file_size(dir.path() / "Chitante.dbf")); }

  sqltest::ScratchDir dir;
  int rows = 20000;  // about 2.2 MB: hundreds of pages of records
};

// Read in place, the file stays out of the heap; read where a mapping is not
// safe (no directory lock, or a cursor reading between statements), it is copied.
TEST_F(MappedTableTest, AColdTableIsReadInPlaceWhereTheLockCoversEveryRead) {
  struct Case {
    const char* name;
    Database::Mode mode;
    bool cursor;
    bool inPlace;
  };
  for (const Case& c : {Case{"statements", Database::Mode::Durable, false, true},
                        Case{"scratch directory", Database::Mode::Scratch, false, false},
                        Case{"cursor", Database::Mode::Durable, true, false}}) {
    SCOPED_TRACE(c.name);
    const std::int64_t before = anonymousResident();
    Database db(path(), c.mode);
    std::unique_ptr<engine::Cursor> cursor;
    if (c.cursor) cursor = db.openTable("Chitante.dbf");
    EXPECT_EQ(count(db), rows);
    auto lines = db.query("SELECT IDCHIT, NUMEP, TOTAL FROM " + kReceipts + " WHERE IDGOS=8 ORDER BY IDCHIT");
    ASSERT_EQ(lines->rowCount(), static_cast<std::size_t>(rows / 100));
    EXPECT_EQ(lines->value(0, 0).toInt(), 7);
    EXPECT_EQ(lines->value(199, 1).toString(), "Plătitor 19907");
    EXPECT_EQ(lines->value(199, 2).toInt(), 19907);
    EXPECT_EQ(mapped(dir.path() / "Chitante.dbf"), c.inPlace);
    if (c.inPlace) {
      EXPECT_LT(anonymousResident() - before, fileSize() / 3);
    }
  }
}

// Another handle (another program, as far as the locks go) changes the file
// between two statements of the first; each change is read whole and right.
TEST_F(MappedTableTest, AFileShortenedRewrittenOrGrownByAnotherHandleIsReadAgain) {
  Database reader(path());
  ASSERT_EQ(total(reader), sumTo(rows));
  Database writer(path());
  struct Step {
    const char* name;
    std::function<void()> change;
    std::int64_t rows, total;
    std::size_t columns;
  };
  const Step steps[] = {
      {"grown by appends", [&] { addReceipts(writer, rows + 1, 500); }, rows + 500, sumTo(rows + 500), 5},
      {"every row rewritten", [&] { writer.execute("UPDATE " + kReceipts + " SET TOTAL=TOTAL+1"); }, rows + 500,
       sumTo(rows + 500) + rows + 500, 5},
      {"shortened by dropping a field", [&] { writer.execute("ALTER TABLE " + kReceipts + " DROP NUMEP"); }, rows + 500,
       sumTo(rows + 500) + rows + 500, 4},
      {"rows deleted", [&] { writer.execute("DELETE FROM " + kReceipts + " WHERE IDCHIT>100"); }, 100, sumTo(100) + 100, 4},
      {"replaced by a short table", [&] {
         writer.execute("DROP TABLE " + kReceipts);
         writer.execute("CREATE TABLE " + kReceipts + " (IDCHIT DECIMAL(10,0), TOTAL DECIMAL(12,2))");
         writer.execute("INSERT INTO " + kReceipts + " VALUES (1, 5)");
       }, 1, 5, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(count(reader), step.rows);
    EXPECT_EQ(total(reader), step.total);
    auto all = reader.query("SELECT * FROM " + kReceipts);
    EXPECT_EQ(all->columnCount(), step.columns);
    ASSERT_EQ(all->rowCount(), static_cast<std::size_t>(step.rows));
    EXPECT_EQ(all->value(all->rowCount() - 1, 0).toInt(), step.rows);
  }
}

// Rows appended by another program that dies part-way are cut off again by the
// next statement's recovery, whatever the point of death: the reader, whose
// mapping covers the file as it was, sees the rows before or every row.
TEST_F(MappedTableTest, AnAppendCutBackByARecoveryIsReadAsTheRowsBefore) {
  Database reader(path());
  ASSERT_EQ(count(reader), rows);
  const int added = 3000;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    ASSERT_LT(step, 40) << "the append never finished";
    const bool killed = storagetest::killedInChild([&] {
      Database writer(path());
      engine::io::killAtStep(step);
      addReceipts(writer, rows + 1, added);
    });
    const std::int64_t seen = count(reader);
    if (!killed) {
      EXPECT_EQ(seen, rows + added);
      EXPECT_EQ(total(reader), sumTo(rows + added));
      break;
    }
    if (seen == rows + added) break;  // died after the append was complete
    EXPECT_EQ(seen, rows);
    EXPECT_EQ(total(reader), sumTo(rows));
  }
}

// A cursor reads between statements, outside the directory lock: its rows stay
// readable while another handle shortens the file, and a refresh reads it again.
TEST_F(MappedTableTest, ACursorKeepsItsRowsWhileAnotherHandleShortensTheFile) {
  Database db(path());
  auto cursor = db.openTable("Chitante.dbf");
  ASSERT_EQ(cursor->rowCount(), static_cast<std::size_t>(rows));
  Database writer(path());
  writer.execute("ALTER TABLE " + kReceipts + " DROP NUMEP");
  writer.execute("DELETE FROM " + kReceipts + " WHERE IDCHIT>10");
  for (int row = 0; row < rows; row += 997)
    EXPECT_EQ(cursor->value(static_cast<std::size_t>(row), 2).toString(), "Plătitor " + std::to_string(row + 1));
  cursor->refresh();
  EXPECT_EQ(cursor->columnCount(), 4u);
  EXPECT_EQ(cursor->rowCount(), 10u);
  EXPECT_EQ(cursor->value(9, static_cast<std::size_t>(cursor->columnIndex("TOTAL"))).toInt(), 10);
}

// Changes made through a mapped table reach the file (a new handle reads them)
// and leave the records around them as they were; a rollback drops them.
TEST_F(MappedTableTest, ChangesThroughAMappedTableReachTheFileAndARollbackDropsThem) {
  Database db(path());
  ASSERT_EQ(count(db), rows);
  db.execute("UPDATE " + kReceipts + " SET TOTAL=0 WHERE IDCHIT=10000");
  db.execute("DELETE FROM " + kReceipts + " WHERE IDCHIT=10001");
  addReceipts(db, rows + 1, 2);
  db.begin();
  db.execute("UPDATE " + kReceipts + " SET NUMEP=\"Anulat\"");
  insertReceipts(db, rows + 3, 100);
  db.rollback();
  const std::int64_t expected = sumTo(rows + 2) - 10000 - 10001;
  Database fresh(path());
  for (Database* handle : {&db, &fresh}) {
    EXPECT_EQ(count(*handle), rows + 1);
    EXPECT_EQ(total(*handle), expected);
    EXPECT_EQ(scalar(*handle, "SELECT COUNT(*) FROM " + kReceipts + " WHERE NUMEP=\"Anulat\""), 0);
    EXPECT_EQ(handle->query("SELECT NUMEP FROM " + kReceipts + " WHERE IDCHIT=" + std::to_string(rows + 2))->value(0, 0).toString(),
              "Plătitor " + std::to_string(rows + 2));
  }
}

}  // namespace
