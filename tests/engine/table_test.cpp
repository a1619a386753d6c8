// The table cache: persistence, hash lookups, restructuring and maintenance.
#include "dbf_test_support.h"
#include "sql_fixture.h"
#include "store/engine/storage/table.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::Catalog;
using engine::Database;
using engine::FieldDesc;
using engine::Value;
using Records = std::vector<std::uint32_t>;
using testing::ElementsAre;
using testing::HasSubstr;

// Each test gets its own fixture object, so its own scratch directory, and a helper that runs a
// block of work as one statement of a Catalog.
class TableTest : public testing::Test {
 protected:
  // Holds every table file a test creates; all Catalogs and Databases in a test are opened on this
  // directory.
  sqltest::ScratchDir dir;
  // The directory as a string, which the tests also use to build absolute spellings of table paths
  // and the resolved path they expect.
  std::string path() const { return dir.path().string(); }

  // Wraps `work` in beginStatement(true) and endStatement, the way every writing test here does;
  // reads of another copy's changes open their statements with false instead.
  template <class Work>
  static void statement(Catalog& c, Work&& work) {
    c.beginStatement(true);
    try {
      work();
    } catch (...) {
      // Any exception aborts the statement before it is rethrown, so the Catalog is never left
      // inside a half-done statement and the test still sees the failure.
      c.abortStatement();
      throw;
    }
    c.endStatement();
  }

  // Datorii-like table: IDDAT, IDGOS, GRUPA, SUMA.
  void createDebts(Catalog& c, int rows) {
    // Row i gets IDDAT i+1, IDGOS i % 3, GRUPA "Iluminat" for even i and "Salubritate" for odd i,
    // and SUMA 10*i; for example, i = 4 gives 5, 1, "Iluminat", 40.
    statement(c, [&] {
      c.create("Datorii.dbf", {{"IDDAT", 'N', 10, 0}, {"IDGOS", 'N', 10, 0}, {"GRUPA", 'C', 20, 0}, {"SUMA", 'N', 6, 0}});
      auto t = c.open("Datorii.dbf");
      for (int i = 0; i < rows; ++i)
        t->appendRecord({Value::integer(i + 1), Value::integer(i % 3), Value::text(i % 2 ? "Salubritate" : "Iluminat"),
                         Value::integer(10 * i)});
    });
  }
};

TEST_F(TableTest, PathsAndFieldsAreFoundWithoutRegardToCase) {
  std::filesystem::create_directories(dir.path() / "Sub");
  Catalog c(path());
  statement(c, [&] { c.create("Sub/Gospodar.dbf", {{"NrDos", 'C', 5, 0}}); });
  // Backslashes, a different case, an absolute path and a missing extension must all name the same
  // file.
  for (const std::string& text : std::vector<std::string>{"SUB\\GOSPODAR.DBF", "sub/gospodar.dbf", path() + "\\Sub\\Gospodar.DBF", "Sub/GOSPODAR"}) {
    EXPECT_TRUE(c.exists(text)) << text;
    // The resolved path carries the case and separators the file was created with, not those of
    // the spelling asked for.
    EXPECT_EQ(c.resolve(text), path() + "/Sub/Gospodar.dbf") << text;
  }
  auto t = c.open("sub\\gospodar.dbf");
  EXPECT_EQ(t->fieldIndex("NRDOS"), 0);
  EXPECT_EQ(t->fieldIndex("nrdos"), 0);
  // A field name is matched whole, so a prefix is not found and yields -1.
  EXPECT_EQ(t->fieldIndex("NRDO"), -1);
  EXPECT_FALSE(c.exists("Lipsa.dbf"));
  EXPECT_THROW(c.open("Lipsa.dbf"), engine::Error);
  // Every spelling of one file is one cached table, so changes never fork.
  EXPECT_EQ(c.open("./Sub/../sub/GOSPODAR.dbf"), t);
  // Doubled separators are folded away as well, and open hands back the same cached object.
  EXPECT_EQ(c.open(path() + "//Sub//gospodar.dbf"), t);
}

