/*
 * Supplies what the listing selection dialogs need: village lists, checks of a dialog's inputs,
 * and the year's debit and reduction batches. A village list comes from the village file in the
 * data folder when that file exists, and otherwise from a DISTINCT query over one table. Each
 * input check returns the first problem it finds, naming the objectName of the input at fault, or
 * returns nothing. Batches are gathered in a temporary work table in the program folder and summed
 * by type and number. The work table is dropped again both on success and on error.
 */
#include "collect/selection_rules.h"

#include "store/files.h"
#include "store/schema.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"
#include "store/village_file.h"
#include "store/table_names.h"

#include <QFile>

namespace dajdor::collect {
namespace {

// Names are trimmed after reading and blank ones are dropped. The order comes from ORDER BY on the
// raw SATUL, so a name with leading spaces sorts by those spaces, not by its trimmed form.
QStringList distinctVillages(engine::Database& data, const QString& dataDir, const QString& table) {
  const auto rows = sql::query(data, "SELECT DISTINCT SATUL FROM " + sql::table(dataDir, table) + " ORDER BY SATUL");
  QStringList villages;
  for (rows->first(); !rows->eof(); rows->next()) {
    const QString village = QString::fromStdString(rows->asText("SATUL")).trimmed();
    if (!village.isEmpty()) villages.append(village);
  }
  return villages;
}

// A null NR stays empty instead of becoming 0, so rows with a blank number form their own group in
// the result.
std::optional<std::int64_t> batchNumber(const engine::RowSource& rows) {
  const engine::Value nr = rows.field("NR");
  if (nr.isNull()) return std::nullopt;
  return nr.toInt();
}

// Copies every row of `select` from the data database into the scratch work table, one INSERT per
// row. The select must yield the columns TIP, NR and SUMA.
void addBatches(engine::Database& data, engine::Database& scratch, const QString& work, const QString& select) {
  const auto rows = sql::query(data, select);
  for (rows->first(); !rows->eof(); rows->next())
    sql::execute(scratch, "INSERT INTO " + sql::table(work) + " (TIP, NR, SUMA) VALUES (" +
                              sql::quote(QString::fromStdString(rows->asText("TIP"))) + ", " +
                              sql::numberOrNull(batchNumber(*rows)) + ", " + sql::number(rows->asInt("SUMA")) + ")");
}

}  // namespace

QStringList collectionListVillages(engine::Database& data, const QString& dataDir) {
  // An existing village file always wins. The file is written only here, so once the collection
  // list has built it, reportVillages returns the same list.
  if (QFile::exists(fileInDir(dataDir, kVillageFileName))) return readVillageFile(dataDir);
  const QStringList villages = distinctVillages(data, dataDir, tables::Gospodar);
  writeVillageFile(dataDir, villages);
  return villages;
}

QStringList reportVillages(engine::Database& data, const QString& dataDir) {
  if (QFile::exists(fileInDir(dataDir, kVillageFileName))) return readVillageFile(dataDir);
  // Unlike the collection list, these villages are not saved to the village file.
  return distinctVillages(data, dataDir, tables::SoldCalc);
}

std::optional<SelectionProblem> collectionListProblem(const QString& village, const QDate& date,
                                                      const QDate& today) {
  if (village.trimmed().isEmpty()) return SelectionProblem{"Nu ati ales satul!", "SatulX"};
  // Checks run in order, and only the first failure is returned. An invalid date counts as a past
  // one: with today 10.03, the date 09.03 gives the DataC problem, while 10.03 itself passes.
  if (!date.isValid() || date < today) return SelectionProblem{"Data aleasa nu poate fi din trecut!", "DataC"};
  return std::nullopt;
}

std::optional<SelectionProblem> reportRangeProblem(const QString& village, std::int64_t firstRol,
                                                   std::int64_t lastRol) {
  if (village.trimmed().isEmpty()) return SelectionProblem{"Nu aveti nici o localitate selectata!", "SATUL"};
  // The order decides the message: 5..3 is reported as an incorrect range. For 0..0 the first test
  // passes, and the check on lastRol then reports that no range was chosen.
  if (firstRol > lastRol) return SelectionProblem{"Interval incorect!", "ROL0"};
  if (lastRol == 0) return SelectionProblem{"Nu ati ales intervalul!", "ROL1"};
  return std::nullopt;
}

QList<DebitBatch> debitBatches(engine::Database& data, const QString& dataDir, const QString& programFolder) {
  const QString work = TempFileName(programFolder, "BordSel", ".dbf");
  // An empty name means no work file could be named. This is reported as StoreError before the
  // scratch database is opened.
  if (work.isEmpty()) throw StoreError("Nu se poate crea tabela de lucru BordSel in " + programFolder + ".");
  engine::Database scratch(programFolder.toStdString(), engine::Database::Mode::Scratch);
  const schema::Table layout{"BordSel.dbf",
                             {{"TIP", schema::FieldType::Char, 4, 0},
                              {"NR", schema::FieldType::Decimal, 10, 0},
                              {"SUMA", schema::FieldType::Decimal, 6, 0}},
                             false};
  // The table is created before the try block, so a failure at this step throws without reaching
  // the DROP.
  sql::execute(scratch, "CREATE TABLE " + sql::table(work) + " " + layout.createList());
  QList<DebitBatch> batches;
  try {
    const QString debts = sql::table(dataDir, tables::Datorii);
    const QString debits = sql::table(dataDir, tables::Debit);
    const QString manual = "TIP=" + sql::quote("M");
    // Four selects feed the work table. Manual (TIP M) debts give BD from RESTINI+SUMA2 and BS
    // from REDUC. Debit rows give BD from positive SUMAINI and BS from negative SUMAINI, negated.
    // Example: a Debit number 7 with rows +100 and −30 gives BD 7 = 100 and BS 7 = 30.
    addBatches(data, scratch, work,
               "SELECT " + sql::quote("BD") + " AS TIP, NR, SUM(RESTINI+SUMA2) AS SUMA FROM " + debts + " WHERE " +
                   manual + " AND (RESTINI>0 OR SUMA2>0) GROUP BY NR");
    addBatches(data, scratch, work,
               "SELECT " + sql::quote("BS") + " AS TIP, NR, SUM(REDUC) AS SUMA FROM " + debts + " WHERE " + manual +
                   " AND REDUC>0 GROUP BY NR");
    addBatches(data, scratch, work,
               "SELECT " + sql::quote("BD") + " AS TIP, NR, SUM(SUMAINI) AS SUMA FROM " + debits +
                   " WHERE SUMAINI>0 GROUP BY NR");
    addBatches(data, scratch, work,
               "SELECT " + sql::quote("BS") + " AS TIP, NR, 0-SUM(SUMAINI) AS SUMA FROM " + debits +
                   " WHERE SUMAINI<0 GROUP BY NR");
    // Zero sums are removed before the final grouping, so they never show up as batches.
    sql::execute(scratch, "DELETE FROM " + sql::table(work) + " WHERE SUMA=0");
    // BD rows from Datorii and from Debit that share an NR are added together here into one batch.
    const auto rows = sql::query(scratch, "SELECT TIP, NR, SUM(SUMA) AS TSUMA FROM " + sql::table(work) +
                                              " GROUP BY TIP, NR ORDER BY TIP, NR");
    for (rows->first(); !rows->eof(); rows->next())
      batches.append({QString::fromStdString(rows->asText("TIP")).trimmed(), batchNumber(*rows), rows->asInt("TSUMA")});
  } catch (...) {
    sql::execute(scratch, "DROP TABLE " + sql::table(work));
    throw;
  }
  sql::execute(scratch, "DROP TABLE " + sql::table(work));
  return batches;
}

}  // namespace dajdor::collect
