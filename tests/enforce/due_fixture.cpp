/*
 * Gives each test a fresh temporary data directory holding empty Gospodar, SoldCalc, Datorii and
 * Debit tables, built from their schema definitions, and a Database opened on it. The add helpers
 * each append one row through insert. Columns a test does not vary are given fixed values, and ids
 * are drawn from one counter shared by all tables, so ids stay unique across them. SetUp must run
 * before any helper, since insert writes through db_.
 */
#include "enforce/due_fixture.h"

#include "store/schema.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"

namespace dajdor::testing {

void DueTablesTest::SetUp() {
  // A fatal failure in SetUp makes googletest skip the test body, so no test runs without its
  // directory.
  ASSERT_TRUE(dir_.isValid());
  db_ = std::make_unique<engine::Database>(dataDir().toStdString());
  for (const QString file : {"Gospodar.dbf", "SoldCalc.dbf", "Datorii.dbf", "Debit.dbf"}) {
    // A file that has no schema fails here with its name, instead of crashing on a null table.
    const schema::Table* table = schema::findTable(file);
    ASSERT_NE(table, nullptr) << file.toStdString();
    sql::execute(*db_, "CREATE TABLE " + sql::table(dataDir(), file) + " " + table->createList());
  }
}

void DueTablesTest::insert(const QString& file, const QList<QPair<QString, QString>>& values) {
  insertRow(*db_, dataDir(), file, values);
}

void DueTablesTest::addTaxpayer(std::int64_t idgos, const QString& rol, const QString& tip, const QString& notax,
                                const QString& village) {
  // The name is built from the role, so role 7 is always called "CONTRIBUABIL 7", as the
  // confirmation tests expect. The CNP is the same for every taxpayer.
  insert("Gospodar.dbf", {{"IDGOS", sql::number(idgos)},
                          {"SATUL", sql::quote(village)},
                          {"ROL", sql::quote(rol)},
                          {"NUMEP", sql::quote("CONTRIBUABIL " + rol)},
                          {"CNP", sql::quote("1700101123456")},
                          {"TIP", sql::quote(tip)},
                          {"NOTAX", sql::quote(notax)}});
}

void DueTablesTest::addGroup(std::int64_t idgos, const QString& group, std::int64_t suma, std::int64_t rest,
                             std::int64_t depoz) {
  insert("SoldCalc.dbf", {{"IDRES", sql::number(nextId_++)},
                          {"IDGOS", sql::number(idgos)},
                          {"GRUPA", sql::quote(group)},
                          {"SUMA", sql::number(suma)},
                          {"REST", sql::number(rest)},
                          {"DEPOZ", sql::number(depoz)},
                          {"TIP", sql::quote("A")}});
}

void DueTablesTest::addDebt(std::int64_t idgos, const QString& group, std::int64_t suma, std::int64_t rest,
                            std::int64_t reduc, double cant, const QString& um) {
  // Every debt sits in village DEALU from 1 February 2014, with its name equal to its group. CANT
  // is written with four decimals.
  insert("Datorii.dbf", {{"IDDAT", sql::number(nextId_++)},
                         {"IDGOS", sql::number(idgos)},
                         {"SATUL", sql::quote("DEALU")},
                         {"DINDATA", sql::date(QDate(2014, 2, 1))},
                         {"GRUPA", sql::quote(group)},
                         {"DENUM", sql::quote(group)},
                         {"DOCJUS", sql::quote("Decizie")},
                         {"SUMA", sql::number(suma)},
                         {"REST", sql::number(rest)},
                         {"REDUC", sql::number(reduc)},
                         {"CANT", sql::number(cant, 4)},
                         {"UM", sql::quote(um)},
                         {"TIP", sql::quote("M")}});
}

void DueTablesTest::addDebit(std::int64_t idgos, const QString& category, std::int64_t sumac, const QDate& from) {
  // The group is fixed and the starting sum equals the current one. The penalty date is the start
  // date, which sets when penalties begin.
  insert("Debit.dbf", {{"IDDEB", sql::number(nextId_++)},
                       {"IDGOS", sql::number(idgos)},
                       {"GRUPA", sql::quote("Impozit pe cladiri")},
                       {"DOCJUS", sql::quote("Contract")},
                       {"CATEG", sql::quote(category)},
                       {"DENUM", sql::quote("Autoturism")},
                       {"DINDATA", sql::date(from)},
                       {"PENDATA", sql::date(from)},
                       {"SUMAINI", sql::number(sumac)},
                       {"SUMAC", sql::number(sumac)}});
}

}  // namespace dajdor::testing