TEST_F(TableTest, WritesPersistAndOnlyTheStatementsThatEndedCount) {
  {
    Catalog c(path());
    createDebts(c, 5);
    statement(c, [&] {
      auto t = c.open("Datorii.dbf");
      t->set(1, 3, Value::integer(77));
      t->markDeleted(2);
    });
    // A statement that fails half-way leaves nothing behind.
    c.beginStatement(true);
    // This handle is the one the committed statement wrote through, so the abort must also undo
    // what is cached in memory.
    auto t = c.open("Datorii.dbf");
    t->set(0, 3, Value::integer(5));
    t->appendRecord({Value::integer(99)});
    c.abortStatement();
    EXPECT_EQ(t->recordCount(), 5u);
    // SUMA of row 0 is 10*0 = 0, and the aborted write of 5 must not show.
    EXPECT_EQ(t->get(0, 3).toString(), "0");
  }
  // A second Catalog reads the file from disk, so these checks see only what was written there.
  Catalog c(path());
  auto t = c.open("DATORII.DBF");
  ASSERT_EQ(t->recordCount(), 5u);
  EXPECT_EQ(t->get(1, 3).toString(), "77");
  EXPECT_TRUE(t->isDeleted(2));
  EXPECT_FALSE(t->isDeleted(3));
  // The aborted value 5 never reached the file.
  EXPECT_EQ(t->get(0, 3).toString(), "0");
}

TEST_F(TableTest, LookupFollowsEveryKindOfWrite) {
  Catalog c(path());
  createDebts(c, 9);
  auto t = c.open("Datorii.dbf");
  // With 9 rows, IDGOS is 1 where i % 3 == 1, that is records 1, 4 and 7, returned in ascending
  // record order.
  EXPECT_THAT(t->lookup(1, Value::integer(1)), ElementsAre(1u, 4u, 7u));
  // A key is compared by value, so the text "1" and the decimal 1.0 find the same records as the
  // integer 1.
  EXPECT_THAT(t->lookup(1, Value::text("1")), ElementsAre(1u, 4u, 7u));
  EXPECT_THAT(t->lookup(1, Value::decimal(10, 1)), ElementsAre(1u, 4u, 7u));  // 1.0
  // Trailing blanks in the key do not matter; odd i gives Salubritate, records 1, 3, 5 and 7.
  EXPECT_THAT(t->lookup(2, Value::text("Salubritate  ")), ElementsAre(1u, 3u, 5u, 7u));
  // A null key matches no record.
  EXPECT_TRUE(t->lookup(1, Value()).empty());
  statement(c, [&] {
    t->set(0, 1, Value::integer(1));  // moves into the key, ahead of the others
    t->set(4, 1, Value::integer(2));  // moves out
    t->markDeleted(7);
    t->appendRecord({Value::integer(10), Value::integer(1)});
  });
  // Record 0 joins key 1, record 4 leaves it, record 7 is deleted and the appended record 9 joins
  // it, giving 0, 1 and 9.
  EXPECT_THAT(t->lookup(1, Value::integer(1)), ElementsAre(0u, 1u, 9u));
  // Key 2 held 2, 5 and 8; record 4 moved in, giving 2, 4, 5 and 8.
  EXPECT_THAT(t->lookup(1, Value::integer(2)), ElementsAre(2u, 4u, 5u, 8u));
  // A failed statement inside a transaction is undone, indexes included.
  c.begin();
  c.beginStatement(true);
  t->set(1, 1, Value::integer(2));
  c.abortStatement();
  // Record 1 is still under key 1 because the aborted set was undone in the index too.
  EXPECT_THAT(t->lookup(1, Value::integer(1)), ElementsAre(0u, 1u, 9u));
  // Ends the transaction that was opened only to hold the aborted statement.
  c.rollback();
}

