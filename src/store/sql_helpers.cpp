/*
 * Converts between QString and the engine's std::string quoting and statement calls. Table paths,
 * text, numbers and dates each pass through the engine's own formatters, and the finished
 * statements go to Database::execute or query. scalar reads a single whole-number result, and
 * message turns an exception into user text.
 */
#include "store/sql_helpers.h"

#include "store/cp1250.h"
#include "store/day_number.h"
#include "store/engine/sql_text.h"
#include "store/store_error.h"

#include <QDir>
#include <QStringList>

namespace dajdor::sql {

// QDir::filePath joins the directory and the file name with '/'.
QString tablePath(const QString& dir, const QString& file) { return QDir(dir).filePath(file); }

QString table(const QString& path) { return QString::fromStdString(engine::sql::table(path.toStdString())); }

QString table(const QString& dir, const QString& file) { return table(tablePath(dir, file)); }

QString quote(const QString& text) {
  // The form the tables hold, so a condition on a typed name meets the stored one.
  return QString::fromStdString(engine::sql::quote(cp1250::cedillaLetters(text).toStdString()));
}

QString number(std::int64_t value) { return QString::fromStdString(engine::sql::number(value)); }

QString numberOrNull(const std::optional<std::int64_t>& value) {
  // An empty optional becomes the unquoted NULL literal, not a quoted or zero value.
  return value ? number(*value) : QStringLiteral("NULL");
}

QString numbers(const QList<std::int64_t>& values) {
  QStringList texts;
  texts.reserve(values.size());
  for (const std::int64_t value : values) texts.append(number(value));
  // An empty list gives empty text.
  return texts.join(", ");
}

QString number(double value, int decimals) { return QString::fromStdString(engine::sql::number(value, decimals)); }

QString date(const QDate& day) {
  // An invalid QDate, including a default-constructed one, becomes the unquoted NULL literal.
  if (!day.isValid()) return QStringLiteral("NULL");
  return QString::fromStdString(engine::sql::quoteDate(dayNumber(day)));
}

std::int64_t execute(engine::Database& db, const QString& statement) { return db.execute(statement.toStdString()); }

std::unique_ptr<engine::ResultSet> query(engine::Database& db, const QString& statement) {
  return db.query(statement.toStdString());
}

std::int64_t scalar(engine::Database& db, const QString& statement) {
  const auto rows = query(db, statement);
  // A result with no rows or no columns reads as 0.
  if (rows->isEmpty() || rows->columnCount() == 0) return 0;
  return rows->value(0, 0).toInt();
}

QString message(const std::exception& e) {
  // A StoreError carries its own user message. Any other exception's what() is read as UTF-8.
  if (const auto* store = dynamic_cast<const StoreError*>(&e)) return store->message();
  return QString::fromUtf8(e.what());
}

}  // namespace dajdor::sql
