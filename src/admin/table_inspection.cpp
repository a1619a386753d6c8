/*
 * Backs the table inspection window and the two duplicate-role queries. open loads a cursor and
 * its field descriptions for Datorii or SoldCalc, and text reads values by their position in the
 * cursor's current view. setText turns typed text into a value that fits the field's type (C, N/F
 * or D) and refuses anything that would be cut or rounded. The change then goes through
 * changeLogged, which places the cursor, applies the change and writes the action-log line in one
 * transaction. On any failure the cursor is refreshed and the error is raised again as a
 * StoreError.
 */
#include "admin/table_inspection.h"

#include "admin/storable_text.h"
#include "store/cp1250.h"
#include "store/engine/field_fit.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"
#include "store/table_names.h"
#include "users/action_log.h"

namespace dajdor::admin {
namespace {

// Groups the rows whose `field` equals `value` by ROL and keeps the groups whose count is not 1. A
// group always has at least one row, so only roles with two or more rows appear; a role with two
// "Vapoare" debts gives ROL and NR=2.
std::unique_ptr<engine::ResultSet> rolesCountedTwice(engine::Database& database, const QString& dataDir,
                                                     const QString& file, const QString& field,
                                                     const QString& value) {
  return sql::query(database, QStringLiteral("SELECT ROL, Count(*) AS NR\nFROM %1\nWHERE %2=%3\nGROUP BY ROL\n"
                                             "HAVING Count(*)<>1\nORDER BY ROL")
                                  .arg(sql::table(dataDir, file), field, sql::quote(value)));
}

// Empty text is refused rather than stored as null. A comma is read as the decimal point.
// numericFieldText fails when the number does not fit the field's length. The stored text is then
// read back and compared, so 1.234 in a field of two decimals, or 1.5 in a field without decimals,
// is refused.
engine::Value typedNumber(const engine::FieldDesc& field, const QString& name, const QString& typed) {
  if (typed.isEmpty()) throw StoreError(QStringLiteral("Campul %1 cere un numar!").arg(name));
  // The grid's numbers are written with '.'; a comma is read as the same point.
  const engine::Value number = engine::Value::parseNumber(QString(typed).replace(',', '.').toStdString());
  if (number.isNull()) throw StoreError(QStringLiteral("\"%1\" nu este un numar!").arg(typed));
  std::string stored;
  if (!engine::numericFieldText(number, field.length, field.decimals, stored))
    throw StoreError(QStringLiteral("Numarul %1 nu incape in campul %2 (cel mult %3 caractere)!")
                         .arg(typed, name)
                         .arg(field.length));
  // The field would round it: refused rather than changed silently.
  if (engine::Value::compare(engine::Value::parseNumber(stored), number) != 0)
    throw StoreError(field.decimals == 0
                         ? QStringLiteral("Campul %1 nu are zecimale!").arg(name)
                         : QStringLiteral("Campul %1 are cel mult %2 zecimale!").arg(name).arg(field.decimals));
  return number;
}

engine::Value typedDate(const QString& typed) {
  // Empty text gives a null date, which clears the field; any other text must parse as a date or
  // is refused.
  if (typed.isEmpty()) return engine::Value::null();
  engine::DayNumber day = 0;
  if (!engine::parseDate(typed.toStdString(), day))
    throw StoreError(QStringLiteral("\"%1\" nu este o data calendaristica (zz.ll.aaaa)!").arg(typed));
  return engine::Value::date(day);
}

engine::Value typedText(const engine::FieldDesc& field, const QString& typed) {
  // The text passes through cp1250::cedillaLetters before the width check, so the checked and
  // stored text is the converted one, limited to the field's length.
  const QString text = cp1250::cedillaLetters(typed);
  const QString problem = storableTextProblem(text, field.length);
  if (!problem.isEmpty()) throw StoreError(problem);
  return engine::Value::text(text.toStdString());
}

}  // namespace

std::unique_ptr<engine::ResultSet> duplicateDebts(engine::Database& database, const QString& dataDir) {
  return rolesCountedTwice(database, dataDir, tables::Datorii, QStringLiteral("DENUM"), QStringLiteral("Vapoare"));
}

std::unique_ptr<engine::ResultSet> duplicateBalances(engine::Database& database, const QString& dataDir) {
  return rolesCountedTwice(database, dataDir, tables::SoldCalc, QStringLiteral("GRUPA"),
                           QStringLiteral("Impozit pe cladiri"));
}

TableInspection::TableInspection(engine::Database& database, QString dataDir, QString userName,
                                 const Clock& clock)
    : database_(database), dataDir_(std::move(dataDir)), userName_(std::move(userName)), clock_(clock) {}

TableInspection::~TableInspection() = default;

// Closes first, and only assigns the cursor once the fields are read, so a failing open leaves the
// inspection closed with no stale names.
void TableInspection::open(InspectedTable table) {
  close();
  const std::string path =
      sql::tablePath(dataDir_, table == InspectedTable::Datorii ? tables::Datorii : tables::SoldCalc).toStdString();
  auto cursor = database_.openTable(path);
  fields_ = database_.fields(path);
  for (const engine::FieldDesc& field : fields_) names_.append(QString::fromStdString(field.name));
  cursor_ = std::move(cursor);
  table_ = table;
}

void TableInspection::close() {
  cursor_.reset();
  fields_.clear();
  names_.clear();
}

void TableInspection::filterByRole(const QString& role) {
  if (!cursor_) return;
  // Does nothing while closed; an empty role clears the filter, which renumbers the visible rows.
  cursor_->setFilter(role.isEmpty() ? std::string() : QStringLiteral("(ROL=%1)").arg(sql::quote(role)).toStdString());
}

int TableInspection::rowCount() const { return cursor_ ? static_cast<int>(cursor_->rowCount()) : 0; }

// N and F fields count as numeric; an out-of-range column is not numeric.
bool TableInspection::isNumeric(int column) const {
  if (column < 0 || column >= names_.size()) return false;
  const char type = fields_[static_cast<std::size_t>(column)].type;
  return type == 'N' || type == 'F';
}

QString TableInspection::text(int row, int column) const {
  // Any out-of-range row or column, or a closed inspection, gives an empty text instead of
  // throwing.
  if (!cursor_ || row < 0 || row >= rowCount() || column < 0 || column >= names_.size()) return {};
  return QString::fromStdString(
      cursor_->value(static_cast<std::size_t>(row), static_cast<std::size_t>(column)).toString());
}

engine::Value TableInspection::typedValue(int column, const QString& typed) const {
  // The column must already be checked by the caller; fields of types other than C, N, F and D are
  // refused.
  const engine::FieldDesc& field = fields_[static_cast<std::size_t>(column)];
  switch (field.type) {
    case 'C':
      return typedText(field, typed);
    case 'N':
    case 'F':
      return typedNumber(field, names_[column], typed.trimmed());
    case 'D':
      return typedDate(typed.trimmed());
    default:
      throw StoreError(QStringLiteral("Campul %1 nu se poate modifica aici!").arg(names_[column]));
  }
}

void TableInspection::checkRow(int row) const {
  if (!cursor_ || row < 0 || row >= rowCount()) throw StoreError(QStringLiteral("Randul nu mai exista!"));
}

QString TableInspection::tableName() const {
  return table_ == InspectedTable::Datorii ? QStringLiteral("Datorii") : QStringLiteral("SoldCalc");
}

// The first field's name and its shown text, joined by "="; with no fields both sides are empty.
QString TableInspection::rowId(int row) const { return names_.value(0) + '=' + text(row, 0); }

template <class Change>
void TableInspection::changeLogged(int row, const QString& text, Change&& change) {
  // The role is read before the change, so a deleted row is still logged with its role; a table
  // without ROL gives an empty role.
  const QString role = this->text(row, int(names_.indexOf(QStringLiteral("ROL"))));
  ActionLog log(database_, dataDir_);
  try {
    log.createTable();  // not possible inside the transaction
    engine::Transaction transaction(database_);
    // The row position is taken within the transaction, right before the change, from the current
    // view.
    cursor_->moveTo(static_cast<std::size_t>(row));
    change(*cursor_);
    log.log(clock_.now(), userName_, role, text);
    transaction.commit();
  } catch (const std::exception& e) {
    // Rolled back: the cursor drops a half-made edit and reads the table again.
    cursor_->refresh();
    // Any std::exception, including engine errors, reaches the caller as a StoreError carrying
    // sql::message's text.
    throw StoreError(sql::message(e));
  }
}

// The typed text is converted and checked before anything is written. Before and after are
// compared as shown texts, so typing "1.50" over a shown "1.5" writes nothing and logs nothing.
void TableInspection::setText(int row, int column, const QString& typed) {
  checkRow(row);
  if (column < 0 || column >= names_.size()) throw StoreError(QStringLiteral("Campul nu exista!"));
  const engine::Value value = typedValue(column, typed);
  const QString field = names_[column];
  const QString before = text(row, column);
  const QString after = QString::fromStdString(value.toString());
  if (before == after) return;
  changeLogged(row, ActionLog::correctionText(tableName(), rowId(row), field, before, after),
               [&](engine::Cursor& cursor) {
                 cursor.edit();
                 cursor.setField(field.toStdString(), value);
                 cursor.post();
               });
}

void TableInspection::remove(int row) {
  // The deletion text, which names the row by its first field, is built before the row is removed.
  checkRow(row);
  changeLogged(row, ActionLog::deletionText(tableName(), rowId(row)),
               [](engine::Cursor& cursor) { cursor.remove(); });
}

}  // namespace dajdor::admin
