/*
 * Tests the agricultural register import end to end. Each test writes register rows through the
 * fixture helpers, runs the import or one of its steps (PrepareRegisterCopy, ImportRegisterBackup,
 * RunDailyRegisterUpdate), and then compares rows read back as pipe-joined text. The behaviour
 * covered is households becoming taxpayers, land and buildings filling the pages, duplicate roles,
 * an empty register or a cancelled choice, the daily update with its safety copy, the unpacking of
 * backups, and the import being all-or-nothing when it fails or its process is killed. TMPDIR
 * points at a folder private to each test, so the import's work folders can be counted.
 */
#include "engine/crash_support.h"
#include "register/register_copy.h"
#include "register/register_copy_fixture.h"
#include "register/register_source.h"
#include "store/backup.h"
#include "store/engine/storage/journal_io.h"
#include "store/files.h"
#include "store/sql_helpers.h"
#include "store/version.h"
#include "store/village_file.h"
#include "support/insert_row.h"
#include "support/statement_rows.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <zlib.h>


using namespace dajdor::reg;

namespace dajdor::testing {
namespace {

// The column order matches the expected strings in the first test, for example "12|VALENI|POPESCU
// ION|...".
const QString kTaxpayerColumns = "ROL, SATUL, NUMEP, CNP, ADRESA, TIP, SCCLAD, SCCC, SCTI, SCAUTO, SCTE, OBS, NOTAX";

class RegisterImportTest : public RegisterCopyTest {
 protected:
  // The import's work folders go to the temporary folder: a private one keeps
  // the imports of tests running beside this one out of its comparisons.
  void SetUp() override {
    RegisterCopyTest::SetUp();
    // A null value means TMPDIR was unset; TearDown restores either state, so later tests in the
    // same process see the original temporary folder.
    savedTemp_ = qgetenv("TMPDIR");
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("tmp")));
    qputenv("TMPDIR", QFile::encodeName(dir_.filePath("tmp")));
  }
  void TearDown() override {
    if (savedTemp_.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", savedTemp_);
    RegisterCopyTest::TearDown();
  }
  QStringList taxpayers() { return rows("SELECT " + kTaxpayerColumns + " FROM %1 ORDER BY ROL", tables::Gospodar); }
  // Every row of the register and of the pages, to compare before and after.
  QStringList everything() {
    QStringList all;
    for (const QString& table : {tables::Gospodar, tables::Pag1, tables::Pag2, tables::Pag4, tables::Pag5,
                                 tables::Pag6, tables::Pag7, tables::Pag8})
      all += rows("SELECT * FROM %1 ORDER BY IDGOS", table);
    return all;
  }
  // One household of type 1 in VALENI (zone B, rank II) whose taxpayer the
  // import makes; its IDGOS.
  std::int64_t oneHousehold(const Values& landAreas, const Values& buildingValues = {},
                            RegisterSelection selection = {}) {
    // VALENI is zone B, rank II, so page values are expected in the B columns. Land and building
    // rows are only written when their lists are non-empty, so an empty list means no Cap2A or
    // Cap11 row at all.
    zone("VALENI", "B", "II");
    volume(1, "VALENI", 1);
    household(1, 1, "7", {{"NUME1", sql::quote("POP ION")}});
    if (!landAreas.isEmpty()) land(1, landAreas);
    if (!buildingValues.isEmpty()) buildings(1, buildingValues);
    EXPECT_TRUE(import(selection));
    // IDGOS is assigned by the import, so it is looked up by the role; value(0) yields 0 when no
    // taxpayer was made.
    return rows("SELECT IDGOS FROM %1 WHERE ROL=\"7\"", tables::Gospodar).value(0).toLongLong();
  }
  QByteArray savedTemp_;
  QStringList titles() const {
    QStringList out;
    // Each message is formatted as "title: text", so expected messages include their titles.
    for (const auto& m : ui_.messages) out.append(m.title + ": " + m.text);
    return out;
  }
};

TEST_F(RegisterImportTest, HouseholdsBecomeTaxpayersByVolumeTypeAndAMatchKeepsItsIdAndExemptions) {
  const std::int64_t known = add("VALENI", "12", "VECHI");
  // The UPDATE has no WHERE clause and touches every taxpayer, which here is only the one just
  // added.
  exec("UPDATE %1 SET SCCLAD=\"DA\", SCTE=40, OBS=\"nota\", NOTAX=\"DA\"", tables::Gospodar);
  volume(1, "VALENI", 1);
  volume(2, "VALENI", 2);
  volume(3, "VALENI", 3);
  volume(4, "DEALU", 4);
  household(1, 1, "12", {{"NUME1", sql::quote("POPESCU ION")}, {"CNP1", sql::quote("1800101221144")},
                         {"STRADA1", sql::quote("Morii")}, {"NR1", sql::quote("12")}});
  // For the type-2 volume the address expected below is only "nr.7": NR2 is trimmed and STRADA1 is
  // not used.
  household(2, 2, "13", {{"NUME1", sql::quote("ION ANA")}, {"NR2", sql::quote(" 7 ")}, {"STRADA1", sql::quote("X")}});
  household(3, 3, "14", {{"NUME3", sql::quote("AGRO SRL")}, {"NUIR", sql::quote("123456")},
                         {"STRADA3", sql::quote("Mare")}});
  household(4, 4, "15", {{"NUME4", sql::quote("FERMA SA")}, {"NUIR", sql::quote("999")}});

  const auto summary = import();

  ASSERT_TRUE(summary);
  // Four households, but only three new taxpayers: role 12 in VALENI matches the added one. Per
  // the expected rows, that taxpayer takes the register's name, CNP and address and keeps SCCLAD,
  // SCTE and OBS, while NOTAX comes out NU although it was DA. Volumes of type 1 and 2 give FIZICA
  // and types 3 and 4 give JURIDICA, with NUIR in the CNP column.
  EXPECT_EQ(summary->households, 4);
  EXPECT_EQ(summary->newTaxpayers, 3);
  EXPECT_EQ(taxpayers(), (QStringList{
                             "12|VALENI|POPESCU ION|1800101221144|str. Morii nr.12|FIZICA|DA|NU|NU|NU|40|nota|NU",
                             "13|VALENI|ION ANA||nr.7|FIZICA|NU|NU|NU|NU|0||NU",
                             "14|VALENI|AGRO SRL|123456|str. Mare|JURIDICA|NU|NU|NU|NU|0||NU",
                             "15|DEALU|FERMA SA|999||JURIDICA|NU|NU|NU|NU|0||NU",
                         }));
  // The matched household kept its IDGOS; the new ones follow it in one block.
  EXPECT_EQ(rows("SELECT IDGOS FROM %1 ORDER BY ROL", tables::Gospodar),
            (QStringList{QString::number(known), QString::number(known + 1), QString::number(known + 2),
                         QString::number(known + 3)}));
  // The village file holds each locality once, sorted, so DEALU comes before VALENI.
  EXPECT_EQ(readVillageFile(dataDir()), (QStringList{"DEALU", "VALENI"}));
  // On failure the messages are streamed, so the assertion shows what the import reported.
  EXPECT_TRUE(ui_.messages.isEmpty()) << titles().join('\n').toStdString();
}

TEST_F(RegisterImportTest, UnbuiltLandGoesToTheHouseholdsZoneOnly) {
  const std::int64_t id = oneHousehold({{"EXTRA4", "5000"}, {"EXTRA5", "3000"}, {"EXTRA6", "1000"},
                                        {"EXTRA1", "100"}, {"EXTRA9", "50"}, {"EXTRA8", "200"},
                                        {"EXTRA10", "999"}, {"EXTRA16", "20000.4"}});
  EXPECT_EQ(pageValue(tables::Pag1, id, "L3B, L4B, L1B, L5B, L6B, L11B, L10B"), "0.3|0.1|0.015|0.02|-0.02|2|0");
  QStringList otherZones;
  // Builds the names L1A through L11E for zones A, C, D and E and sums them; a sum of 0 is
  // expected, because all land goes to the household's zone B.
  for (int n = 1; n <= 11; ++n)
    for (const char* z : {"A", "C", "D", "E"}) otherZones.append(QStringLiteral("L%1%2").arg(n).arg(z));
  EXPECT_EQ(pageValue(tables::Pag1, id, otherZones.join('+')), "0");
}

TEST_F(RegisterImportTest, YardLandIsTheBuiltUpAreaLessWhatTheBuildingsStandOn) {
  struct Case {
    const char* name;
    Values land;
    Values buildings;
    const char* yard;  // CCB, m²
  };
  // Building areas come in hundredths of m², and CCB = INTRA14 + EXTRA14 − footprint. S1 12000 is
  // 120 m², so 1500 − 120 = 1380; with EXTRA14 the total is 1700 − 120 = 1580; the annexes S7 +
  // S13 + S19 = 8000 give 80 m², so 1420; S1 150001 is 1500.01 m², more than 1500, so CCB stops at
  // 0 instead of going negative.
  const Case cases[] = {
      {"buildings of 120 m2", {{"INTRA14", "1500"}}, {{"S1", "12000"}}, "1380"},
      {"with the yard outside", {{"INTRA14", "1500"}, {"EXTRA14", "200"}}, {{"S1", "12000"}}, "1580"},
      {"annexes count too", {{"INTRA14", "1500"}}, {{"S7", "5000"}, {"S13", "2000"}, {"S19", "1000"}}, "1420"},
      {"more built than the yard", {{"INTRA14", "1500"}}, {{"S1", "150001"}}, "0"},
  };
  zone("VALENI", "B", "II");
  volume(1, "VALENI", 1);
  int idid = 0;
  // Every case is its own household with IDID equal to its role, and all of them go through a
  // single import.
  for (const Case& c : cases) {
    ++idid;
    household(idid, 1, QString::number(idid));
    land(idid, c.land);
    buildings(idid, c.buildings);
  }
  ASSERT_TRUE(import());
  idid = 0;
  for (const Case& c : cases) {
    const auto id = rows("SELECT IDGOS FROM %1 WHERE ROL=\"" + QString::number(++idid) + "\"", tables::Gospodar);
    EXPECT_EQ(pageValue(tables::Pag4, id.value(0).toLongLong(), "CCB, CCA+CCC+CCD+CCE"), QString(c.yard) + "|0")
        << c.name;
  }
}

TEST_F(RegisterImportTest, WithoutTheBuildingsTheYardLosesTheAreaOfTheBuildingsPage) {
  zone("VALENI", "B", "II");
  const std::int64_t id = add("VALENI", "7", "POP ION");
  exec("UPDATE %1 SET C1S=100, C2S=20.5, CAS=9.5, CAS2=10", tables::Pag2);
  volume(1, "VALENI", 1);
  household(1, 1, "7");
  land(1, {{"INTRA14", "1500"}, {"INTRA1", "2500"}, {"INTRA4", "700"}});
  buildings(1, {{"S1", "90000"}});
  // Land only, buildings not taken. CCB then subtracts the areas already on the buildings page,
  // 100 + 20.5 + 9.5 + 10 = 140, so 1500 − 140 = 1360, and ignores Cap11's 900 m². INTRA1 2500
  // becomes AL1B 0.25.
  ASSERT_TRUE(import({true, false}));
  EXPECT_EQ(pageValue(tables::Pag4, id, "CCB, AL1B, AL1A"), "1360|0.25|0");
  EXPECT_EQ(pageValue(tables::Pag2, id, "C1S"), "100");  // the buildings were not taken
}

TEST_F(RegisterImportTest, CapElevenBuildingsBecomeDwellingsWithTheFirstAnnex) {
  const std::int64_t id = oneHousehold({}, {{"S1", "5000"}, {"S2", "2"}, {"S3", "1960"}, {"S4", "8050"}, {"S5", "4"},
                                            {"S6", "1975"}, {"S13", "1000"}, {"S14", "550"}});
  // S1 5000 gives C1S 50, S4 8050 gives C2S 80.5, and the years S3 and S6 become C1A and C2A. The
  // second dwelling and the annex take the household's zone B and rank II.
  EXPECT_EQ(pageValue(tables::Pag2, id, "C1S, C1C, C1A, NR1, C2S, C2C, C2A, C2Z, C2R, NR2, C3S, NR3, C5S, NR5"),
            "50|0|1960|1|80.5|1|1975|B|II|2|0|3|0|1");
  // S13 1000 plus S14 550 give the first annex CAS 15.5, with the year 1960.
  EXPECT_EQ(pageValue(tables::Pag2, id, "CAS, CAA, CAC, CAZ, CAR, CAS2, CAC2"), "15.5|1960|0|B|II|0|1");
  // The untaken fields are blank: value 0, depreciation NU, and the dates on 1 January of the work
  // year.
  EXPECT_EQ(pageValue(tables::Pag2, id, "V1, AM1, DINV1, AMA1, DINVA2"), "0|NU|01.01.2014|NU|01.01.2014");
}

TEST_F(RegisterImportTest, AnAnnexWithAnAreaKeepsItsYearAndTheValuedLinesStay) {
  zone("VALENI", "B", "II");
  const std::int64_t id = add("VALENI", "7", "POP ION");
  exec("UPDATE %1 SET CAS=20, CAA=1990, CAC=1, V1=5000, AM1=\"DA\", AMA1=\"DA\", VA1=700", tables::Pag2);
  volume(1, "VALENI", 1);
  household(1, 1, "7");
  buildings(1, {{"S1", "5000"}, {"S3", "1960"}, {"S13", "1550"}});
  ASSERT_TRUE(import());
  // The area CAS is replaced by 15.5, while the annex's existing year 1990 and CAC stay instead of
  // 1960. The valued first line, with V1, AM1, VA1 and AMA1, stays as it was.
  EXPECT_EQ(pageValue(tables::Pag2, id, "CAS, CAA, CAC, V1, AM1, VA1, AMA1, V2, AM2"), "15.5|1990|1|5000|DA|700|DA|0|NU");
}

TEST_F(RegisterImportTest, AHouseholdWithoutCapElevenKeepsItsBuiltUpLandPage) {
  zone("VALENI", "B", "II");
  const std::int64_t id = add("VALENI", "7", "POP ION");
  exec("UPDATE %1 SET CCB=250, AL1C=0.5", tables::Pag4);
  volume(1, "VALENI", 1);
  household(1, 1, "7");
  land(1, {{"INTRA14", "1000"}, {"INTRA1", "3000"}, {"EXTRA1", "4000"}});
  ASSERT_TRUE(import());
  // With no Cap11 row the built-up land page is left alone: CCB 250 and AL1C stay, and INTRA1 3000
  // is not written to AL1B. The unbuilt EXTRA1 4000 still reaches L1B as 0.4.
  EXPECT_EQ(pageValue(tables::Pag4, id, "CCB, AL1C, AL1B"), "250|0.5|0");
  EXPECT_EQ(pageValue(tables::Pag1, id, "L1B"), "0.4");
}

TEST_F(RegisterImportTest, EveryTaxpayerHasAllSevenPagesAfterAnImport) {
  const std::int64_t bare = 500;
  // A taxpayer inserted directly, with no page rows, under the fixed IDGOS 500, so it can be read
  // below as `bare`.
  exec("INSERT INTO %1 (IDGOS, SATUL, ROL, NUMEP) VALUES (500, \"DEALU\", \"1\", \"FARA PAGINI\")", tables::Gospodar);
  add("VALENI", "9", "CU PAGINI");
  volume(1, "VALENI", 1);
  // Roles 21 to 23: only the first has land and only the second has buildings, so some households
  // get neither row.
  for (int n = 1; n <= 3; ++n) household(n, 1, QString::number(n + 20));
  land(1, {{"EXTRA1", "100"}});
  buildings(2, {{"S1", "100"}});
  ASSERT_TRUE(import());
  const QStringList ids = rows("SELECT IDGOS FROM %1 ORDER BY IDGOS", tables::Gospodar);
  // Five taxpayers: the bare one, the one added with pages, and three new ones.
  ASSERT_EQ(ids.size(), 5);
  for (const QString& table : {tables::Pag1, tables::Pag2, tables::Pag4, tables::Pag5, tables::Pag6, tables::Pag7,
                               tables::Pag8})
    EXPECT_EQ(rows("SELECT IDGOS FROM %1 ORDER BY IDGOS", table), ids) << table.toStdString();
  // A completed page is blank: numbers 0, texts empty, the dates 1 January.
  EXPECT_EQ(pageValue(tables::Pag2, bare, "C1S, C1Z, AM1, DINV1, CAC"), "0|||01.01.2014|0");
  // Adding columns gives a single value, which must be 0 on a blank page.
  EXPECT_EQ(pageValue(tables::Pag8, bare, "LIN1+SOLD4"), "0");
}

TEST_F(RegisterImportTest, ThePreparationLeavesOutCancelledHouseholdsRolesThatAreNoneAndOtherYears) {
  volume(1, "VALENI", 1);
  household(1, 1, "3");
  // Only roles 3 and A1 survive the preparation: the cancelled household, the empty role and "0A"
  // are left out.
  household(2, 1, "4", {{"ANULAT", sql::quote("DA")}});
  household(3, 1, "");
  household(4, 1, "0A");
  household(5, 1, "A1");
  // The Cap2A row of IDID 1 is of 2013, so it goes although its household stays; only IDID 5's
  // work-year row remains.
  insertRow(*registerDb_, registerDir(), source::Cap2A, {{"IDID", "1"}, {"ANUL", "2013"}, {"EXTRA1", "900"}});
  insertRow(*registerDb_, registerDir(), source::Cap2A, {{"IDID", "5"}, {"ANUL", "2014"}, {"EXTRA1", "100"}});
  // Empty files of tables the import does not read; after preparation the copy holds exactly
  // source::tables().size() dbf files, so they are no longer in it.
  for (const char* unread : {"Cap3.dbf", "LOG.DBF"}) {
    QFile file(registerDir() + "/" + unread);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const RegisterWorkDir work("RA");
  // The preparation works on a copy inside the private temporary folder.
  ASSERT_TRUE(CopyDirectory(registerDir(), work.path()));

  PrepareRegisterCopy(work.path(), kWorkYear, ui_);

  EXPECT_EQ(CountRegisterPositions(work.path()), 2);
  EXPECT_EQ(QDir(work.path()).entryList({"*.dbf", "*.DBF"}).size(), source::tables().size());
  // Exactly one progress text is shown during the preparation.
  EXPECT_EQ(ui_.progressTexts, QStringList{"Pregatire baza..."});
  engine::Database copy(work.path().toStdString(), engine::Database::Mode::Scratch);
  EXPECT_EQ(statementRows(copy, "SELECT IDID FROM " + sql::table(work.path(), source::Cap2A)), QStringList{"5"});
  // The register's own folder is never touched.
  EXPECT_EQ(CountRegisterPositions(registerDir()), 5);
}

TEST_F(RegisterImportTest, DuplicateRolesInOneLocalityStopTheImportWithTheirCount) {
  struct Case {
    const char* name;
    QStringList localities;  // of the households of roles 7, 7, 5, 5
    const char* message;
  };
  const Case cases[] = {
      {"the same locality twice", {"VALENI", "VALENI", "DEALU", "DEALU"},
       "Exista in baza RA 2 de ROL-uri dublate!!\rDe exemplu, localitatea DEALU ROL 5!\r"
       "Corectati in RA si mai reveniti!"},
      {"the same role in other localities", {"VALENI", "DEALU", "VALENI", "DEALU"}, ""},
      {"the first duplicate without a locality", {"VALENI", "VALENI", " ", " "}, ""},
  };
  for (const Case& c : cases) {
    // Both tables are emptied before each case, so the households of earlier cases do not add to
    // the duplicates.
    for (const QString& file : {source::Identificare, source::Volume})
      sql::execute(*registerDb_, "DELETE FROM " + sql::table(registerDir(), file));
    const QStringList roles{"7", "7", "5", "5"};
    for (int n = 1; n <= 4; ++n) {
      volume(n, c.localities[n - 1], 1);
      household(n, n, roles[n - 1]);
    }
    EXPECT_EQ(FindDuplicateRoles(registerDir()).toStdString(), c.message) << c.name;
    // An empty message means the import is not stopped, so only the first case runs it.
    if (QString(c.message).isEmpty()) continue;
    const QStringList before = everything();
    EXPECT_FALSE(import());
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Problema in baza RA 2010: ") + c.message});
    // A refused import writes nothing: every register and page row matches the snapshot taken
    // before it.
    EXPECT_EQ(everything(), before);
  }
}

TEST_F(RegisterImportTest, AnEmptyRegisterOrACancelledSelectionImportsNothing) {
  volume(1, "VALENI", 1);
  // The only household has an empty role, so no position counts and the import refuses with the
  // empty-register message.
  household(1, 1, "", {{"NUME1", sql::quote("FARA ROL")}});
  EXPECT_FALSE(import());
  EXPECT_EQ(titles(), QStringList{"Actualizare din RA: Baza de date specificata este goala\r"
                                  "sau nu are trecut numarul unic de ROL!"});
  household(2, 1, "3");
  ui_.messages.clear();
  reg::RegisterImportRequest cancelled = request();
  // The chooser sees the work year and one position, since only the role-3 household counts;
  // returning an empty selection cancels without a message and without writing.
  cancelled.choose = [](int year, std::int64_t positions) {
    EXPECT_EQ(year, kWorkYear);
    EXPECT_EQ(positions, 1);
    return std::optional<RegisterSelection>();
  };
  EXPECT_FALSE(ImportRegisterDirectory(registerDir(), cancelled, ui_));
  EXPECT_TRUE(ui_.messages.isEmpty());
  EXPECT_TRUE(taxpayers().isEmpty());
}

TEST_F(RegisterImportTest, TheDailyUpdateKeepsASafetyCopyOfTheDataBeforeItImports) {
  add("VALENI", "7", "VECHI");
  volume(1, "VALENI", 1);
  household(1, 1, "7", {{"NUME1", sql::quote("NOU")}});
  household(2, 1, "8", {{"NUME1", sql::quote("ALTUL")}});
  const QString safetyCopy = dir_.filePath("DataOld");
  ASSERT_TRUE(QDir().mkpath(safetyCopy));
  // A leftover file in the safety-copy folder; after the update it is gone, so the folder holds
  // only the fresh copy.
  QFile leftover(safetyCopy + "/Vechi.dbf");
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  int unattended = 0;
  // The callback counts how often it runs and checks that no new taxpayer exists yet, which shows
  // it runs before the import writes.
  const auto summary = RunDailyRegisterUpdate(registerDir(), safetyCopy, request().target, [&] {
    ++unattended;
    EXPECT_EQ(taxpayers().size(), 1);  // called right before the import
  }, ui_);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->newTaxpayers, 1);
  EXPECT_EQ(unattended, 1);
  EXPECT_FALSE(QFile::exists(safetyCopy + "/Vechi.dbf"));
  engine::Database old(safetyCopy.toStdString());
  // The safety copy holds the data as it was before the import: only the old taxpayer, VECHI.
  EXPECT_EQ(statementRows(old, "SELECT NUMEP FROM " + sql::table(safetyCopy, tables::Gospodar)), QStringList{"VECHI"});
  EXPECT_EQ(taxpayers().size(), 2);

  // Without a safety copy nothing is imported.
  const QString blocked = dir_.filePath("blocat");
  // A plain file where the safety-copy folder should be, so no copy can be made.
  QFile file(blocked);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  household(3, 1, "9");
  ui_.messages.clear();
  EXPECT_FALSE(RunDailyRegisterUpdate(registerDir(), blocked, request().target, [&] { ++unattended; }, ui_));
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Actualizare din RA");
  EXPECT_TRUE(ui_.messages[0].text.contains("Copia de siguranta")) << ui_.messages[0].text.toStdString();
  // The callback did not run again and no taxpayer was added: without a safety copy the update
  // stops before importing.
  EXPECT_EQ(unattended, 1);
  EXPECT_EQ(taxpayers().size(), 2);
}

QByteArray int32(qint32 v) {
  // Four bytes, little-endian.
  QByteArray bytes(4, '\0');
  qToLittleEndian(v, bytes.data());
  return bytes;
}

// A backup of the register's layout with one entry of any name.
QByteArray oneEntryBackup(const QByteArray& name, const QByteArray& content) {
  // The layout is entry count, name length, name, original size and then a zlib stream at level 9.
  // The buffer is sized by compressBound and shrunk afterwards to the size compress2 reports.
  uLongf size = compressBound(uLong(content.size()));
  QByteArray packed(qsizetype(size), '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.constData()),
            uLong(content.size()), 9);
  packed.resize(qsizetype(size));
  return int32(1) + int32(qint32(name.size())) + name + int32(qint32(content.size())) + packed;
}

TEST_F(RegisterImportTest, ABackupIsTakenOnlyWithItsExactExtensionAndWithPlainEntryNames) {
  volume(1, "VALENI", 1);
  household(1, 1, "7", {{"NUME1", sql::quote("POP ION")}});
  // The register database is closed first so that its files are complete on disk before they are
  // compressed.
  registerDb_.reset();
  QStringList files;
  for (const QString& name : QDir(registerDir()).entryList(QDir::Files)) files.append(registerDir() + "/" + name);
  const QString good = dir_.filePath("ra.rg1");
  CompressFiles(good, files);
  const QString capitals = dir_.filePath("RA.RG1");
  // The same content under an upper-case extension is refused, as the cases below expect, because
  // only the exact extension is taken.
  ASSERT_TRUE(QFile::copy(good, capitals));
  const QString escaping = dir_.filePath("escape.rg1");
  {
    QFile file(escaping);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An entry whose name climbs out of the folder with backslashes and parent steps must be
    // refused.
    file.write(oneEntryBackup("Data\\..\\..\\evil.dbf", "evil"));
  }
  struct Case {
    QString file;
    const char* message;
  };
  const Case refused[] = {
      {capitals, "Preluare date: Fisierul RA.RG1 nu este salvare a Registrului Agricol 2010!"},
      {dir_.filePath("missing.rg1"), "Preluare date: Fisierul missing.rg1 nu este salvare a Registrului Agricol 2010!"},
      {escaping, "Preluare date RA 2010: Preluare esuata !"},
  };
  for (const Case& c : refused) {
    ui_.messages.clear();
    EXPECT_FALSE(ImportRegisterBackup(c.file, request(), ui_));
    EXPECT_EQ(titles(), QStringList{c.message});
  }
  // The escaping entry wrote no file in the temporary folder, where the import makes its work
  // folders.
  EXPECT_FALSE(QFile::exists(QDir::temp().filePath("evil.dbf")));
  EXPECT_TRUE(taxpayers().isEmpty());

  ui_.messages.clear();
  const auto summary = ImportRegisterBackup(good, request(), ui_);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->households, 1);
  EXPECT_EQ(taxpayers().size(), 1);
  EXPECT_TRUE(ui_.progressTexts.contains("Despachetare baza de date..."));
}

