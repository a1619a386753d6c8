/*
 * Builds pick lists by running SQL text through sql::query. It covers the distinct non-blank
 * values of a field with optional equality filters, the village list merged from taxpayers and
 * zone definitions, and a group's budget code.
 */
#include "store/lists.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor {

QStringList distinctValues(engine::Database& db, const QString& tablePath, const QString& field,
                           const QList<FieldEquals>& conditions) {
  QString statement = QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(field, sql::table(tablePath));
  QStringList where;
  // Field names go into the text as given, while values pass through sql::quote; all conditions
  // must hold together.
  for (const FieldEquals& c : conditions) where.append(c.field + QLatin1Char('=') + sql::quote(c.value));
  if (!where.isEmpty()) statement += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  statement += QStringLiteral(" ORDER BY ") + field;
  const auto rows = sql::query(db, statement);
  QStringList values;
  for (std::size_t row = 0; row < rows->rowCount(); ++row) {
    const QString value = QString::fromStdString(rows->value(row, 0).toString());
    // Blank values are dropped; trimming is used only for the test, and the value is kept as read.
    if (!value.trimmed().isEmpty()) values.append(value);
  }
  return values;
}

QStringList FillVillageList(engine::Database& db, const QString& dataDir) {
  QStringList villages =
      distinctValues(db, sql::tablePath(dataDir, tables::Gospodar), QStringLiteral("SATUL"));
  // Localities absent from the villages are appended after them in their own order, so the
  // combined list is not sorted again.
  const auto localities =
      sql::query(db, QStringLiteral("SELECT LOCALIT FROM %1 ORDER BY LOCALIT").arg(sql::table(dataDir, tables::DefZone)));
  for (std::size_t row = 0; row < localities->rowCount(); ++row) {
    const QString locality = QString::fromStdString(localities->value(row, 0).toString());
    if (locality.trimmed().isEmpty()) continue;
    // Compared exactly: the list decides which villages' rows the daily
    // maintenance keeps, so two spellings both stay.
    if (!villages.contains(locality)) villages.append(locality);
  }
  return villages;
}

QString GroupBudgetCode(engine::Database& db, const QString& dataDir, const QString& group, bool natural) {
  const auto rows = sql::query(db, QStringLiteral("SELECT * FROM %1 WHERE GRUPA=%2")
                                       .arg(sql::table(dataDir, tables::CODCL), sql::quote(group)));
  // No matching group gives an empty string; with several matches the first row is used.
  if (rows->isEmpty()) return QString();
  rows->first();
  // natural selects CODCLF, otherwise CODCLJ.
  return QString::fromStdString(rows->asText(natural ? "CODCLF" : "CODCLJ"));
}

}  // namespace dajdor
