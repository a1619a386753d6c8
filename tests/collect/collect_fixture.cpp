/*
 * Gives each collection test a temporary program folder with a Data subdirectory, a database
 * opened on it, and five empty tables created from their schema definitions, plus three rate
 * options set to fixed values. The add overloads turn the Stored structs into rows through insert,
 * filling the columns those structs lack with fixed values. A single counter, nextId_, numbers the
 * SoldCalc, Datorii, Debit and Chitante rows, so their ids never repeat within a test. SetUp must
 * run first, because insert and every add write through db_, which is created there.
 */
#include "collect/collect_fixture.h"

#include "store/schema.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"

#include <QDir>

namespace dajdor::testing {

void CollectTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  ASSERT_TRUE(QDir(dir_.path()).mkdir("Data"));
  db_ = std::make_unique<engine::Database>(dataDir().toStdString());
  // The file names are char literals; each is converted to a QString for the schema lookup and the
  // table name.
  for (const QString file : {"Gospodar.dbf", "SoldCalc.dbf", "Datorii.dbf", "Debit.dbf", "Chitante.dbf"}) {
    const schema::Table* table = schema::findTable(file);
    // A file with no schema entry fails setup and names the file, rather than leaving a null table
    // to be dereferenced.
    ASSERT_NE(table, nullptr) << file.toStdString();
    sql::execute(*db_, "CREATE TABLE " + sql::table(dataDir(), file) + " " + table->createList());
  }
  rates_.setOption("BONIF50", true);
  rates_.setOption("REDUCERE_JURIDICE", false);
  rates_.setOption("FARAMAJORARI", false);
}

void CollectTest::insert(const QString& file, const QList<QPair<QString, QString>>& values) {
  insertRow(*db_, dataDir(), file, values);
}

void CollectTest::add(const StoredTaxpayer& t) {
  // Besides the struct fields, every taxpayer gets SCCLAD, SCCC and SCTI as NU, SCAUTO as DA, SCTE
  // as 0 and an empty OBS.
  insert("Gospodar.dbf", {{"IDGOS", sql::number(t.idgos)},
                          {"SATUL", sql::quote(t.village)},
                          {"ROL", sql::quote(t.rol)},
                          {"NUMEP", sql::quote(t.name)},
                          {"CNP", sql::quote(t.cnp)},
                          {"ADRESA", sql::quote(t.address)},
                          {"TIP", sql::quote(t.tip)},
                          {"SCCLAD", sql::quote("NU")},
                          {"SCCC", sql::quote("NU")},
                          {"SCTI", sql::quote("NU")},
                          {"SCAUTO", sql::quote("DA")},
                          {"SCTE", sql::number(0)},
                          {"OBS", sql::quote("")},
                          {"NOTAX", sql::quote(t.notax)}});
}

void CollectTest::add(const StoredBalance& b) {
  // nextId_ is shared across tables: a balance added first and then a debt get IDRES 1 and IDDAT
  // 2. Every balance row is stored with TIP "A".
  insert("SoldCalc.dbf", {{"IDRES", sql::number(nextId_++)},
                          {"IDGOS", sql::number(b.idgos)},
                          {"GRUPA", sql::quote(b.group)},
                          {"SUMA", sql::number(b.suma)},
                          {"REST", sql::number(b.rest)},
                          {"REDUC", sql::number(b.reduc)},
                          {"SCUTIRE", sql::number(b.scutire)},
                          {"DATOR", sql::number(b.dator)},
                          {"DEPOZ", sql::number(b.depoz)},
                          {"MAJOR", sql::number(b.major)},
                          {"TIP", sql::quote("A")}});
}

void CollectTest::add(const StoredDebt& d) {
  // DENUM repeats the group, DOCJUS is always Decizie, and SUMA2 and RESTINI copy suma and rest.
  insert("Datorii.dbf", {{"IDDAT", sql::number(nextId_++)},
                         {"IDGOS", sql::number(d.idgos)},
                         {"DINDATA", sql::date(d.from)},
                         {"GRUPA", sql::quote(d.group)},
                         {"DENUM", sql::quote(d.group)},
                         {"DOCJUS", sql::quote("Decizie")},
                         {"NR", sql::number(d.nr)},
                         {"SUMA", sql::number(d.suma)},
                         {"REST", sql::number(d.rest)},
                         {"REDUC", sql::number(d.reduc)},
                         {"TIP", sql::quote(d.tip)},
                         {"SUMA2", sql::number(d.suma)},
                         {"RESTINI", sql::number(d.rest)}});
}

void CollectTest::add(const StoredDebit& d) {
  // DINDATA and PENDATA both take penaltiesFrom. numberOrNull writes NR from the optional, so a
  // debit built with nr set to nullopt has no NR value.
  insert("Debit.dbf", {{"IDDEB", sql::number(nextId_++)},
                       {"IDGOS", sql::number(d.idgos)},
                       {"GRUPA", sql::quote(d.group)},
                       {"DOCJUS", sql::quote("Contract")},
                       {"NR", sql::numberOrNull(d.nr)},
                       {"CATEG", sql::quote(d.category)},
                       {"DENUM", sql::quote("Autoturism")},
                       {"DINDATA", sql::date(d.penaltiesFrom)},
                       {"PENDATA", sql::date(d.penaltiesFrom)},
                       {"SUMAINI", sql::number(d.initial)},
                       {"SUMAC", sql::number(d.unpaid)}});
}

void CollectTest::addReductionGiven(std::int64_t idgos, const QString& group, const QDate& day) {
  // The receipt line always records a reduction of 10 and a total of 90, dated on the given day.
  insert("Chitante.dbf", {{"IDCHIT", sql::number(nextId_++)},
                          {"IDGOS", sql::number(idgos)},
                          {"GRUPA", sql::quote(group)},
                          {"DATAI", sql::date(day)},
                          {"REDUCERE", sql::number(10)},
                          {"TOTAL", sql::number(90)}});
}

}  // namespace dajdor::testing
