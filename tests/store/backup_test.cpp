// The data-directory archive against a writer and a reader of its layout made
// here with zlib alone, and the restore's refusals and crashes: the data
// directory holds the old files or the archive's, never a mixture.
#include "store/backup.h"
#include "store/files.h"
#include "store/scripted_interaction.h"
#include "store/store_error.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

using Files = QMap<QString, QByteArray>;

// Four bytes, least significant first: the width and byte order of every count, length and size in
// the archive layout.
QByteArray int32(qint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

// The layout written from its description, each file compressed whole.
QByteArray independentArchive(const QList<std::pair<QByteArray, QByteArray>>& entries) {
  QByteArray out = int32(qint32(entries.size()));
  for (const auto& [name, content] : entries) {
    uLongf size = compressBound(uLong(content.size()));
    QByteArray packed(qsizetype(size), '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                        reinterpret_cast<const Bytef*>(content.constData()), uLong(content.size()), 9),
              Z_OK);
    packed.resize(qsizetype(size));
    out += int32(qint32(name.size())) + name + int32(qint32(content.size())) + packed;
  }
  return out;
}

// The layout read from its description: the next entry starts where zlib says
// the stream ended.
Files independentRead(const QByteArray& archive) {
  Files files;
  qsizetype at = 0;
  const auto int32At = [&] {
    const qint32 v = qFromLittleEndian<qint32>(archive.constData() + at);
    at += 4;
    return v;
  };
  const qint32 count = int32At();
  for (qint32 i = 0; i < count; ++i) {
    const qint32 length = int32At();
    const QByteArray name = archive.mid(at, length);
    at += length;
    const qint32 size = int32At();
    // The top two bits of the zlib header's second byte hold the compression level class, and 3 is
    // the class that level 9 writes.
    EXPECT_EQ(quint8(archive[at + 1]) >> 6, 3) << "level 9 in the zlib header of " << name.constData();
    QByteArray content(size, '\0');
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(archive.constData() + at));
    // All remaining bytes are offered to inflate. Only total_in after Z_STREAM_END says how far
    // this entry's stream went.
    z.avail_in = uInt(archive.size() - at);
    z.next_out = reinterpret_cast<Bytef*>(content.data());
    z.avail_out = uInt(size);
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << name.constData();
    at += qsizetype(z.total_in);
    inflateEnd(&z);
    files.insert(QString::fromLatin1(name), content);
  }
  // Every byte must be consumed, so any bytes after the last entry fail the read.
  EXPECT_EQ(at, archive.size());
  return files;
}

