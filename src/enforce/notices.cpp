#include "enforce/notices.h"

#include "enforce/compute_due.h"
#include "enforce/due_rows.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QHash>

#include <cmath>

namespace dajdor::enforce {
namespace {

// Taxpayers whose rows are read and computed together: memory stays bounded
// whatever the village's size.
constexpr qsizetype kPerBatch = 512;

QString text(const engine::RowSource& row, const char* field) { return QString::fromStdString(row.asText(field)); }

}  // namespace

std::optional<std::int64_t> wholeNumber(const QString& typed) {
  bool ok = false;
  const double value = typed.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return static_cast<std::int64_t>(std::floor(value));
}

// Numeric roles are held to the numeric bounds only: compared as text, "10" would
// fall before "3" and drop out of the range 3 to 10. Roles that are not numbers
// are held to the text comparison with the first role as typed.
QList<NoticeTaxpayer> selectNoticeTaxpayers(engine::Database& data, const QString& dataDir, const NoticeRun& run) {
  QString statement = "SELECT ROL, IDGOS, NUMEP, CNP, TIP, CAST(ROL AS FLOAT) AS ROLN, NOTAX\nFROM " +
                      sql::table(dataDir, tables::Gospodar) + "\nWHERE SATUL=" + sql::quote(run.village);
  const std::int64_t from = wholeNumber(run.fromRole).value_or(0);
  const std::int64_t to = wholeNumber(run.toRole).value_or(0);
  if (from + to > 1)
    statement += "\nAND ((CAST(ROL AS FLOAT)>=" + sql::number(from) + " AND CAST(ROL AS FLOAT)<=" + sql::number(to) +
                 ")\nOR (CAST(ROL AS FLOAT) IS NULL AND ROL>=" + sql::quote(run.fromRole) + "))";
  statement += "\nORDER BY ROL, ROLN";
  const auto rows = sql::query(data, statement);
  QList<NoticeTaxpayer> taxpayers;
  for (rows->first(); !rows->eof(); rows->next())
    taxpayers.append({rows->asInt("IDGOS"), text(*rows, "ROL"), text(*rows, "NUMEP"), text(*rows, "CNP"),
                      text(*rows, "TIP"), text(*rows, "NOTAX")});
  return taxpayers;
}

namespace {

// The village's assessed items with a quantity, per taxpayer: one statement.
QHash<std::int64_t, QList<NoticeItem>> itemsOf(engine::Database& data, const QString& dataDir,
                                               const QString& village) {
  const auto rows = sql::query(data, "SELECT IDGOS, GRUPA, DENUM, CANT, UM FROM " +
                                         sql::table(dataDir, tables::Datorii) + " WHERE SATUL=" + sql::quote(village));
  QHash<std::int64_t, QList<NoticeItem>> items;
  for (rows->first(); !rows->eof(); rows->next())
    if (rows->asDouble("CANT") > 0)
      items[rows->asInt("IDGOS")].append(
          {text(*rows, "GRUPA"), noticeItemText(text(*rows, "DENUM"), text(*rows, "CANT"), text(*rows, "UM"))});
  return items;
}

}  // namespace

void forEachNotice(engine::Database& data, const QString& dataDir, const report::TownHall& townHall,
                   const NoticeRun& run, const QList<NoticeTaxpayer>& taxpayers,
                   const std::function<void(const Notice&)>& take, const std::function<void()>& computed,
                   int workYear) {
  if (taxpayers.isEmpty()) return;
  const NoticeHeading heading{townHall, run.village, run.registrationDate};
  const auto items = itemsOf(data, dataDir, run.village);
  std::int64_t number = run.firstNumber;
  for (qsizetype first = 0; first < taxpayers.size(); first += kPerBatch) {
    const QList<NoticeTaxpayer> batch = taxpayers.mid(first, kPerBatch);
    QList<std::int64_t> ids;
    for (const NoticeTaxpayer& t : batch) ids.append(t.IDGOS);
    auto rows = readDueRows(data, dataDir, ids);
    for (const NoticeTaxpayer& t : batch) {
      collect::Balance& due = rows[t.IDGOS];
      const std::int64_t total = ComputeDue(due, {t.IDGOS, t.naturalPerson(), t.noPenalties()}, true, run.atDate,
                                            workYear);
      // Nothing owed, or a credit: no notice and no number used.
      if (total > 0) {
        take({t, number, total, noticePairs(heading, t, number, due, items.value(t.IDGOS))});
        ++number;
      }
      if (computed) computed();
    }
  }
}

}  // namespace dajdor::enforce
