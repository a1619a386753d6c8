/*
 * Tests SettingsFile, an INI file written in Windows-1250 with CRLF line ends, whose section and
 * key names match without regard to case. NextCounter returns the stored counter and writes the
 * next value, reading a missing counter as 1. A damaged file is read where it is sound, and values
 * that would break the format are refused. Writes go through a file replacement that
 * failNextReplacement can fail at a chosen step, and they leave only the file and its ".lock"
 * beside it. writeRaw and readRaw bypass the class so the exact bytes can be set and checked.
 */
#include "store/settings_file.h"

#include "store/file_replacement.h"
#include "store/store_error.h"

#include <gtest/gtest.h>

#include "store/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace dajdor {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  // Each test gets its own QTemporaryDir, removed when the fixture is destroyed.
  QString path() const { return dir_.filePath("Dajdor.set"); }
  void writeRaw(const QByteArray& bytes) {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A missing file reads as empty bytes rather than failing the test.
  QByteArray readRaw() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, CountersStartAtOneAndAdvance) {
  SettingsFile settings(path());
  // ReadCounter reports a missing counter as "1". NextCounter returns that value and stores 2.
  EXPECT_EQ(settings.ReadCounter("SERVER", "IDSOM"), "1");
  EXPECT_EQ(settings.NextCounter("SERVER", "IDSOM"), "1");
  EXPECT_EQ(settings.ReadSetting("SERVER", "IDSOM"), "2");
  // Section and key are matched without regard to case, so this is the same counter.
  EXPECT_EQ(settings.NextCounter("Server", "idsom"), "2");  // one section, one key
  settings.WriteCounter("server", "IDSOM", "41");
  EXPECT_EQ(settings.NextCounter("SERVER", "IDSOM"), "41");
  EXPECT_EQ(settings.ReadCounter("SERVER", "IDSOM"), "42");
  settings.WriteSetting("SERVER", "CHIT", "");
  // An empty value counts as a missing counter and starts at 1.
  EXPECT_EQ(settings.ReadCounter("SERVER", "CHIT"), "1");  // empty counts as missing
  EXPECT_EQ(settings.NextCounter("SERVER", "CHIT"), "1");
}

TEST_F(SettingsFileTest, RaisingCountersNeverLowersOne) {
  SettingsFile settings(path());
  settings.WriteCounter("SERVER", "IDCHIT", "10");
  settings.WriteCounter("ANA", "CHIT", "7");
  // A counter is written only where the given value is higher. IDCHIT keeps its 10 over 4; "ana"
  // finds ANA and goes from 7 to 9; the missing IDANUL takes 3.
  settings.raiseCounters({{"SERVER", "IDCHIT", 4}, {"ana", "CHIT", 9}, {"SERVER", "IDANUL", 3}});
  EXPECT_EQ(settings.ReadCounter("SERVER", "IDCHIT"), "10");  // a later document's value stays
  EXPECT_EQ(settings.ReadCounter("ANA", "CHIT"), "9");
  EXPECT_EQ(settings.ReadCounter("SERVER", "IDANUL"), "3");
  const QByteArray before = readRaw();
  settings.raiseCounters({{"SERVER", "IDCHIT", 10}});
  // When nothing rises, the file's bytes stay the same.
  EXPECT_EQ(readRaw(), before);
}

TEST_F(SettingsFileTest, WritesWindows1250IniWithCrLf) {
  SettingsFile settings(path());
  settings.WriteSetting("Server", "PREVIEWL", "DA");
  settings.WriteSetting("Ana Mureșan", "SERIA", "ȘTȚ");
  settings.WriteSetting("SERVER", "BONIF50", "NU");  // joins the existing section
  // The section keeps the case it was first written in, and later writes in another case join it.
  // Comma-below letters are stored as their cedilla forms, one byte each.
  EXPECT_EQ(readRaw(), QByteArray("[Server]\r\nPREVIEWL=DA\r\nBONIF50=NU\r\n[Ana Mure\xBA" "an]\r\nSERIA=\xAA" "T\xDE\r\n"));
  EXPECT_EQ(settings.ReadSetting("ana mureşan", "seria"), "ŞTŢ");
  // A missing key or a missing section both read as an empty string.
  EXPECT_EQ(settings.ReadSetting("SERVER", "MISSING"), "");
  EXPECT_EQ(settings.ReadSetting("NOSECTION", "PREVIEWL"), "");
}

TEST_F(SettingsFileTest, ReadsFilesWrittenByOtherToolsAndKeepsTheirLines) {
  // LF line ends, a comment, spaces around '=' and around the value, and a blank line.
  writeRaw("; counters\n[SERVER]\nIDGOS = 17 \n\n[VAR]\nNUMED=Ionescu\n");
  SettingsFile settings(path());
  EXPECT_EQ(settings.ReadSetting("server", "IdGos"), "17");
  settings.WriteSetting("SERVER", "LASTPACK", "41640");
  // Every existing line is kept as it was, spaces included, with line ends turned into CRLF. The
  // new key goes at the end of its section, before the blank line.
  EXPECT_EQ(readRaw(), QByteArray("; counters\r\n[SERVER]\r\nIDGOS = 17 \r\nLASTPACK=41640\r\n\r\n[VAR]\r\nNUMED=Ionescu\r\n"));
  EXPECT_TRUE(settings.damagedLines().isEmpty());
  EXPECT_TRUE(settings.damageReport().isEmpty());
}