// Bytes that do not compress, so a file spans many read buffers.
QByteArray noise(int size, quint32 seed) {
  QByteArray bytes(size, '\0');
  for (char& c : bytes) {
    // Each value is one linear congruential step. Taking the top byte of each state gives bytes
    // zlib cannot shrink, and the seed makes each file reproducible.
    seed = seed * 1103515245u + 12345u;
    c = char(seed >> 24);
  }
  return bytes;
}

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(QDir().mkpath(data()));
    writeBytes(data() + "/Gospodar.dbf", "old taxpayers");
    // No test archive contains this file, so a restore that merged instead of replacing would
    // leave it behind.
    writeBytes(data() + "/Old.dbf", "only before");
  }
  QString data() const { return root_.filePath("Data"); }
  QString archivePath() const { return root_.filePath("salvare.d14"); }

  QMap<QString, QByteArray> snapshot() const { return dataFiles(data()); }
  // Everything beside the data directory: no staging or dated folder is left.
  QStringList besideData() const { return QDir(root_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

  QTemporaryDir root_;
};

TEST_F(BackupTest, ArchiveOfTheLayoutRestoresExactlyItsFilesByteForByte) {
  const Files archived{{"Gospodar.dbf", "new taxpayers\0\x01\xff"}, {"Pag1.dbf", noise(300000, 7)}};
  // Entry names carry the Data prefix with a backslash, and the restore strips that prefix to get
  // the file names.
  writeBytes(archivePath(), independentArchive({{"Data\\Gospodar.dbf", archived["Gospodar.dbf"]},
                                           {"Data\\Pag1.dbf", archived["Pag1.dbf"]}}));

  // A subfolder is not part of any archive and must survive the restore.
  ASSERT_TRUE(QDir().mkpath(data() + "/Chitante"));
  writeBytes(data() + "/Chitante/1.pdf", "never archived");
  // The restore swaps in a new directory, so the data folder's permissions are recorded to check
  // that they carry over.
  const QFileDevice::Permissions shared = QFile::permissions(data());

  const QList<archive::Entry> restored = RestoreDataDirectory(data(), archivePath());

  EXPECT_EQ(snapshot(), archived);
  EXPECT_EQ(readBytes(data() + "/Chitante/1.pdf"), "never archived");
  EXPECT_EQ(QFile::permissions(data()), shared);
  ASSERT_EQ(restored.size(), 2);
  EXPECT_EQ(restored[1].fileName, "Pag1.dbf");
  // The 300000 bytes of noise span many read buffers, and the reported size is the uncompressed
  // one.
  EXPECT_EQ(restored[1].size, 300000);
  EXPECT_EQ(besideData(), QStringList{"Data"});
}

TEST_F(BackupTest, OurArchiveReadByTheLayoutGivesTheFilesThatAreNotEmptyOrHidden) {
  writeBytes(data() + "/Pag1.dbf", noise(200000, 3));
  // Empty files, hidden files and folders are left out, so exactly three files go into the
  // archive.
  writeBytes(data() + "/Gol.dbf", "");
  writeBytes(data() + "/.ascuns", "hidden");
  ASSERT_TRUE(QDir(data()).mkdir("Sub"));

  SaveDataDirectory(data(), archivePath());

  Files expected;
  for (const QString name : {"Gospodar.dbf", "Old.dbf", "Pag1.dbf"}) expected.insert("Data\\" + name, readBytes(data() + "/" + name));
  EXPECT_EQ(independentRead(readBytes(archivePath())), expected);
  EXPECT_EQ(DecompressFiles(archivePath(), std::nullopt).size(), 3);  // check-only reading writes nothing
}

TEST_F(BackupTest, DamagedTruncatedOrForeignArchiveIsRefusedWithTheDataUntouched) {
  const QByteArray good = independentArchive({{"Data\\Gospodar.dbf", noise(5000, 1)}, {"Data\\Pag1.dbf", "x"}});
  QByteArray badChecksum = good;
  badChecksum[good.size() - 1] = char(badChecksum[good.size() - 1] ^ 0x55);  // the last Adler-32 byte
  QByteArray wrongSize = good;
  // The first entry's size field comes after the 4-byte count, the 4-byte name length and the
  // 17-byte name Data\Gospodar.dbf, so it sits at offset 25. Announcing 4999 there instead of 5000
  // must be caught.
  wrongSize.replace(4 + 4 + 17, 4, int32(4999));
  const struct {
    const char* what;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"cut in the count", good.left(2), "incompleta"},
      {"cut in a stream", good.left(good.size() / 2), "incompleta"},
      {"cut before the checksum", good.left(good.size() - 2), "incompleta"},
      {"bad checksum", badChecksum, "deteriorata"},
      {"size announced smaller", wrongSize, "deteriorata"},
      {"bytes after the last entry", good + "junk", "deteriorata"},
      {"parent folder", independentArchive({{"Data\\..\\Gospodar.dbf", "evil"}}), "nepermis"},
      {"the parent itself", independentArchive({{"Data\\..", "evil"}}), "nepermis"},
      {"other folder", independentArchive({{"Windows\\evil.dll", "evil"}}), "nepermis"},
      {"drive", independentArchive({{"Data\\C:evil", "evil"}}), "nepermis"},
      {"device", independentArchive({{"Data\\NUL.dbf", "evil"}}), "nepermis"},
      {"twice the same file", independentArchive({{"Data\\A.dbf", "1"}, {"Data\\a.DBF", "2"}}), "de doua ori"},
      {"no entries", int32(0), "nu este o arhiva"},
      {"a text file", QByteArray("Acesta nu este o arhiva, ci un document oarecare."), "nu este o arhiva"},
  };
  const Files before = snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(archivePath(), c.bytes);
    try {
      RestoreDataDirectory(data(), archivePath());
      // Reached only when no exception was thrown, which fails the case.
      ADD_FAILURE() << "restored";
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains("Datele actuale au ramas neschimbate")) << e.message().toStdString();
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(besideData(), QStringList{"Data"});
    // Entries that point to the parent folder must not have created a file next to the data
    // directory.
    EXPECT_FALSE(QFileInfo::exists(root_.filePath("evil")));
  }
}

