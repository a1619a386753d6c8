/*
 * Exercises the startup sequence against the temporary data directory that DataDirTest provides.
 * Each test prepares files, settings or registry values, calls start or runStartup with a fixed
 * date, and then inspects the returned StartupResult, the files on disk and the messages the
 * scripted interaction collected. The date decides what runs: a second start on the same day skips
 * daily maintenance, while a start one day later runs it. Tests that need maintenance therefore
 * close the first database by ending its scope or calling reset, then start again with
 * kMonday.addDays(1). The helpers compare table layouts with the schema catalogue, join collected
 * messages for failure output, and read counters back from Dajdor.set.
 */
#include "store/startup.h"

#include "data_dir_fixture.h"
#include "store/day_number.h"
#include "store/identifier_counters.h"
#include "store/create_tables.h"
#include "store/machine_settings.h"
#include "store/schema.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "store/qt_printers.h"

namespace dajdor::testing {
namespace {

// A fixed start date, so LASTPACK is predictable and the next-day starts differ from it by exactly
// one day.
const QDate kMonday(2014, 3, 3);

// What a table of the catalogue must look like on disk: DECIMAL(p,s) is a
// numeric field of width p with s decimals.
QStringList expectedLayout(const schema::Table& table) {
  // Each entry reads "NAME TYPE width.decimals": a DECIMAL(8,2) field C1S gives "C1S N 8.2", a
  // CHAR(32) gives "... C 32.0", and a date always gives width 8.
  QStringList out;
  for (const schema::Field& f : table.fields) {
    switch (f.type) {
      case schema::FieldType::Char:
        out.append(QString("%1 C %2.0").arg(f.name).arg(f.size));
        break;
      case schema::FieldType::Decimal:
        out.append(QString("%1 N %2.%3").arg(f.name).arg(f.size).arg(f.decimals));
        break;
      case schema::FieldType::Date:
        out.append(QString("%1 D 8.0").arg(f.name));
        break;
    }
  }
  return out;
}

// Both sides of the layout comparison pass through this, so the case of field names and type
// letters never decides a match.
QStringList upper(QStringList list) {
  for (QString& s : list) s = s.toUpper();
  return list;
}

// One "title: text" line per collected message, used both as assertion output and for substring
// checks across every message at once.
QString messagesOf(const ScriptedInteraction& ui) {
  QStringList texts;
  for (const auto& m : ui.messages) texts.append(m.title + ": " + m.text);
  return texts.join("\n");
}

// An unopenable or missing file reads as empty bytes rather than failing the test.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates the file; a failed ASSERT here returns only from this helper, and the
// calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class StartupTest : public DataDirTest {
 protected:
  void exec(engine::Database& db, const QString& statement) { sql::execute(db, statement); }
  // Returns the raw string stored under SERVER, so non-numeric values such as "abc" can be
  // compared as written.
  QString counter(const QString& key) {
    return SettingsFile(dataFile("Dajdor.set")).ReadCounter("SERVER", key);
  }
};

TEST_F(StartupTest, FirstStartOnAnEmptyFolderCreatesEverything) {
  StartupResult result = start(kMonday);
  // The message list is streamed so an unexpected dialog shows its text in the failure.
  EXPECT_TRUE(ui_.messages.isEmpty()) << messagesOf(ui_).toStdString();
  ASSERT_TRUE(result.database);
  engine::Database& db = *result.database;
  EXPECT_TRUE(result.isLocal);
  EXPECT_EQ(result.paths.dataDir, dataDir());
  EXPECT_TRUE(result.dailyMaintenance);
  EXPECT_TRUE(result.databaseEmpty);
  EXPECT_TRUE(result.villages.isEmpty());

  // Tables not flagged createdAtStartup must be absent; every other table must exist with exactly
  // the catalogue layout.
  for (const schema::Table& table : schema::tables()) {
    if (!table.createdAtStartup) {
      EXPECT_FALSE(db.tableExists(dataFile(table.file).toStdString())) << table.file.toStdString();
      continue;
    }
    ASSERT_TRUE(db.tableExists(dataFile(table.file).toStdString())) << table.file.toStdString();
    EXPECT_EQ(upper(layout(db, dataFile(table.file))), upper(expectedLayout(table))) << table.file.toStdString();
  }

  // CODCL is seeded with twelve rows, IDCOD 1 to 12, which is why its counter below is 13 while
  // every other counter is 1.
  EXPECT_EQ(rows(db, "SELECT IDCOD, GRUPA, CODCLF, CODCLJ, TIP FROM \"" + dataFile("CODCL.dbf") + "\" ORDER BY IDCOD"),
            QStringList({"1|Impozit pe cladiri|||I", "2|Impozit pe teren intravilan|||I",
                         "3|Impozit pe mijloace de transport|||I", "4|Impozit pe teren extravilan|||I",
                         "5|Salubritate|||T", "6|Concesionari|||T", "7|Iluminat|||T", "8|PSI|||T", "9|Paza|||T",
                         "10|Taxa pe pasune|||T", "11|Vehicule lente|||T", "12|Auto neinmatriculate|||T"}));
  EXPECT_EQ(rows(db, "SELECT FORMA, NUME, VALOARE FROM \"" + dataFile("Ini.dbf") + "\""),
            QStringList({"FORM4|PrimariaLab|Primaria Comunei Vale", "FORM4|EC11ZE|0", "FR12|TAX1|125"}));

  for (const IdentifierCounter& c : identifierCounters()) {
    // Counters hold the next free identifier: one past the highest live value, e.g. 12 + 1 = 13
    // for IDCOD.
    EXPECT_EQ(counter(c.key), c.key == "IDCOD" ? "13" : "1") << c.key.toStdString();
  }
  // The later same-day and next-day tests rely on this day number.
  EXPECT_EQ(SettingsFile(dataFile("Dajdor.set")).ReadSetting("SERVER", "LASTPACK"),
            QString::number(dayNumber(kMonday)));
  EXPECT_EQ(MachineSettings().ReadRegistry("VER"), kVersionTitle);
  // The application directory is stored with native separators, so the comparison converts
  // appDir() the same way.
  EXPECT_EQ(MachineSettings().ReadRegistry("CALE"), QDir::toNativeSeparators(appDir()));
  EXPECT_TRUE(result.repairs.isEmpty()) << result.repairs.join(", ").toStdString();
}

TEST_F(StartupTest, WorkTablesLeftByAnInterruptedRunGoAtTheNextStart) {
  // The files are created empty. Every .dbf name goes at the next start while Notes.txt survives;
  // entryList sees only .dbf and .txt files.
  for (const QString name : {"Impozite0.dbf", "Taxe3.dbf", "Debite0.dbf", "Gospo1.dbf", "Detalii.dbf", "Notes.txt"}) {
    QFile file(QDir(appDir()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  start(QDate(2014, 3, 3));
  EXPECT_EQ(QDir(appDir()).entryList({"*.dbf", "*.txt"}, QDir::Files), QStringList{"Notes.txt"});
}

TEST_F(StartupTest, DailyMaintenanceRunsOncePerDayAndPrimingEveryStart) {
  {
    // The scope ends the first result, closing its database before the files below are edited.
    StartupResult first = start(kMonday);
    engine::Database& db = *first.database;
    const QString gospodar = "\"" + dataFile("Gospodar.dbf") + "\"";
    exec(db, "INSERT INTO " + gospodar + " (IDGOS, SATUL, ROL) VALUES (7, \"Vale\", \"1\")");
    exec(db, "INSERT INTO " + gospodar + " (IDGOS, SATUL, ROL) VALUES (8, \"Deal\", \"2\")");
    // Deleting IDGOS 8 leaves a deleted row in the file that only packing reclaims, so the file
    // size shows whether a pack ran.
    exec(db, "DELETE FROM " + gospodar + " WHERE IDGOS=8");
    exec(db, "INSERT INTO \"" + dataFile("DefZone.dbf") + "\" (ID, LOCALIT, ZONA, RANG) VALUES (1, \"Munte\", \"A\", \"IV\")");
  }
  writeFile(dataFile("Sate.lst"), "vechi\r\n");
  // The counter is set below the table's highest live identifier so the next start has to raise
  // it.
  SettingsFile(dataFile("Dajdor.set")).WriteCounter("SERVER", "IDGOS", "3");
  const qint64 sizeWithDeletedRow = QFileInfo(dataFile("Gospodar.dbf")).size();

  StartupResult sameDay = start(kMonday);
  EXPECT_FALSE(sameDay.dailyMaintenance);
  EXPECT_EQ(QFileInfo(dataFile("Gospodar.dbf")).size(), sizeWithDeletedRow);  // not packed
  EXPECT_EQ(readFile(dataFile("Sate.lst")), "vechi\r\n");
  // Priming runs on a same-day start too: the deleted row 8 is not counted, so the counter becomes
  // 7 + 1 = 8.
  EXPECT_EQ(counter("IDGOS"), "8");
  // Vale comes from Gospodar and Munte from DefZone; Deal's only row was deleted, so it is absent.
  EXPECT_EQ(sameDay.villages, QStringList({"Vale", "Munte"}));
  // The database is closed so the next run can rewrite Gospodar.dbf when it packs.
  sameDay.database.reset();

  // runStartup is called directly to attach a progress callback; the steps of a maintenance start
  // add up to 65.
  int progress = 0;
  StartupOptions options;
  options.appDir = appDir();
  options.today = kMonday.addDays(1);
  options.iniRows = fakeIniRows();
  options.stepProgress = [&progress](int n) { progress += n; };
  StartupResult nextDay = runStartup(options, ui_);
  EXPECT_TRUE(nextDay.dailyMaintenance);
  EXPECT_LT(QFileInfo(dataFile("Gospodar.dbf")).size(), sizeWithDeletedRow);
  EXPECT_EQ(readFile(dataFile("Sate.lst")), "Vale\r\nMunte\r\n");
  EXPECT_EQ(progress, 65);
  EXPECT_EQ(SettingsFile(dataFile("Dajdor.set")).ReadSetting("SERVER", "LASTPACK"),
            QString::number(dayNumber(kMonday.addDays(1))));
  EXPECT_TRUE(ui_.messages.isEmpty()) << messagesOf(ui_).toStdString();
}

// Priming only raises: a counter ahead of its tables (another workstation's,
// or rows deleted since) stays; one behind every table holding its values
// moves past them all. Copies of the settings file a killed write left go.
TEST_F(StartupTest, PrimingRaisesCountersPastEveryTableAndNeverLowersOne) {
  {
    StartupResult first = start(kMonday);
    engine::Database& db = *first.database;
    exec(db, "INSERT INTO \"" + dataFile("Gospodar.dbf") + "\" (IDGOS, SATUL, ROL) VALUES (7, \"Vale\", \"1\")");
    // IDANUL 4279 must lift the IDANUL counter to 4280, and IDCHIT 3 must give 4.
    exec(db, "INSERT INTO \"" + dataFile("UndelSold.dbf") + "\" (IDANUL, IDGOS, IDRES) VALUES (4279, 7, 1)");
    exec(db, "INSERT INTO \"" + dataFile("Chitante.dbf") + "\" (IDCHIT, IDGOS, IDANUL) VALUES (3, 7, 4279)");
  }
  SettingsFile settings(dataFile("Dajdor.set"));
  // 99 is above the highest IDGOS (7), so it stays; 1 is below 4279, so it is raised; "abc" is not
  // a number and is only reported.
  settings.WriteCounter("SERVER", "IDGOS", "99");
  settings.WriteCounter("SERVER", "IDANUL", "1");
  settings.WriteCounter("SERVER", "IDRES", "abc");
  // A leftover copy of the settings file beside the real one must be removed.
  writeFile(dataFile("Dajdor.set.Xy12Zq"), "IDGOS=1\r\n");
  start(kMonday);
  EXPECT_EQ(counter("IDGOS"), "99");
  EXPECT_EQ(counter("IDANUL"), "4280");
  EXPECT_EQ(counter("IDCHIT"), "4");
  EXPECT_EQ(counter("IDRES"), "abc");  // told, left for the administrator
  EXPECT_TRUE(messagesOf(ui_).contains("IDRES")) << messagesOf(ui_).toStdString();
  EXPECT_FALSE(QFile::exists(dataFile("Dajdor.set.Xy12Zq")));
}

TEST_F(StartupTest, RowsOfVanishedVillagesGoWhenTheyHaveAVillageAndARole) {
  {
    StartupResult first = start(kMonday);
    engine::Database& db = *first.database;
    exec(db, "INSERT INTO \"" + dataFile("Gospodar.dbf") + "\" (IDGOS, SATUL, ROL) VALUES (1, \"Vale\", \"1\")");
    // Doubled quotes inside the literal give the village name Deal "Mare", which checks that
    // matching keeps embedded quotes.
    exec(db, "INSERT INTO \"" + dataFile("DefZone.dbf") + "\" (ID, LOCALIT) VALUES (1, \"Deal \"\"Mare\"\"\")");
    for (const char* table : {"Chitante.dbf", "Datorii.dbf", "SoldCalc.dbf"}) {
      const QString into = "INSERT INTO \"" + dataFile(table) + "\" (SATUL, ROL) VALUES ";
      // Vale is known from Gospodar and Deal "Mare" from DefZone. Munte/3 is unknown and has a
      // role, so it goes; Munte with no role and the row with no village stay.
      for (const char* values : {"(\"Vale\", \"1\")", "(\"Deal \"\"Mare\"\"\", \"2\")", "(\"Munte\", \"3\")",
                                 "(\"Munte\", \"\")", "(\"\", \"4\")"}) {
        exec(db, into + values);
      }
    }
  }
  // A same-day start keeps the unknown Munte/3 row.
  StartupResult sameDay = start(kMonday);
  EXPECT_EQ(rows(*sameDay.database, "SELECT SATUL FROM \"" + dataFile("Datorii.dbf") + "\" WHERE ROL=\"3\""),
            QStringList({"Munte"}));  // only the day's first start cleans up
  sameDay.database.reset();

  StartupResult nextDay = start(kMonday.addDays(1));
  for (const char* table : {"Chitante.dbf", "Datorii.dbf", "SoldCalc.dbf"}) {
    // Four of the five rows remain in each table, in ORDER BY order, with the empty village first.
    EXPECT_EQ(rows(*nextDay.database, "SELECT SATUL, ROL FROM \"" + dataFile(table) + "\" ORDER BY SATUL, ROL"),
              QStringList({"|4", "Deal \"Mare\"|2", "Munte|", "Vale|1"}))
        << table;
  }
}

TEST_F(StartupTest, NoVillageAtAllRemovesNothing) {
  {
    StartupResult first = start(kMonday);
    exec(*first.database, "INSERT INTO \"" + dataFile("Chitante.dbf") + "\" (SATUL, ROL) VALUES (\"Vale\", \"1\")");
  }
  StartupResult nextDay = start(kMonday.addDays(1));
  // With no village known anywhere, no row counts as belonging to a vanished village, and no
  // Sate.lst is written.
  EXPECT_TRUE(nextDay.villages.isEmpty());
  EXPECT_EQ(rows(*nextDay.database, "SELECT SATUL FROM \"" + dataFile("Chitante.dbf") + "\""), QStringList({"Vale"}));
  EXPECT_FALSE(QFile::exists(dataFile("Sate.lst")));
}

TEST_F(StartupTest, IncompleteSharedDirectoryIsReportedAndTheRunWorksLocally) {
  // A shared directory with every table but Pag7.dbf.
  const QString server = dir_.filePath("server");
  {
    ASSERT_TRUE(QDir().mkpath(server));
    engine::Database db(server.toStdString());
    for (const QString& file : sharedDirectoryTables()) {
      // Every shared table except Pag7.dbf is created, each with a single IDGOS field.
      if (file != "Pag7.dbf") sql::execute(db, "CREATE TABLE \"" + server + "/" + file + "\" (IDGOS DECIMAL(10,0))");
    }
  }
  // The registry value ends in a slash, yet the expected message shows the path without it.
  MachineSettings().WriteRegistry("SERVER", server + "/");
  StartupResult result = start(kMonday);
  ASSERT_FALSE(ui_.messages.isEmpty());
  const auto& message = ui_.messages.first();
  EXPECT_EQ(message.title, "Conectare server");
  EXPECT_EQ(message.text, "Baza de date " + server +
                              "\rNU este accesibila sau este incompleta!\rVerificati conexiunea si baza si reporniti programul!");
  EXPECT_EQ(message.kind, MessageKind::Error);
  EXPECT_EQ(message.buttons, Button::Ok);
  // After the error the run falls back to the local data directory and creates its tables there.
  EXPECT_TRUE(result.isLocal);
  EXPECT_EQ(result.paths.dataDir, dataDir());
  EXPECT_TRUE(QFile::exists(dataFile("Gospodar.dbf")));
}

TEST_F(StartupTest, ClientOfACompleteSharedDirectoryLeavesItsTablesAlone) {
  // The server machine's directory, one name as another system wrote it.
  const QString server = dir_.filePath("server");
  ASSERT_TRUE(QDir().mkpath(server));
  {
    engine::Database db(server.toStdString());
    SettingsFile serverSettings(server + "/Dajdor.set");
    CreateTables(db, server, fakeIniRows(), serverSettings, ui_, dir_.filePath("no-models"));
    serverSettings.WriteCounter("SERVER", "IDGOS", "50");
  }
  // The renamed file must still count as present, so table names are matched without regard to
  // case.
  ASSERT_TRUE(QFile::rename(server + "/Pag7.dbf", server + "/PAG7.DBF"));
  // Somatii.dbf is removed from the server, and its absence draws no message.
  ASSERT_TRUE(QFile::remove(server + "/Somatii.dbf"));
  // No trailing slash here, and dataDir equals server exactly.
  MachineSettings().WriteRegistry("SERVER", server);

  StartupResult result = start(kMonday);
  EXPECT_TRUE(ui_.messages.isEmpty()) << messagesOf(ui_).toStdString();
  EXPECT_FALSE(result.isLocal);
  EXPECT_EQ(result.paths.dataDir, server);
  EXPECT_FALSE(QFile::exists(server + "/Somatii.dbf"));  // clients create nothing
  SettingsFile serverSettings(server + "/Dajdor.set");
  EXPECT_EQ(serverSettings.ReadCounter("SERVER", "IDGOS"), "50");  // nor prime
  EXPECT_EQ(serverSettings.ReadSetting("SERVER", "LASTPACK"), "");  // nor pack
  // The local data directory still exists although the run uses the server's.
  EXPECT_TRUE(QDir(dataDir()).exists());
}

TEST_F(StartupTest, DamagedTableAndSettingsAreReportedAndTheRestStillRuns) {
  start(kMonday);
  // 700 bytes of 0x07 replace the table, so it cannot be read as a table.
  const QByteArray garbage(700, '\x07');
  writeFile(dataFile("Gospodar.dbf"), garbage);
  // An unparsable line is appended; the counter written afterwards must still be readable.
  writeFile(dataFile("Dajdor.set"), readFile(dataFile("Dajdor.set")) + "\x01\x02 broken\r\n");
  SettingsFile(dataFile("Dajdor.set")).WriteCounter("SERVER", "IDGOS", "55");
  // Messages from the first start are dropped so only the damaged start's messages are checked.
  ui_.messages.clear();

  StartupResult result = start(kMonday.addDays(1));
  ASSERT_TRUE(result.database);
  const QString all = messagesOf(ui_);
  EXPECT_TRUE(all.contains("Fisier de setari")) << all.toStdString();
  EXPECT_TRUE(all.contains("Gospodar.dbf")) << all.toStdString();
  EXPECT_EQ(readFile(dataFile("Gospodar.dbf")), garbage);  // never overwritten
  EXPECT_TRUE(readFile(dataFile("Dajdor.set")).contains("\x01\x02 broken\r\n"));
  // IDGOS stays 55 because the damaged Gospodar.dbf cannot supply a highest value, while CODCL
  // still primes IDCOD to 13.
  EXPECT_EQ(counter("IDGOS"), "55");  // its table could not tell
  EXPECT_EQ(counter("IDCOD"), "13");
  // Existing tables, even a damaged one, mean the database does not count as empty.
  EXPECT_FALSE(result.databaseEmpty);
}

// Another program keeps the taxpayers table to itself during the day's first start.
TEST_F(StartupTest, LockedTableIsReportedAndTheRestStillRuns) {
  start(kMonday).database.reset();
  ui_.messages.clear();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The child process opens Gospodar.dbf with the second argument true and holds it while the
  // parent starts.
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  // Only the child runs this branch; _exit skips atexit handlers and static destructors, so no
  // gtest teardown runs in the child.
  if (holder == 0) {
    try {
      engine::Database db(dataDir().toStdString());
      auto cursor = db.openTable(dataFile("Gospodar.dbf").toStdString(), true);
      // One byte on the pipe tells the parent the table is held; pause then keeps it held until
      // SIGTERM.
      if (write(ready[1], "x", 1) != 1) _exit(1);
      pause();
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  char signal = 0;
  // Blocking on the pipe ensures the start below runs while the child holds the table.
  ASSERT_EQ(read(ready[0], &signal, 1), 1);

  StartupResult result = start(kMonday.addDays(1));
  // The child is killed only after start returns, then reaped with waitpid, and both pipe ends are
  // closed.
  kill(holder, SIGTERM);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);

  ASSERT_TRUE(result.database);
  const QString all = messagesOf(ui_);
  EXPECT_TRUE(all.contains("Gospodar.dbf")) << all.toStdString();
  EXPECT_TRUE(result.dailyMaintenance);
  EXPECT_EQ(counter("IDCOD"), "13");  // the other counters are still primed
  // IDGOS stays at the first start's 1, since the held table blocked its priming.
  EXPECT_EQ(counter("IDGOS"), "1");
  // One message for the whole start, naming each step the lock stopped.
  ASSERT_EQ(ui_.messages.size(), 1) << all.toStdString();
  EXPECT_EQ(ui_.messages.first().title, "Initializare");
  EXPECT_EQ(ui_.messages.first().kind, MessageKind::Error);
  for (const char* step : {"Lista satelor", "Intretinere zilnica", "Contoare"}) {
    EXPECT_TRUE(all.contains(step)) << step;
  }
}

TEST_F(StartupTest, DataFolderThatCannotBeCreatedIsReported) {
  // A plain file at the Data path keeps the folder from being created; the file must come through
  // unchanged.
  writeFile(dir_.filePath("Data"), "not a folder");
  StartupResult result = start(kMonday);
  ASSERT_FALSE(ui_.messages.isEmpty());
  EXPECT_TRUE(ui_.messages.first().text.contains("nu poate fi creat")) << messagesOf(ui_).toStdString();
  EXPECT_FALSE(result.database);
  EXPECT_EQ(readFile(dir_.filePath("Data")), "not a folder");
}

}  // namespace
}  // namespace dajdor::testing
