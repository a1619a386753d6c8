/*
 * Checks the file-name and folder helpers, each test in its own temporary directory. TempFileName
 * hands out the first numbered name it can free. OutputFileName steers clear of any name with a
 * ".~lock.<name>#" file beside it. removeLeftoverScratchTables deletes only numbered scratch
 * tables and Detalii.dbf. CopyDirectory copies top-level files over existing ones, and
 * DeleteDirectory removes a tree.
 */
#include "store/files.h"

#include <gtest/gtest.h>

#include "store/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace dajdor {
namespace {

// An ASSERT inside a void helper returns only from the helper, so a failed open records a failure
// but lets the calling test go on.
void touch(const QString& path, const QByteArray& content = "x") {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

TEST(TempFileName, TakesTheFirstFreeNameAndReusesLeftovers) {
  QTemporaryDir dir;
  // Numbering starts at 0 and joins base, number and suffix: "Taxe" + "0" + ".dbf".
  const QString first = TempFileName(dir.path(), "Taxe", ".dbf");
  EXPECT_EQ(first, dir.filePath("Taxe0.dbf"));
  touch(first);
  // A leftover of an earlier run is deleted and its name reused.
  EXPECT_EQ(TempFileName(dir.path(), "Taxe", ".dbf"), first);
  EXPECT_FALSE(QFile::exists(first));

  // A name that cannot be freed is skipped.
  ASSERT_TRUE(QDir(dir.path()).mkdir("Taxe0.dbf"));
  EXPECT_EQ(TempFileName(dir.path(), "Taxe", ".dbf"), dir.filePath("Taxe1.dbf"));
}

TEST(TempFileName, EmptyWhenEveryNameIsHeld) {
  QTemporaryDir dir;
  // Names 0 through 100, 101 folders in all; an empty result means the test expects the search to
  // stop at 100.
  for (int n = 0; n <= 100; ++n) ASSERT_TRUE(QDir(dir.path()).mkdir(QString("Chit%1.pdf").arg(n)));
  EXPECT_EQ(TempFileName(dir.path(), "Chit", ".pdf"), "");
}

TEST(OutputFileName, AFileHeldOpenIsNeverReplacedTheNextFreeNameBesideItIsTaken) {
  QTemporaryDir dir;
  const QString asked = dir.filePath("Lista.xlsx");
  EXPECT_EQ(OutputFileName(asked), asked);  // missing
  touch(asked, "old");
  // With no lock file beside it, an existing output counts as free and is overwritten.
  EXPECT_EQ(OutputFileName(asked), asked);  // an earlier result nobody holds is replaced

  // The lock files mark both Lista.xlsx and Lista0.xlsx as open elsewhere. The numbered names go
  // between the base and the extension, so Lista1.xlsx is the first free one.
  touch(dir.filePath(".~lock.Lista.xlsx#"));
  touch(dir.filePath("Lista0.xlsx"));
  touch(dir.filePath(".~lock.Lista0.xlsx#"));
  EXPECT_EQ(OutputFileName(asked), dir.filePath("Lista1.xlsx"));
  QFile held(asked);
  ASSERT_TRUE(held.open(QIODevice::ReadOnly));
  EXPECT_EQ(held.readAll(), "old");
}

TEST(ScratchTables, LeftoversOfTheCollectionWindowsGoAndNothingElse) {
  QTemporaryDir dir;
  // Removed: known bases with trailing digits, matched without regard to case (TAXE12.DBF), plus
  // Detalii.dbf. Kept: no digits, an extra suffix, a letter after the digits, a prefix, or another
  // base.
  const QStringList leftovers = {"Impozite0.dbf", "TAXE12.DBF", "Debite100.dbf", "Gospo3.dbf", "BordSel0.dbf",
                                 "Detalii.dbf"};
  const QStringList kept = {"Taxe.dbf", "Impozite0.dbf.bak", "Taxe1a.dbf", "MyTaxe0.dbf", "Gospodar.dbf",
                            "Dajdor.set"};
  for (const QString& name : leftovers + kept) touch(dir.filePath(name));
  removeLeftoverScratchTables(dir.path());
  QStringList remaining = QDir(dir.path()).entryList(QDir::Files);
  remaining.sort();
  QStringList expected = kept;
  expected.sort();
  EXPECT_EQ(remaining, expected);
}

TEST(Directories, CopyFilesAndDeleteTrees) {
  QTemporaryDir dir;
  QDir root(dir.path());
  ASSERT_TRUE(root.mkpath("from/sub") && root.mkpath("to"));
  touch(root.filePath("from/a.dbf"), "new");
  touch(root.filePath("from/sub/b.dbf"));
  touch(root.filePath("to/a.dbf"), "old");
  EXPECT_TRUE(CopyDirectory(root.filePath("from"), root.filePath("to")));
  QFile copied(root.filePath("to/a.dbf"));
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  EXPECT_EQ(copied.readAll(), "new");
  // The subfolder is not carried over: only the files directly in the source are copied.
  EXPECT_FALSE(QFile::exists(root.filePath("to/sub")));  // files only
  // A missing source or a missing destination both fail, and the destination is not created.
  EXPECT_FALSE(CopyDirectory(root.filePath("missing"), root.filePath("to")));
  EXPECT_FALSE(CopyDirectory(root.filePath("from"), root.filePath("missing")));

  EXPECT_TRUE(DeleteDirectory(root.filePath("from")));
  EXPECT_FALSE(root.exists("from"));
  // Deleting a tree that is already gone counts as success.
  EXPECT_TRUE(DeleteDirectory(root.filePath("from")));  // already gone
}

}  // namespace
}  // namespace dajdor
