/*
 * Sets up a scratch agricultural register in the RA folder beside the taxpayer data directory, and
 * gives tests helpers that write its rows by field name and run the directory import on it. SetUp
 * must run before any helper, because every register write goes through registerDb_. Land and
 * building rows are stamped with kWorkYear, while zone rows go into the data database rather than
 * the register. import runs through request, whose chooser hands back the given selection whatever
 * year and count it is shown.
 */
#include "register/register_copy_fixture.h"

#include "register/register_source.h"
#include "support/insert_row.h"
#include "store/sql_helpers.h"
#include "store/version.h"

#include <QDir>

namespace dajdor::testing {

void RegisterCopyTest::SetUp() {
  // The base SetUp comes first, since it provides dir_, db_, settings_ and rates_, which the
  // helpers below use; the RA folder must exist before the scratch Database opens on it.
  TaxpayerTest::SetUp();
  ASSERT_TRUE(QDir().mkpath(registerDir()));
  registerDb_ = std::make_unique<engine::Database>(registerDir().toStdString(), engine::Database::Mode::Scratch);
  // Creates the register's tables in the folder, so that the insert helpers have tables to write
  // into.
  reg::source::createTables(*registerDb_, registerDir());
}

void RegisterCopyTest::volume(int idvol, const QString& locality, int type) {
  insertRow(*registerDb_, registerDir(), reg::source::Volume,
            {{"IDVOL", sql::number(idvol)}, {"LOCALIT", sql::quote(locality)}, {"TIPRA", sql::number(type)}});
}

// The fixed fields IDID, IDVOL and ROL come first and `more` is appended after them, so a test
// only names the extra fields it cares about.
void RegisterCopyTest::household(int idid, int idvol, const QString& role, const Values& more) {
  insertRow(*registerDb_, registerDir(), reg::source::Identificare,
            Values{{"IDID", sql::number(idid)}, {"IDVOL", sql::number(idvol)}, {"ROL", sql::quote(role)}} + more);
}

// ANUL is always kWorkYear here; a row of another year has to be written with insertRow directly,
// as the preparation test does to see it dropped.
void RegisterCopyTest::land(int idid, const Values& areas) {
  insertRow(*registerDb_, registerDir(), reg::source::Cap2A,
            Values{{"IDID", sql::number(idid)}, {"ANUL", sql::number(kWorkYear)}} + areas);
}

void RegisterCopyTest::buildings(int idid, const Values& values) {
  insertRow(*registerDb_, registerDir(), reg::source::Cap11,
            Values{{"IDID", sql::number(idid)}, {"ANUL", sql::number(kWorkYear)}} + values);
}

void RegisterCopyTest::zone(const QString& locality, const QString& zone, const QString& rank) {
  // DefZone is written into the data directory's database, not the register, because the import
  // reads zone and rank from the data side.
  insertRow(*db_, dataDir(), tables::DefZone,
            {{"LOCALIT", sql::quote(locality)}, {"ZONA", sql::quote(zone)}, {"RANG", sql::quote(rank)}});
}

reg::RegisterImportRequest RegisterCopyTest::request(reg::RegisterSelection selection) {
  // The chooser ignores the year and position count it is given, and the third member stays empty,
  // so nothing is armed after the copy is prepared.
  return {{*db_, dataDir(), *settings_, rates_, kWorkYear},
          [selection](int, std::int64_t) { return std::optional<reg::RegisterSelection>(selection); },
          {}};
}

std::optional<reg::RegisterImportSummary> RegisterCopyTest::import(reg::RegisterSelection selection) {
  return reg::ImportRegisterDirectory(registerDir(), request(selection), ui_);
}

QString RegisterCopyTest::pageValue(const QString& table, std::int64_t idgos, const QString& column) {
  // `column` may be a comma list or a sum expression, and a multi-column row comes back
  // pipe-joined, as in "0.3|0.1".
  const QStringList values = rows("SELECT " + column + " FROM %1 WHERE IDGOS=" + sql::number(idgos), table);
  // Zero or several rows show as "<n rows>", for example "<0 rows>", so a missing page row fails
  // the comparison visibly instead of reading as an empty value.
  return values.size() == 1 ? values.first() : QStringLiteral("<%1 rows>").arg(values.size());
}

}  // namespace dajdor::testing