// The largest value, found once and then kept by writes (counters rely on it
// being exact after any change, here or by another copy).
TEST_F(TableTest, LargestValueFollowsEveryKindOfWrite) {
  Catalog c(path());
  createDebts(c, 5);  // IDDAT 1..5
  auto t = c.open("Datorii.dbf");
  // IDDAT runs 1..5, so the largest value is 5.
  EXPECT_EQ(t->largest(0).toInt(), 5);
  statement(c, [&] {
    t->appendRecord({Value::integer(9)});  // record 5
    // Row 1 goes from 2 to 7, but the appended 9 is still larger.
    t->set(1, 0, Value::integer(7));
  });
  EXPECT_EQ(t->largest(0).toInt(), 9);
  statement(c, [&] { t->set(5, 0, Value::integer(3)); });  // the largest lowered
  EXPECT_EQ(t->largest(0).toInt(), 7);
  // The live values left are 1, 3, 4, 5 and 3, so the largest is 5.
  statement(c, [&] { t->markDeleted(1); });  // the row holding it deleted
  EXPECT_EQ(t->largest(0).toInt(), 5);
  // Once row 4 is blank, row 3's value of 4 is the largest.
  statement(c, [&] { t->set(4, 0, Value()); });  // blanked
  EXPECT_EQ(t->largest(0).toInt(), 4);

  c.begin();
  c.beginStatement(true);
  t->appendRecord({Value::integer(50)});
  EXPECT_EQ(t->largest(0).toInt(), 50);
  c.abortStatement();  // undone, the largest value with it
  EXPECT_EQ(t->largest(0).toInt(), 4);
  c.rollback();

  // A second Catalog on the same directory stands for another copy of the program writing the same
  // file.
  Catalog theirs(path());
  statement(theirs, [&] { theirs.open("Datorii.dbf")->appendRecord({Value::integer(20)}); });
  // A reading statement makes c notice the file changed, so the largest value takes in the other
  // copy's appended 20.
  c.beginStatement(false);
  EXPECT_EQ(c.open("Datorii.dbf")->largest(0).toInt(), 20);  // rows another copy added
  c.endStatement();
  statement(theirs, [&] {
    auto other = theirs.open("Datorii.dbf");
    for (std::uint32_t rec = 0; rec < other->recordCount(); ++rec) other->markDeleted(rec);
  });
  c.beginStatement(false);
  // Once every row is deleted there is no value at all, not zero.
  EXPECT_TRUE(c.open("Datorii.dbf")->largest(0).isNull());  // no live row left
  c.endStatement();

  Database db(path());
  statement(theirs, [&] { theirs.open("Datorii.dbf")->appendRecord({Value::integer(31)}); });
  // The Database takes the table name without extension and the field name in any case.
  EXPECT_EQ(db.largest("datorii", "iddat").toInt(), 31);
  // A field the table lacks raises engine::Error.
  EXPECT_THROW(db.largest("Datorii.dbf", "IDCHIT"), engine::Error);
}

TEST_F(TableTest, ChangeFieldWidensKeepingEveryValueAndRefusesMisfits) {
  Catalog c(path());
  statement(c, [&] {
    c.create("Gospodar.dbf", {{"IDGOS", 'N', 10, 0}, {"ADRESA", 'C', 4, 0}, {"SCTE", 'N', 4, 0}});
    auto t = c.open("Gospodar.dbf");
    t->appendRecord({Value::integer(1), Value::text("Deal"), Value::integer(1234)});
    // The second row holds a non-ASCII character and a null SCTE, and it is then deleted, so a
    // change must keep all three.
    t->appendRecord({Value::integer(2), Value::text("ţ"), Value()});
    t->markDeleted(1);
  });
  // Only the length and decimals of this descriptor are read back below.
  c.changeField("Gospodar.dbf", "ADRESA", {"", 0, 80, 0});
  c.changeField("Gospodar.dbf", "scte", {"", 0, 8, 2});
  // A fresh Catalog checks the rewritten file, not the cache.
  Catalog fresh(path());
  auto t = fresh.open("Gospodar.dbf");
  EXPECT_EQ(t->fields()[1].length, 80);
  EXPECT_EQ(t->fields()[2].length, 8);
  EXPECT_EQ(t->fields()[2].decimals, 2);
  EXPECT_EQ(t->get(0, 1).textRef(), "Deal");
  // The value 1234 survives a width of 8 with 2 decimals and still reads "1234".
  EXPECT_EQ(t->get(0, 2).toString(), "1234");
  EXPECT_EQ(t->get(1, 1).textRef(), "ţ");
  EXPECT_TRUE(t->isDeleted(1));
  // A byte snapshot taken before the refused changes, so they can be shown to leave the file as it
  // was.
  const std::string before = storagetest::readBytes(dir.path() / "Gospodar.dbf");
  // A width of 3 cannot hold "Deal", so the change is refused.
  EXPECT_THROW(fresh.changeField("Gospodar.dbf", "ADRESA", {"", 0, 3, 0}), engine::Error);
  EXPECT_THROW(fresh.changeField("Gospodar.dbf", "LIPSA", {"", 0, 3, 0}), engine::Error);
  // Neither refusal touches the file on disk.
  EXPECT_EQ(storagetest::readBytes(dir.path() / "Gospodar.dbf"), before);
  EXPECT_EQ(fresh.open("Gospodar.dbf")->get(0, 1).textRef(), "Deal");
}