TEST_F(SettingsFileTest, DamagedFileIsReadWhereSoundAndNeverRewrittenBlindly) {
  // The explicit length of 13 keeps the embedded NUL and the bytes after it.
  const QByteArray garbage("\x01\x02\x00\x7f garbage", 13);
  writeRaw("[SERVER]\r\nIDGOS=5\r\n" + garbage + "\r\n[broken\r\nIDDAT=9\r\n=novalue\r\n");
  SettingsFile settings(path());
  EXPECT_EQ(settings.ReadSetting("SERVER", "IDGOS"), "5");
  EXPECT_EQ(settings.ReadSetting("SERVER", "IDDAT"), "9");
  EXPECT_EQ(settings.damagedLines(), (QList<int>{3, 4, 6}));
  EXPECT_TRUE(settings.damageReport().contains("3, 4, 6"));
  // Advancing a counter rewrites only its line and carries the damaged lines over byte for byte.
  EXPECT_EQ(settings.NextCounter("SERVER", "IDGOS"), "5");
  EXPECT_EQ(readRaw(), "[SERVER]\r\nIDGOS=6\r\n" + garbage + "\r\n[broken\r\nIDDAT=9\r\n=novalue\r\n");
}

TEST_F(SettingsFileTest, RefusesWhatWouldBreakTheFile) {
  SettingsFile settings(path());
  settings.WriteSetting("SERVER", "IDGOS", "abc");
  const QByteArray before = readRaw();
  // Every refusal throws before anything is written, so the bytes below stay as they were.
  EXPECT_THROW(settings.NextCounter("SERVER", "IDGOS"), StoreError);
  EXPECT_THROW(settings.WriteSetting("SERVER", "OBS", "two\r\nlines"), StoreError);
  EXPECT_THROW(settings.WriteSetting("SERVER", "A=B", "x"), StoreError);
  EXPECT_THROW(settings.WriteSetting("SER]VER", "A", "x"), StoreError);
  // A value with characters outside Windows-1250 is refused rather than lost in encoding.
  EXPECT_THROW(settings.WriteSetting("SERVER", "NUME", "中文"), StoreError);  // not in the code page
  EXPECT_EQ(readRaw(), before);
  try {
    // The message must name the key and the text that failed to parse.
    settings.NextCounter("SERVER", "IDGOS");
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().contains("IDGOS")) << e.what();
    EXPECT_TRUE(e.message().contains("abc")) << e.what();
  }
}

TEST_F(SettingsFileTest, UnwritableFileIsAnErrorNotALostValue) {
  SettingsFile settings(path());
  settings.WriteSetting("SERVER", "IDGOS", "3");
  // The folder does not exist: writes throw, while a read just finds nothing.
  SettingsFile inMissingFolder(dir_.filePath("missing/Dajdor.set"));
  EXPECT_THROW(inMissingFolder.WriteSetting("SERVER", "IDGOS", "4"), StoreError);
  EXPECT_THROW(inMissingFolder.NextCounter("SERVER", "IDGOS"), StoreError);
  EXPECT_EQ(inMissingFolder.ReadSetting("SERVER", "IDGOS"), "");
}

TEST_F(SettingsFileTest, ACounterIsAWholeNumberOfAtLeastOne) {
  SettingsFile settings(path());
  // Surrounding spaces are trimmed, and an empty value reads as 1.
  for (const auto& [text, value] : QList<QPair<QString, qint64>>{{"", 1}, {"12", 12}, {" 7 ", 7}}) {
    settings.WriteSetting("SERVER", "IDCHIT", text);
    EXPECT_EQ(settings.counterNumber("SERVER", "IDCHIT"), value) << text.toStdString();
  }
  // Zero, a negative number, a fraction and trailing characters are all refused, with the key and
  // the file path in the message.
  for (const QString bad : {"abc", "0", "-3", "1.5", "12x"}) {
    settings.WriteSetting("SERVER", "IDCHIT", bad);
    try {
      settings.counterNumber("SERVER", "IDCHIT");
      ADD_FAILURE() << bad.toStdString() << " read as a counter";
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains("IDCHIT") && e.message().contains(path())) << e.what();
    }
  }
}

