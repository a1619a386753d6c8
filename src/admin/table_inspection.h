// "Verificare baze": an administrator looks at the rows of the debts or the
// balances table, narrowed to one role, corrects a field in place or deletes a
// row, and lists the roles that hold a row twice.
//
// Every correction is one transaction with its line in the action log, so the
// row never changes without its log line and a failed log leaves the row as it
// was. A typed value is checked against the field before anything is written;
// a value the field cannot hold is refused with a message, never cut. Rows are
// addressed by their position in the current view; a change of the view (the
// table, the role) renumbers them.
#pragma once

#include "store/clock.h"
#include "store/engine/database.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dajdor::admin {

enum class InspectedTable { Datorii, SoldCalc };

// Roles with more than one debt row described "Vapoare": ROL and NR (their count).
std::unique_ptr<engine::ResultSet> duplicateDebts(engine::Database& database, const QString& dataDir);
// Roles with more than one building-tax balance row: ROL and NR.
std::unique_ptr<engine::ResultSet> duplicateBalances(engine::Database& database, const QString& dataDir);

class TableInspection {
 public:
  // Changes are logged under `userName` at the moment `clock` gives.
  TableInspection(engine::Database& database, QString dataDir, QString userName, const Clock& clock);
  ~TableInspection();

  // Shows every row of `table`, without a role filter. Throws engine::Error
  // when the table cannot be opened.
  void open(InspectedTable table);
  void close();
  bool isOpen() const { return cursor_ != nullptr; }
  InspectedTable table() const { return table_; }

  // Only the rows of `role`; an empty text shows every row.
  void filterByRole(const QString& role);

  int rowCount() const;
  const QStringList& fieldNames() const { return names_; }
  bool isNumeric(int column) const;
  // A field as the grid shows it: numbers without trailing zeros, dates
  // "dd.MM.yyyy", text without its trailing blanks.
  QString text(int row, int column) const;

  // Writes the typed text into one field of a row. Throws StoreError, with
  // nothing written, when the text does not fit the field or the change or
  // its log line cannot be written.
  void setText(int row, int column, const QString& typed);
  // Deletes a row; throws StoreError, with nothing deleted, when the deletion
  // or its log line cannot be written.
  void remove(int row);

 private:
  engine::Value typedValue(int column, const QString& typed) const;
  // Runs `change` on the cursor placed on `row`, then logs `text` (computed
  // before the change), all in one transaction.
  template <class Change>
  void changeLogged(int row, const QString& text, Change&& change);
  void checkRow(int row) const;
  QString tableName() const;
  // The row's identifier (its first field) as the log names it.
  QString rowId(int row) const;

  engine::Database& database_;
  QString dataDir_;
  QString userName_;
  const Clock& clock_;
  InspectedTable table_ = InspectedTable::Datorii;
  std::unique_ptr<engine::Cursor> cursor_;
  std::vector<engine::FieldDesc> fields_;
  QStringList names_;
};

}  // namespace dajdor::admin
