/*
 * Writes and reads the action log table in the data directory through SQL statements, and builds
 * the fixed texts of the logged actions. Each log call first makes sure the table exists, then
 * inserts one row of date, time, user, role and text. Each text is cut to its column width before
 * it is quoted. entries returns null while the table does not exist. The text builders are static
 * and touch no table.
 */
#include "users/action_log.h"

#include "store/sql_helpers.h"

namespace dajdor {
namespace {

// Column widths of Log.dbf.
constexpr int kTimeWidth = 12;
constexpr int kUserWidth = 20;
constexpr int kRoleWidth = 9;
constexpr int kActionWidth = 120;

// Cuts before quoting, so the width counts the text's own characters and not the quote marks; for
// example, a 25-character user name keeps its first 20.
QString quoted(const QString& text, int width) { return sql::quote(text.left(width)); }

}  // namespace

QString ActionLog::tablePath() const { return sql::tablePath(dataDir_, tables::Log); }

std::unique_ptr<engine::ResultSet> ActionLog::entries() const {
  // Checked first, so a log that was never written gives null instead of a failed query.
  if (!database_.tableExists(tablePath().toStdString())) return nullptr;
  return sql::query(database_, QStringLiteral("SELECT * FROM %1").arg(sql::table(tablePath())));
}

void ActionLog::createTable() {
  // Returns when the table is present, so repeated calls create nothing; the CHAR widths below
  // match the constants above.
  if (database_.tableExists(tablePath().toStdString())) return;
  sql::execute(database_, QStringLiteral("CREATE TABLE %1\n(DATAA DATE, ORA CHAR(12), UTILIZATOR CHAR(20), "
                                         "ROL CHAR(9), ACTIUNE CHAR(120))")
                              .arg(sql::table(tablePath())));
}

void ActionLog::log(const QDateTime& at, const QString& user, const QString& role, const QString& text) {
  const QString table = sql::table(tablePath());
  // Called before the insert, because the first entry would otherwise fail on a missing table.
  createTable();
  // The time is written as HH:mm:ss, which is 8 characters and never cut by the 12-wide column;
  // the date goes through sql::date uncut.
  sql::execute(database_,
               QStringLiteral("INSERT INTO %1\n(DATAA, ORA, UTILIZATOR, ROL, ACTIUNE)\nVALUES (%2,\n%3,\n%4,\n%5,\n%6)")
                   .arg(table, sql::date(at.date()),
                        quoted(at.time().toString(QStringLiteral("HH:mm:ss")), kTimeWidth), quoted(user, kUserWidth),
                        quoted(role, kRoleWidth), quoted(text, kActionWidth)));
}

QString ActionLog::loginText() { return QStringLiteral("Pornire program."); }

QString ActionLog::paymentText(QChar lineType, const QString& number) {
  return QStringLiteral("Operat ") + lineType + QStringLiteral(" nr.") + number;
}

QString ActionLog::cancellationText(const QString& series, const QString& number, const QDate& date,
                                    const QString& payer) {
  return QStringLiteral("Anulat Chitanta ") + series + QStringLiteral(" nr.") + number + QStringLiteral(" / ") +
         date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") + payer;
}

QString ActionLog::correctionText(const QString& table, const QString& id, const QString& field,
                                 const QString& before, const QString& after) {
  return QStringLiteral("Verificare baze: %1 %2, %3 %4 -> %5").arg(table, id, field, before, after);
}

QString ActionLog::deletionText(const QString& table, const QString& id) {
  return QStringLiteral("Verificare baze: sters din %1 %2").arg(table, id);
}

}  // namespace dajdor