TEST_F(TableTest, AddAndDropFieldsKeepTheOtherValues) {
  Catalog c(path());
  createDebts(c, 3);
  statement(c, [&] {
    c.addField("Datorii.dbf", {"DINV1", 'D', 8, 0});
    c.dropField("Datorii.dbf", "GRUPA");
    c.addField("Datorii.dbf", {"AM5", 'C', 2, 0});
  });
  Catalog fresh(path());
  auto t = fresh.open("Datorii.dbf");
  std::vector<std::string> names;
  for (const auto& f : t->fields()) names.push_back(f.name);
  // The dropped GRUPA is gone and added fields follow in the order they were added.
  EXPECT_THAT(names, ElementsAre("IDDAT", "IDGOS", "SUMA", "DINV1", "AM5"));
  // Row 2's SUMA is 10*2 = 20; it now sits at index 2 because GRUPA was dropped.
  EXPECT_EQ(t->get(2, 2).toString(), "20");
  // A newly added date field is null in existing rows, while a new character field reads as empty
  // text.
  EXPECT_TRUE(t->get(2, 3).isNull());
  EXPECT_EQ(t->get(2, 4).textRef(), "");
  // A name that differs from an existing field only in case counts as a duplicate.
  EXPECT_THROW(statement(fresh, [&] { fresh.addField("Datorii.dbf", {"suma", 'N', 3, 0}); }), engine::Error);
}

TEST_F(TableTest, PackRemovesDeletedRowsAndTheProductionIndex) {
  Catalog c(path());
  createDebts(c, 4);
  statement(c, [&] {
    c.open("Datorii.dbf")->markDeleted(0);
    c.open("Datorii.dbf")->markDeleted(2);
  });
  std::string bytes = storagetest::readBytes(dir.path() / "Datorii.dbf");
  // Byte 28 of the dBASE header is the flag that marks a production .mdx index as present.
  bytes[28] = 1;
  storagetest::writeBytes(dir.path() / "Datorii.dbf", bytes);
  // The index file's contents do not matter: pack deletes it whatever it holds.
  storagetest::writeBytes(dir.path() / "DATORII.MDX", "not ours");
  c.pack("datorii.dbf");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DATORII.MDX"));
  const std::string packed = storagetest::readBytes(dir.path() / "Datorii.dbf");
  EXPECT_EQ(packed[28], 0);
  // The four little-endian header bytes at offset 4 hold the record count: 4 rows minus the 2
  // deleted.
  EXPECT_EQ(storagetest::le(packed, 4, 4), 2u);
  Catalog fresh(path());
  auto t = fresh.open("Datorii.dbf");
  ASSERT_EQ(t->recordCount(), 2u);
  // Only IDDAT 2 and 4 remain, in their old order, after records 0 and 2 are removed.
  EXPECT_EQ(t->get(0, 0).toString(), "2");
  EXPECT_EQ(t->get(1, 0).toString(), "4");
}

TEST_F(TableTest, DropProductionIndexTouchesOnlyByte28AndTheMdx) {
  Catalog c(path());
  createDebts(c, 2);
  std::string bytes = storagetest::readBytes(dir.path() / "Datorii.dbf");
  bytes[28] = 1;
  storagetest::writeBytes(dir.path() / "Datorii.dbf", bytes);
  storagetest::writeBytes(dir.path() / "Datorii.mdx", "x");
  // Reachable through a backslash path in a different case, and it removes the .mdx under the
  // spelling it was written with.
  Database::dropProductionIndex(path() + "\\DATORII.dbf");
  std::string expected = bytes;
  expected[28] = 0;
  // The whole file is compared, so byte 28 must be the only byte that changed.
  EXPECT_EQ(storagetest::readBytes(dir.path() / "Datorii.dbf"), expected);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Datorii.mdx"));
  // Asking this for a table that does not exist is not an error.
  EXPECT_NO_THROW(Database::dropProductionIndex(path() + "/Lipsa.dbf"));
}

TEST_F(TableTest, AddIndexLeavesAnIndexNamedAfterTheField) {
  Catalog c(path());
  createDebts(c, 3);
  c.addIndex("Datorii.dbf", "idgos");
  // The index is named after the field in upper case, whatever case was asked for.
  EXPECT_THAT(c.open("Datorii.dbf")->declaredIndexes(), ElementsAre("IDGOS"));
  Catalog fresh(path());
  EXPECT_THAT(fresh.open("Datorii.dbf")->declaredIndexes(), ElementsAre("IDGOS"));
  // Only the declaration is kept; no .mdx file is written.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Datorii.mdx"));
  EXPECT_THROW(c.addIndex("Datorii.dbf", "LIPSA"), engine::Error);
}