// A write that fails at any step, a full disk first of all, leaves the file
// as it was and no copy beside it, and says what happened.
TEST_F(SettingsFileTest, AFailedRewriteLeavesTheOldFileWhole) {
  struct Case {
    ReplaceStep step;
    int code;
    const char* says;
  };
  // Running out of space or quota at any step gives the full-disk message. An I/O error at the
  // rename gives the general write error.
  const Case cases[] = {
      {ReplaceStep::Create, ENOSPC, "Discul este plin"}, {ReplaceStep::Write, ENOSPC, "Discul este plin"},
      {ReplaceStep::Write, EDQUOT, "Discul este plin"},  {ReplaceStep::Sync, ENOSPC, "Discul este plin"},
      {ReplaceStep::Rename, EIO, "Nu pot scrie"},
  };
  SettingsFile settings(path());
  settings.WriteCounter("SERVER", "IDDAT", "589");
  const QByteArray before = readRaw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    failNextReplacement(c.step, c.code);
    try {
      settings.NextCounter("SERVER", "IDDAT");
      ADD_FAILURE() << "written";
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(c.says) && e.message().contains(path())) << e.what();
    }
    EXPECT_EQ(readRaw(), before);
    // After each failure only the file and its lock file remain: no temporary copy is left behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"Dajdor.set", "Dajdor.set.lock"}));
  }
  // After all five failures the counter still hands out 589.
  EXPECT_EQ(settings.NextCounter("SERVER", "IDDAT"), "589");
}

// A folder that refuses new files while the file itself is writable.
TEST_F(SettingsFileTest, AClosedFolderGetsTheValueWrittenInPlace) {
  SettingsFile settings(path());
  settings.WriteCounter("SERVER", "IDDAT", "589");
  // EACCES when creating the copy makes the write fall back to updating the existing file
  // directly. It still returns 589 and stores 590.
  failNextReplacement(ReplaceStep::Create, EACCES);
  EXPECT_EQ(settings.NextCounter("SERVER", "IDDAT"), "589");
  EXPECT_EQ(readRaw(), "[SERVER]\r\nIDDAT=590\r\n");
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"Dajdor.set", "Dajdor.set.lock"}));
}

TEST_F(SettingsFileTest, CopiesLeftByAKilledWriteGoAndNothingElse) {
  SettingsFile settings(path());
  settings.WriteCounter("SERVER", "IDDAT", "5");
  // Kept: suffixes of other lengths, with a hyphen, or with another base name. Removed: Dajdor.set
  // followed by six letters or digits. A folder of that form is left alone.
  const QStringList kept{"Dajdor.set", "Dajdor.set.abc", "Dajdor.set.abcdefg", "Dajdor.set.ab-def", "Dajdor.set.bak",
                         "Dajdor.set.lock", "Dajdor.sets.abcdef", "Other.set.abcdef"};
  for (const QString& name : kept + QStringList{"Dajdor.set.Ab12Cd", "Dajdor.set.x9Y8z7"}) {
    QFile file(dir_.filePath(name));
    // Opening in Append mode creates the empty file.
    ASSERT_TRUE(file.open(QIODevice::Append)) << name.toStdString();
  }
  ASSERT_TRUE(QDir(dir_.path()).mkdir("Dajdor.set.qwerty"));
  settings.removeLeftoverCopies();
  QStringList left = QDir(dir_.path()).entryList(QDir::Files);
  QStringList expected = kept;
  left.sort();
  expected.sort();
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(QFileInfo(dir_.filePath("Dajdor.set.qwerty")).isDir());
  EXPECT_EQ(settings.ReadCounter("SERVER", "IDDAT"), "5");
}

// Two processes share one settings file, as two machines share a data
// directory: every value is handed out once.
TEST_F(SettingsFileTest, TwoProcessesNeverReceiveTheSameCounterValue) {
  constexpr int kPerProcess = 500;
  QList<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // In the child. _exit keeps it from returning into the test runner and skips exit handlers and
    // static destructors.
    if (pid == 0) {
      int status = 0;
      try {
        SettingsFile settings(path());
        QFile out(dir_.filePath(QString("taken%1.txt").arg(child)));
        // Exit code 2 means the output file could not be opened; 1 means any exception.
        if (!out.open(QIODevice::WriteOnly)) _exit(2);
        for (int i = 0; i < kPerProcess; ++i) out.write(settings.NextCounter("SERVER", "IDDAT").toLatin1() + "\n");
      } catch (...) {
        status = 1;
      }
      _exit(status);
    }
    children.append(pid);
  }
  for (const pid_t pid : children) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Each child must have ended normally with code 0, or its values cannot be trusted.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
  QSet<int> values;
  for (int child = 0; child < 2; ++child) {
    QFile in(dir_.filePath(QString("taken%1.txt").arg(child)));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = in.readAll().split('\n');
    for (const QByteArray& line : lines) {
      if (!line.isEmpty()) values.insert(line.toInt());
    }
  }
  // 1000 distinct values running from 1 to 1000 means no value was repeated or skipped.
  EXPECT_EQ(values.size(), 2 * kPerProcess);
  EXPECT_EQ(*std::min_element(values.begin(), values.end()), 1);
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), 2 * kPerProcess);
  // The counter is left one past the last value handed out.
  EXPECT_EQ(SettingsFile(path()).ReadCounter("SERVER", "IDDAT"), QString::number(2 * kPerProcess + 1));
}

}  // namespace
}  // namespace dajdor