// Work folders of both kinds in the private temporary folder; they are counted before and after an
// import to show that none is left behind.
QStringList workFolders() { return QDir::temp().entryList({"RA-*", "ActualizareRA-*"}, QDir::Dirs); }

TEST_F(RegisterImportTest, AFailureHalfWayLeavesEverythingAsItWasAndNoWorkFolder) {
  zone("VALENI", "B", "II");
  add("VALENI", "7", "POP ION");
  volume(1, "VALENI", 1);
  household(1, 1, "7", {{"NUME1", sql::quote("NOU")}});
  household(2, 1, "8", {{"NUME1", sql::quote("ALTUL")}});
  land(2, {{"EXTRA1", "5000"}});
  // The second household's buildings overflow the page, so the import fails after the first
  // household has already been processed.
  buildings(2, {{"S1", "9999999999"}});  // does not fit the buildings page
  const QStringList before = everything();
  const QStringList folders = workFolders();

  EXPECT_FALSE(import());

  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_TRUE(ui_.messages[0].text.startsWith("Preluare esuata !\r")) << ui_.messages[0].text.toStdString();
  EXPECT_EQ(everything(), before);
  // Besides the unchanged data, the failed run left no work folder of its own.
  EXPECT_EQ(workFolders(), folders);
  // A corrected register then goes in whole.
  sql::execute(*registerDb_, "UPDATE " + sql::table(registerDir(), source::Cap11) + " SET S1=100");
  ui_.messages.clear();
  EXPECT_TRUE(import());
  EXPECT_EQ(taxpayers().size(), 2);
}