TEST_F(TableTest, MaintenanceNeedsTheOnlyOpenCopy) {
  Catalog c(path());
  createDebts(c, 2);
  Catalog other(path());
  other.open("Datorii.dbf");
  // The unary + turns each capture-less lambda into a plain function pointer, so all three share
  // one type in the braced list.
  for (auto op : {+[](Catalog& k) { k.pack("Datorii.dbf"); }, +[](Catalog& k) { k.addIndex("Datorii.dbf", "IDGOS"); },
                  +[](Catalog& k) { k.changeField("Datorii.dbf", "GRUPA", {"", 0, 30, 0}); }}) {
    try {
      op(c);
      // Reached only if the operation did not throw.
      ADD_FAILURE() << "maintenance ran while another copy had the table open";
    } catch (const engine::Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("exclusivă"));
    }
  }
  // The refused changeField left GRUPA at its width of 20.
  EXPECT_EQ(c.open("Datorii.dbf")->fields()[2].length, 20);
}

TEST_F(TableTest, StructureCannotChangeInsideATransaction) {
  Catalog c(path());
  createDebts(c, 1);
  c.begin();
  EXPECT_THROW(c.create("Nou.dbf", {{"A", 'C', 1, 0}}), engine::Error);
  EXPECT_THROW(c.addField("Datorii.dbf", {"B", 'C', 1, 0}), engine::Error);
  EXPECT_THROW(c.drop("Datorii.dbf"), engine::Error);
  c.rollback();
  // The refused drop kept the table, and the refused create made no file.
  EXPECT_TRUE(c.exists("Datorii.dbf"));
  EXPECT_FALSE(c.exists("Nou.dbf"));
}

TEST_F(TableTest, ChangesByAnotherCopyAreSeenByTheNextStatement) {
  Catalog mine(path());
  createDebts(mine, 3);
  auto t = mine.open("Datorii.dbf");
  EXPECT_EQ(t->get(0, 3).toString(), "0");
  Catalog theirs(path());
  // Same size, same second: only the change counter tells.
  statement(theirs, [&] { theirs.open("Datorii.dbf")->set(0, 3, Value::integer(5)); });
  mine.beginStatement(false);
  EXPECT_EQ(mine.open("Datorii.dbf")->get(0, 3).toString(), "5");
  // The handle opened before the change sees it through its index as well.
  EXPECT_THAT(t->lookup(3, Value::integer(5)), ElementsAre(0u));
  mine.endStatement();
  // Rows only added: read without re-reading the file, built indexes included.
  statement(theirs, [&] {
    auto other = theirs.open("Datorii.dbf");
    other->appendRecord({Value::integer(4), Value::integer(1), Value::text("Paza"), Value::integer(5)});
    other->appendRecord({Value::integer(5), Value::integer(9)});
  });
  // Appended rows keep the cached object, so the old handle stays the one open returns.
  EXPECT_EQ(mine.open("Datorii.dbf"), t);
  ASSERT_EQ(t->recordCount(), 5u);
  EXPECT_EQ(t->get(3, 2).textRef(), "Paza");
  // The appended row 3 has SUMA 5 and joins the existing key alongside row 0.
  EXPECT_THAT(t->lookup(3, Value::integer(5)), ElementsAre(0u, 3u));
  // Existing rows changed too: everything is read again.
  statement(theirs, [&] {
    auto other = theirs.open("Datorii.dbf");
    other->markDeleted(0);
    other->appendRecord({Value::integer(6)});
  });
  // Opening the table is enough to bring the cached object up to date; the checks read through the
  // older handle t.
  mine.open("Datorii.dbf");
  EXPECT_EQ(t->recordCount(), 6u);
  EXPECT_TRUE(t->isDeleted(0));
  // Row 0 is now deleted, so only row 3 is left under key 5.
  EXPECT_THAT(t->lookup(3, Value::integer(5)), ElementsAre(3u));
  statement(theirs, [&] { theirs.drop("Datorii.dbf"); });
  // A table dropped by another copy can no longer be opened here.
  EXPECT_THROW(mine.open("Datorii.dbf"), engine::Error);
}

TEST_F(TableTest, ATableRemovedByAnotherProgramCanBeCreatedAgain) {
  Catalog mine(path());
  createDebts(mine, 2);
  mine.open("Datorii.dbf");  // cached here
  std::filesystem::remove(dir.path() / "Datorii.dbf");
  statement(mine, [&] { mine.create("Datorii.dbf", {{"IDDAT", 'N', 10, 0}}); });
  auto fresh = mine.open("Datorii.dbf");
  // The new file replaces the cached one: no rows and a single field.
  EXPECT_EQ(fresh->recordCount(), 0u);
  EXPECT_EQ(fresh->fields().size(), 1u);
  // Creating it a second time fails because the file now exists.
  EXPECT_THROW(statement(mine, [&] { mine.create("Datorii.dbf", {{"IDDAT", 'N', 10, 0}}); }),
               engine::Error);
}

}  // namespace
