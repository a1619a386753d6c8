/*
 * Reads the SoldCalc, Datorii and Debit rows of many taxpayers into one hash keyed by IDGOS. The
 * identifiers are split into IN lists of kPerStatement, and each chunk runs three statements.
 * readInto appends every row through a Balance member pointer into the matching list.
 */
#include "enforce/due_rows.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <QStringList>

namespace dajdor::enforce {
namespace {

// The engine checks every row it finds against the whole IN list, so the lists
// are kept short.
constexpr qsizetype kPerStatement = 64;

using Rows = QHash<std::int64_t, collect::Balance>;

// lineFrom converts one row, and lines picks which Balance list receives it; rows[...] creates an
// entry for an IDGOS it has not seen yet.
template <typename Line>
void readInto(engine::Database& data, const QString& statement, Rows& rows, Line (*lineFrom)(const engine::RowSource&),
              QList<Line> collect::Balance::*lines) {
  const auto found = sql::query(data, statement);
  for (found->first(); !found->eof(); found->next()) (rows[found->asInt("IDGOS")].*lines).append(lineFrom(*found));
}

void readChunk(engine::Database& data, const QString& dataDir, const QList<std::int64_t>& ids, Rows& rows) {
  const QString owners = " WHERE IDGOS IN (" + sql::numbers(ids) + ")";

  readInto(data,
           "SELECT IDGOS, " + collect::taxLineFields() + " FROM " + sql::table(dataDir, tables::SoldCalc) + owners,
           rows, collect::taxLineFrom, &collect::Balance::taxes);
  QString fixedTaxes = "SELECT IDGOS, " + collect::otherTaxLineFields() + " FROM " +
                       sql::table(dataDir, tables::Datorii) + owners + " AND (SUMA<>0 OR REST<>0 OR REDUC>0)";
  // Each group from mainTaxGroups adds its own GRUPA<> term, so those groups are left out of the
  // Datorii rows.
  for (const QString& group : mainTaxGroups()) fixedTaxes += " AND GRUPA<>" + sql::quote(group);
  readInto(data, fixedTaxes, rows, collect::otherTaxLineFrom, &collect::Balance::others);
  readInto(data, "SELECT IDGOS, " + collect::debitLineFields() + " FROM " + sql::table(dataDir, tables::Debit) + owners,
           rows, collect::debitLineFrom, &collect::Balance::debits);
}

}  // namespace

Rows readDueRows(engine::Database& data, const QString& dataDir, const QList<std::int64_t>& IDGOS) {
  Rows rows;
  // Inserting every identifier first gives taxpayers without rows an empty entry; repeated
  // identifiers collapse into one.
  for (const std::int64_t id : IDGOS) rows.insert(id, {});
  // Example: 130 identifiers make chunks of 64, 64 and 2, so three readChunk calls and nine
  // statements.
  for (qsizetype first = 0; first < IDGOS.size(); first += kPerStatement)
    readChunk(data, dataDir, IDGOS.mid(first, kPerStatement), rows);
  return rows;
}

}  // namespace dajdor::enforce