TEST_F(BackupTest, FailedOrRefusedReplacementKeepsTheOldArchive) {
  writeBytes(archivePath(), "the old archive");
  // The second file is missing, so compression fails part-way and the existing archive must stay
  // as it was.
  EXPECT_THROW(CompressFiles(archivePath(), {data() + "/Gospodar.dbf", data() + "/Missing.dbf"}), StoreError);
  EXPECT_EQ(readBytes(archivePath()), "the old archive");
  EXPECT_EQ(QDir(root_.path()).entryList(QDir::Files), QStringList{"salvare.d14"});  // no half-written copy beside

  // The copies a backup compresses from are removed, also when it fails.
  const QString temporary = root_.filePath("tmp");
  ASSERT_TRUE(QDir().mkpath(temporary));
  const QByteArray systemTemporary = qgetenv("TMPDIR");
  // TMPDIR is redirected for the two saves, so the temporary copies land in a folder that can be
  // checked as empty afterwards.
  qputenv("TMPDIR", temporary.toUtf8());
  // The target folder does not exist, so this save fails.
  EXPECT_THROW(SaveDataDirectory(data(), root_.filePath("missing/salvare.d14")), StoreError);
  SaveDataDirectory(data(), root_.filePath("alta.d14"));
  qputenv("TMPDIR", systemTemporary);
  EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
  QFile::remove(root_.filePath("alta.d14"));
  ASSERT_TRUE(QDir(temporary).removeRecursively());

  ScriptedInteraction ui;
  // The first queued answer refuses to replace the existing archive, and the second one below
  // accepts.
  ui.queueAnswer(Answer::Nu);
  EXPECT_FALSE(SaveArchive(archivePath(), Paths::forAppDir(root_.path()), ui));
  EXPECT_EQ(readBytes(archivePath()), "the old archive");
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, "Vreti sa inlocuiti salvarea " + archivePath() + "?");

  ui.queueAnswer(Answer::Da);
  EXPECT_TRUE(SaveArchive(archivePath(), Paths::forAppDir(root_.path()), ui));
  // The saved archive holds just the two files written in SetUp, under the Data prefix.
  EXPECT_EQ(independentRead(readBytes(archivePath())).keys(), (QStringList{"Data\\Gospodar.dbf", "Data\\Old.dbf"}));
}

