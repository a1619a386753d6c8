// New identifiers: past the counter and past every value the tables hold, so
// a deleted, stale or unwritable settings file never gives one twice.
#include "store/identifier_counters.h"

#include "data_dir_fixture.h"
#include "store/counter_block.h"
#include "store/file_replacement.h"
#include "store/schema.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>

#include "store/qt_printers.h"

namespace dajdor::testing {
namespace {

const QDate kMonday(2014, 3, 3);

class IdentifierCountersTest : public DataDirTest {
 protected:
  // Each test begins on a freshly started data folder. Without a database there is nothing to
  // reserve against, hence the ASSERT.
  void SetUp() override {
    DataDirTest::SetUp();
    started_ = start(kMonday);
    ASSERT_TRUE(started_.database);
  }
  engine::Database& db() { return *started_.database; }
  // A new SettingsFile on every call, so each one reads the file as it then is on disk.
  SettingsFile settings() { return SettingsFile(dataFile(SettingsFile::kFileName)); }
  // Inserts a row that sets only this one field, the kind a snapshot or a detail table would hold.
  void store(const QString& table, const QString& field, qint64 value) {
    sql::execute(db(), "INSERT INTO " + sql::table(dataDir(), table) + " (" + field + ") VALUES (" +
                           sql::number(value) + ")");
  }

  StartupResult started_;
};

// Each holder of each counter must name a table in the schema catalogue, and a field of it typed
// Decimal.
TEST(IdentifierCounterMap, EveryHolderIsANumericFieldOfACatalogueTable) {
  for (const IdentifierCounter& c : identifierCounters()) {
    for (const IdentifierField& h : c.holders) {
      const schema::Table* table = schema::findTable(h.table);
      ASSERT_NE(table, nullptr) << h.table.toStdString();
      const auto field = std::find_if(table->fields.begin(), table->fields.end(),
                                      [&](const schema::Field& f) { return f.name == h.field; });
      ASSERT_NE(field, table->fields.end()) << c.key.toStdString() << " " << h.field.toStdString();
      EXPECT_EQ(field->type, schema::FieldType::Decimal) << h.field.toStdString();
    }
  }
}

TEST_F(IdentifierCountersTest, AReservationStartsPastEveryValueItsTablesHold) {
  struct Case {
    const char* key;
    const char* table;
    const char* field;
    qint64 stored;
    const char* counter;  // nullptr: Dajdor.set deleted
    qint64 first;
  };
  const Case cases[] = {
      {"IDDAT", "Datorii.dbf", "IDDAT", 588, nullptr, 589},
      {"IDDAT", "UndelDat.dbf", "IDDAT", 600, "2", 601},  // the snapshot of a deleted debt
      {"IDRES", "UndelSold.dbf", "IDRES", 40, nullptr, 41},
      {"IDRES", "SoldCalc.dbf", "IDRES", 5, "900", 900},  // a counter further on stays
      {"IDANUL", "UndelSold.dbf", "IDANUL", 4279, "1", 4280},
      {"IDANUL", "Chitante.dbf", "IDANUL", 4300, nullptr, 4301},
      {"IDCHIT", "ChitAnul.dbf", "IDCHIT", 77, nullptr, 78},
      {"IDDEB", "UndelDebit.dbf", "IDDEB", 12, nullptr, 13},
      {"IDGOS", "Debit.dbf", "IDGOS", 40, nullptr, 41},  // a deleted taxpayer's debit
      {"IDSOM", "SomDet.dbf", "IDSOM", 9, nullptr, 10},
      {"DEFZONE", "DefZone.dbf", "ID", 3, nullptr, 4},
  };
  // Rows stay in the tables from one case to the next. The first value is the larger of the
  // highest stored value + 1 and the counter. For example, IDRES with 40 in UndelSold, 5 in
  // SoldCalc and a counter of 900 gives 900. IDANUL with 4300 in Chitante and no settings file
  // gives 4301.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.table);
    store(c.table, c.field, c.stored);
    if (c.counter) {
      settings().WriteCounter("SERVER", c.key, c.counter);
    } else {
      ASSERT_TRUE(QFile::remove(dataFile(SettingsFile::kFileName)));
    }
    SettingsFile file = settings();
    // Three values are reserved: the call returns the first, and the counter is left three past
    // it, e.g. 589 gives 592.
    EXPECT_EQ(IdentifierCounters(db(), dataDir(), file).reserve(c.key, 3), c.first);
    EXPECT_EQ(file.ReadCounter("SERVER", c.key), QString::number(c.first + 3));
  }
}

// Blocks of a long run see the rows the run itself wrote before them.
TEST_F(IdentifierCountersTest, BlocksFollowTheRowsWrittenMeanwhile) {
  SettingsFile file = settings();
  IdentifierCounters counters(db(), dataDir(), file);
  CounterBlock ids(counters, "IDDAT");
  // The inserts and the reservations share one open transaction, so the later block must see rows
  // the run has not yet committed.
  engine::Transaction transaction(db());
  EXPECT_EQ(ids.take(2), 1);
  store("Datorii.dbf", "IDDAT", 1);
  store("Datorii.dbf", "IDDAT", 50);  // written by another path inside the run
  // The second take still yields 2. The third skips past the 50 written meanwhile and gives 51.
  EXPECT_EQ(ids.take(2), 2);
  EXPECT_EQ(ids.take(2), 51);
  transaction.commit();
}

TEST_F(IdentifierCountersTest, AReservationThatCannotBeWrittenHandsOutNothing) {
  store("Datorii.dbf", "IDDAT", 7);
  SettingsFile file = settings();
  IdentifierCounters counters(db(), dataDir(), file);
  // A counter that is not a number makes the reservation throw with the key and the file path, and
  // leaves the text untouched.
  file.WriteCounter("SERVER", "IDDAT", "abc");
  try {
    counters.reserve("IDDAT");
    ADD_FAILURE() << "reserved";
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().contains("IDDAT") && e.message().contains(file.path())) << e.what();
  }
  EXPECT_EQ(file.ReadSetting("SERVER", "IDDAT"), "abc");
  file.WriteCounter("SERVER", "IDDAT", "3");
  // Injects ENOSPC at the write step of the next file replacement. The message must be the
  // full-disk one, and the counter keeps 3.
  failNextReplacement(ReplaceStep::Write, ENOSPC);
  try {
    counters.reserve("IDDAT");
    ADD_FAILURE() << "reserved";
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().startsWith("Discul este plin")) << e.what();
  }
  EXPECT_EQ(file.ReadSetting("SERVER", "IDDAT"), "3");
  // Once the counter is readable again, the result still starts past the stored 7, not at the
  // counter's 3.
  EXPECT_EQ(counters.reserve("IDDAT"), 8);
}

}  // namespace
}  // namespace dajdor::testing