// The import in a child process killed at its `killStep`-th engine write
// (never when 0); true when it was killed.
bool importKilledAt(const QString& dataDir, const QString& registerDir, int killStep) {
  // The child opens its own database, settings and empty rates, and throws when the import returns
  // nothing, so that a finished but failed import is not mistaken for one that completed.
  return storagetest::killedInChild([&] {
    engine::Database db(dataDir.toStdString());
    SettingsFile settings(dataDir + "/" + SettingsFile::kFileName);
    const admin::Rates rates;
    ScriptedInteraction ui;
    const RegisterImportRequest request{
        {db, dataDir, settings, rates, kWorkYear},
        [](int, std::int64_t) { return std::optional<RegisterSelection>(RegisterSelection{}); },
        // Armed once the copy is prepared: the kill lands in the import's own writes.
        [killStep] { engine::io::killAtStep(killStep); }};
    if (!ImportRegisterDirectory(registerDir, request, ui)) throw std::runtime_error("not imported");
  });
}

TEST_F(RegisterImportTest, AKilledImportLeavesTheDataAsBeforeAndARerunCompletesIt) {
  zone("VALENI", "B", "II");
  // Twenty existing taxpayers with roles 1 to 20 and forty households, each with land and
  // buildings, so the import makes enough writes for the later kill steps.
  for (int n = 1; n <= 20; ++n) add("VALENI", QString::number(n), "VECHI");
  volume(1, "VALENI", 1);
  for (int n = 1; n <= 40; ++n) {
    household(n, 1, QString::number(n), {{"NUME1", sql::quote("NOU")}});
    land(n, {{"EXTRA1", QString::number(n * 100)}, {"INTRA14", "900"}});
    buildings(n, {{"S1", QString::number(n * 1000)}});
  }
  // Both databases are closed so that the child works on the files alone; the snapshot reopens the
  // data and closes it again before the kills.
  registerDb_.reset();
  db_.reset();
  const QStringList before = [&] {
    db_ = std::make_unique<engine::Database>(dataDir().toStdString());
    QStringList all = everything();
    db_.reset();
    return all;
  }();
  for (const int killStep : {1, 30, 70, 100}) {
    // ASSERT, because a step that is not reached means the import ran to completion and the later
    // steps would test nothing.
    ASSERT_TRUE(importKilledAt(dataDir(), registerDir(), killStep)) << "step " << killStep << " not reached";
    db_ = std::make_unique<engine::Database>(dataDir().toStdString());  // rolls back what the child left
    EXPECT_EQ(everything(), before) << "after a kill at write " << killStep;
    db_.reset();
  }
  // With 0 nothing is armed, so the child runs through and is not killed.
  EXPECT_FALSE(importKilledAt(dataDir(), registerDir(), 0));
  db_ = std::make_unique<engine::Database>(dataDir().toStdString());
  // All 40 carry the register's name NOU: the 20 matched taxpayers took the new name and 20 are
  // new; each of them has a Pag4 row.
  EXPECT_EQ(rows("SELECT Count(*) FROM %1 WHERE NUMEP=\"NOU\"", tables::Gospodar), QStringList{"40"});
  EXPECT_EQ(rows("SELECT Count(*) FROM %1", tables::Pag4), QStringList{"40"});
}

}  // namespace
}  // namespace dajdor::testing