TEST_F(BackupTest, RestoreKilledDuringTheSwapIsFinishedAtTheNextStart) {
  ASSERT_TRUE(QDir().mkpath(data() + "/Chitante"));
  const Files before = snapshot();
  const QString replaced = data() + ".inlocuit-20261213-070000";
  // The data folder is moved aside under a replaced-folder name and a staging folder is made. This
  // is what a restore killed between its two renames leaves behind.
  ASSERT_TRUE(QDir().rename(data(), replaced));
  ASSERT_TRUE(QDir().mkpath(data() + ".restaurare-abc123"));

  FinishInterruptedRestore(data());  // killed between the two renames: the old data come back
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(besideData(), QStringList{"Data"});

  // Second scenario: the old data sit aside and a new data folder already holds restored files, as
  // after both renames.
  ASSERT_TRUE(QDir().rename(data(), replaced));
  ASSERT_TRUE(QDir().mkpath(data()));
  writeBytes(data() + "/Gospodar.dbf", "restored");
  FinishInterruptedRestore(data());  // killed after them: the restored data stay, the subfolders come over
  EXPECT_EQ(snapshot(), (Files{{"Gospodar.dbf", "restored"}}));
  EXPECT_TRUE(QFileInfo(data() + "/Chitante").isDir());
  EXPECT_EQ(besideData(), QStringList{"Data"});
}

// A child restores a large archive and is killed at an entry or after a growing delay; after
// the start-up's recovery the data directory is the old one or the archive's.
TEST_F(BackupTest, RestoreKilledAtAnyMomentLeavesOldOrNewDataNeverAMixture) {
  Files archived;
  QList<std::pair<QByteArray, QByteArray>> entries;
  // Twelve incompressible files of 400000 bytes each make the restore long enough for the timed
  // kills to land at different stages.
  for (int i = 0; i < 12; ++i) {
    const QString name = QString("T%1.dbf").arg(i);
    archived.insert(name, noise(400000, quint32(i)));
    entries.append({("Data\\" + name).toLatin1(), archived[name]});
  }
  writeBytes(archivePath(), independentArchive(entries));
  const Files old = snapshot();
  QSet<QString> outcomes;
  // Killed by itself when it starts an entry, or by the test after a delay.
  const struct {
    int atEntry;
    int afterMs;
  } kills[] = {{1, 0}, {6, 0}, {12, 0}, {0, 0}, {0, 5}, {0, 20}, {0, 50}, {0, 100}, {0, 200}, {0, 400}, {0, 800}};
  for (const auto& k : kills) {
    SCOPED_TRACE(::testing::Message() << "entry " << k.atEntry << ", after " << k.afterMs << " ms");
    const pid_t pid = fork();
    if (pid == 0) {
      try {
        RestoreDataDirectory(data(), archivePath(), [&](int entry) {
          if (entry == k.atEntry) ::raise(SIGKILL);
        });
      } catch (...) {
        // Any exception ends the child with status 1. The parent ignores the status and judges
        // only the data left on disk.
        _exit(1);
      }
      _exit(0);
    }
    if (k.atEntry == 0) {
      ::usleep(useconds_t(k.afterMs) * 1000);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Recovery runs as it would at the next start. The folder must then hold exactly the old
    // content or exactly the archive's.
    FinishInterruptedRestore(data());
    const Files now = snapshot();
    EXPECT_TRUE(now == old || now == archived) << now.keys().join(' ').toStdString();
    outcomes.insert(now == old ? "old" : "new");
    EXPECT_EQ(besideData(), QStringList{"Data"});
    if (now == archived) {  // back to the old data for the next round
      // After a completed restore the folder is emptied and the old files are rewritten, so every
      // round starts from the same data.
      GolesteDir(data());
      for (auto it = old.begin(); it != old.end(); ++it) writeBytes(data() + "/" + it.key(), it.value());
    }
  }
  // At least one kill must land before the swap; otherwise the run would not show that an early
  // kill leaves the old data.
  EXPECT_TRUE(outcomes.contains("old"));
}

TEST(GolesteDirTest, DeletesTheFilesAndKeepsTheSubfolders) {
  QTemporaryDir root;
  QDir dir(root.path());
  ASSERT_TRUE(dir.mkdir("Sub"));
  // One top-level file, one hidden file and one file inside a subfolder; only the first two must
  // go.
  for (const QString name : {"a.dbf", ".hidden", "Sub/kept.dbf"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  GolesteDir(root.path());
  EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{});
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("Sub/kept.dbf")));
}

}  // namespace
}  // namespace dajdor::testing
