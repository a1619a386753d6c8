/*
 * Builds a Data folder in a temporary directory for the enforcement command tests. SetUp creates
 * nine empty tables from the schema, adds one taxpayer row and one balance row, and writes the
 * users file. `run` then calls the program as the cashier, `writeModel` puts model documents next
 * to the tables, and `contents` reads back what a command wrote. A subclass must call this SetUp
 * before `writeModel` or `run`, since both need the Data folder to exist.
 */
#include "cli/enforce_cli_fixture.h"

#include "store/schema.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"
#include "users/users_file.h"

#include <QDir>
#include <QFile>

namespace dajdor::testing {

void EnforceCliTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  ASSERT_TRUE(QDir().mkpath(data()));
  engine::Database db(data().toStdString());
  // Each name must be a table the schema knows, because the result of findTable is used at once to
  // get the column list.
  for (const QString file : {"Gospodar.dbf", "SoldCalc.dbf", "Datorii.dbf", "Debit.dbf", "Chitante.dbf",
                             "Somatii.dbf", "SomDet.dbf", "Confirm.dbf", "CODCL.dbf"})
    sql::execute(db, "CREATE TABLE " + sql::table(data(), file) + " " + schema::findTable(file)->createList());
  insertRow(db, data(), "Gospodar.dbf",
            {{"IDGOS", "1"}, {"SATUL", "\"DEALU\""}, {"ROL", "\"7\""}, {"NUMEP", "\"ION POP\""},
             {"ADRESA", "\"Str. Mare 2\""}, {"TIP", "\"FIZICA\""}, {"NOTAX", "\"NU\""}});
  insertRow(db, data(), "SoldCalc.dbf",
            {{"IDRES", "1"}, {"IDGOS", "1"}, {"GRUPA", "\"Impozit pe cladiri\""}, {"SUMA", "51"}, {"REST", "51"},
             {"TIP", "\"A\""}});
  UsersFile users = UsersFile::inDirectory(data());
  users.createWithFirstAdministrator();
  users.append({"CASIER", "22", UserLevel::Cashier, ""});
}

void EnforceCliTest::writeModel(const QString& name, const QByteArray& text) {
  QFile model(data() + "/" + name);
  ASSERT_TRUE(model.open(QIODevice::WriteOnly));
  model.write(text);
}

CliRun EnforceCliTest::run(const QString& command, const QStringList& rest) {
  return cli(QStringList{data(), command, "--user", "CASIER", "--password", "22"} + rest);
}

QByteArray EnforceCliTest::contents(const QString& path) {
  QFile f(path);
  // A missing or unreadable file gives an empty array, so a test can use this to check that a
  // refused command wrote nothing.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace dajdor::testing
