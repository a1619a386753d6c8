/*
 * Builds the two data directories that the new-year takeover tests work on. SetUp creates every
 * schema table in both directories, opens the old year's database, and writes the old year's
 * settings counter, its closing setting and its users file. The helpers that follow write old-year
 * rows through that open database, run the takeover into the new directory and read rows back from
 * it. old_ stays open for the whole test, while newRows opens a fresh database on each call so
 * that it sees what the takeover wrote.
 */
#include "newyear/new_year_fixture.h"

#include "store/schema.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"
#include "support/statement_rows.h"
#include "users/users_file.h"

#include <QDir>

namespace dajdor::testing {
namespace {

// An ASSERT that fails here returns only from this void helper, so the caller goes on after a
// failed mkpath. Each table is created from the schema's own column list, so both years start with
// identical empty tables.
void createEveryTable(const QString& dir) {
  ASSERT_TRUE(QDir().mkpath(dir));
  engine::Database db(dir.toStdString(), engine::Database::Mode::Scratch);  // no sync: made only for the test
  for (const schema::Table& table : schema::tables())
    sql::execute(db, "CREATE TABLE " + sql::table(dir, table.file) + " " + table.createList());
}

}  // namespace

void NewYearTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  createEveryTable(oldDir());
  createEveryTable(newDir());
  old_ = std::make_unique<engine::Database>(oldDir().toStdString());
  SettingsFile settings(oldDir() + "/" + SettingsFile::kFileName);
  // The takeover's carried debts draw their IDDAT from this counter, which is why the takeover
  // test expects a carried Datorii row with IDDAT 500.
  settings.WriteCounter("SERVER", "IDDAT", "500");
  // The old year starts open ("NU"). A completed takeover turns this setting into "DA", and a
  // failed takeover must leave it as it is.
  settings.WriteSetting("SERVER", "ADMINBLOCAT2013", "NU");
  UsersFile::inDirectory(oldDir()).createWithFirstAdministrator();
}

// ROL is 10 plus idgos, so taxpayer 1 gets ROL "11" and taxpayer 2 gets "12", the values that the
// takeover tests compare against.
void NewYearTest::addTaxpayer(std::int64_t idgos, const QString& notax) {
  insert("Gospodar.dbf", {{"IDGOS", sql::number(idgos)},
                          {"SATUL", sql::quote("DEALU")},
                          {"ROL", sql::quote(QString::number(10 + idgos))},
                          {"NUMEP", sql::quote("CONTRIBUABIL " + QString::number(idgos))},
                          {"TIP", sql::quote("FIZICA")},
                          {"NOTAX", sql::quote(notax)}});
  insert("Pag1.dbf", {{"IDGOS", sql::number(idgos)}, {"L1A", "0"}});
  QList<QPair<QString, QString>> pag8{{"IDGOS", sql::number(idgos)}};
  // Every one of the 19 carried Pag8 fields starts at 0, so an expected row built by pag8Row only
  // has to name the fields a case changes.
  for (const QString& field : kPag8Fields.split(", ")) pag8.append({field, "0"});
  insert("Pag8.dbf", pag8);
}

void NewYearTest::insert(const QString& file, const QList<QPair<QString, QString>>& values) {
  insertRow(*old_, oldDir(), file, values);
}

void NewYearTest::setOldSetting(const QString& key, const QString& value) {
  SettingsFile(oldDir() + "/" + SettingsFile::kFileName).WriteSetting("SERVER", key, value);
}

newyear::TakeoverResult NewYearTest::takeOver(const newyear::TakeoverOptions& options) {
  // The target year is fixed at 2014. ui_ records the progress texts and problems that the
  // takeover reports.
  return newyear::FacImport(oldDir(), newDir(), 2014, options, ui_);
}

void NewYearTest::emptyNewYear() {
  // The directory is removed and recreated with empty tables, the same state that SetUp builds.
  ASSERT_TRUE(QDir(newDir()).removeRecursively());
  createEveryTable(newDir());
}

QStringList NewYearTest::newRows(const QString& selectFields, const QString& file, const QString& rest) {
  engine::Database db(newDir().toStdString());
  return statementRows(db, "SELECT " + selectFields + " FROM " + sql::table(newDir(), file) + " " + rest);
}

QStringList NewYearTest::besideData() const {
  // Only the subfolders of the temporary root are listed, sorted by name. A takeover that leaves a
  // working folder behind therefore shows up as an extra name.
  return QDir(dir_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString pag8Row(const QMap<QString, int>& values) {
  QStringList row;
  // QMap::value gives 0 for a field that is not named. For example, {{"SOLD2", 30}} yields sixteen
  // zeros, then 30, then two zeros, in kPag8Fields order.
  for (const QString& field : kPag8Fields.split(", ")) row.append(QString::number(values.value(field)));
  return row.join('|');
}

}  // namespace dajdor::testing
